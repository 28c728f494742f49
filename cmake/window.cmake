# Everything that needs a window: the QML module, the game itself, and the tests that drive it.
find_package(Qt6 6.4 REQUIRED COMPONENTS DBus OpenGL Qml Quick Test Widgets)
find_package(Qt6Keychain REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)

include(${CMAKE_CURRENT_LIST_DIR}/qml_module.cmake)

set(SALIENT_QUICK_HEADERS ${SALIENT_CORE_HEADERS} <QImage> <QQmlEngine> <QQuickItem> <QQuickWindow>)

salient_sources(sources src/app src/ui/widgets src/battlefield/view)
list(FILTER sources EXCLUDE REGEX "/src/app/main.cpp$")
add_library(salient_window STATIC ${sources} ${SALIENT_QML_RESOURCES})
set_target_properties(salient_window PROPERTIES AUTOMOC ON)
target_link_libraries(salient_window
    PUBLIC salient_panels Qt6::Quick Qt6::Widgets
    PRIVATE Qt6::DBus Qt6::OpenGL Qt6::Svg Qt6Keychain::Qt6Keychain PkgConfig::MIXER)
target_precompile_headers(salient_window PRIVATE ${SALIENT_QUICK_HEADERS})

add_executable(salient src/app/main.cpp)
target_link_libraries(salient PRIVATE salient_window)
target_compile_definitions(salient PRIVATE SALIENT_VERSION="${PROJECT_VERSION}")
add_dependencies(salient baked_assets)

install(TARGETS salient)
install(FILES src/app/salient.desktop DESTINATION share/applications)
install(FILES "${SALIENT_SHARE}/resources/UI/App icon.svg" DESTINATION share/icons/hicolor/scalable/apps
        RENAME salient.svg)

if(BUILD_TESTING)
    find_package(GTest REQUIRED)
    include(GoogleTest)

    salient_sources(sources tests/window tests/support/window)
    add_executable(window_tests ${sources} tests/server/server_client.cpp)
    target_link_libraries(window_tests PRIVATE salient_test_support salient_window Qt6::Test)
    target_precompile_headers(window_tests PRIVATE ${SALIENT_QUICK_HEADERS} <gmock/gmock.h> <gtest/gtest.h>)
    add_dependencies(window_tests salient salient-server)
    # Windows on one display take the keyboard from each other, so each test program starts a display of its own.
    # Drawing in software keeps more than one processor busy.
    gtest_discover_tests(window_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                         PROPERTIES TIMEOUT 900 PROCESSORS 2 ENVIRONMENT SALIENT_OWN_DISPLAY=1)
    # Some of the board's again, on a screen of twice the density: clicks, seams, thin lines and kept blocks.
    add_test(NAME BoardOnADenseScreen
             COMMAND window_tests --gtest_filter=BoardOnScreen.TheMouseFights*:BoardOnScreen.ARealMapHasNoSeams*:BoardOnScreen.WhatIsKept*:BoardOnScreen.TheSelectedUnit*)
    set_tests_properties(BoardOnADenseScreen PROPERTIES ENVIRONMENT "QT_SCALE_FACTOR=2;SALIENT_OWN_DISPLAY=1" TIMEOUT 900
                        PROCESSORS 2)

    find_package(benchmark REQUIRED)
    salient_sources(sources benchmarks/window)
    add_executable(salient-frame-bench ${sources})
    target_link_libraries(salient-frame-bench PRIVATE salient_test_support salient_window benchmark::benchmark)
    add_dependencies(salient-frame-bench baked_assets)
endif()
