find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
include(GoogleTest)

file(CREATE_LINK ${PROJECT_SOURCE_DIR}/tests/fixtures ${CMAKE_BINARY_DIR}/fixtures SYMBOLIC)

# The fixtures. This library links no layer of its own: each test program brings the highest that it tests.
salient_sources(support tests/support)
list(FILTER support EXCLUDE REGEX "/tests/support/window/")
add_library(salient_test_support STATIC ${support})
target_include_directories(salient_test_support PUBLIC ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(salient_test_support PUBLIC Qt6::Core Qt6::Network GTest::gtest GTest::gmock)
# The fixtures start real servers.
set_source_files_properties(tests/support/turn_server.cpp PROPERTIES SKIP_PRECOMPILE_HEADERS ON
                            COMPILE_DEFINITIONS SALIENT_SERVER_PROGRAM="$<TARGET_FILE:salient-server>")
target_precompile_headers(salient_test_support PRIVATE ${SALIENT_CORE_HEADERS} <gmock/gmock.h> <gtest/gtest.h>)

function(salient_tests name layer)
    list(TRANSFORM ARGN PREPEND tests/)
    salient_sources(sources ${ARGN})
    list(FILTER sources EXCLUDE REGEX "/tests/fuzz/targets/")
    add_executable(${name} ${sources} tests/main.cpp)
    target_link_libraries(${name} PRIVATE salient_test_support ${layer})
    target_precompile_headers(${name} REUSE_FROM salient_test_support)
    if(NOT layer STREQUAL salient_engine)
        add_dependencies(${name} baked_assets)
    endif()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES TIMEOUT 900)
endfunction()

salient_tests(engine_tests salient_engine engine)
salient_tests(model_tests  salient_model  model content localisation)
salient_tests(battle_tests salient_battle battlefield turns fuzz)
salient_tests(ai_tests     salient_ai     ai)
salient_tests(panel_tests  salient_panels ui menus editor scenarios)
salient_tests(game_tests   salient_autoplay autoplay)
add_dependencies(game_tests salient-server salient-autoplay)
set_source_files_properties(tests/autoplay/room_play_test.cpp PROPERTIES
                            COMPILE_DEFINITIONS SALIENT_AUTOPLAY_PROGRAM="$<TARGET_FILE:salient-autoplay>")
salient_tests(online_tests salient_panels online server)
target_link_libraries(online_tests PRIVATE salient_server_core)
add_dependencies(online_tests salient-server)

salient_sources(benchmarks benchmarks)
list(FILTER benchmarks EXCLUDE REGEX "/benchmarks/window/")
add_executable(salient-bench ${benchmarks})
target_link_libraries(salient-bench PRIVATE salient_test_support salient_panels benchmark::benchmark)
target_precompile_headers(salient-bench PRIVATE ${SALIENT_CORE_HEADERS} <benchmark/benchmark.h>)
add_dependencies(salient-bench baked_assets salient-server)

# Every grid's relief against the relief data that it was cut from, which packages.txt installs.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME Cutter.EveryGridsReliefFollowsItsData COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/cutter/cut.py --check)
add_test(NAME Cutter.OutlinesClotheTheGround COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/cutter/cut_test.py)
