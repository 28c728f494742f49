# libFuzzer targets, one for each door through which bytes from outside come in. They need clang, and the whole build
# traced for them (see toolchain.cmake); the tests replay their inputs under any compiler.
add_library(salient_doors STATIC tests/fuzz/doors.cpp)
target_link_libraries(salient_doors PUBLIC salient_test_support salient_battle)
target_precompile_headers(salient_doors REUSE_FROM salient_test_support)

# The server's door and the game's door for the server's replies.
add_library(salient_online_doors STATIC tests/online/online_doors.cpp)
target_link_libraries(salient_online_doors PUBLIC salient_test_support salient_panels salient_server_core)
target_link_libraries(salient_doors PUBLIC salient_online_doors)

set(SALIENT_DOORS game_file Doors::OpenGameFile mod_file Doors::LoadModFile message Doors::ReceiveMessage
    server_request Doors::AnswerServerRequest server_answer Doors::ReadServerReply
    room_frame Doors::ReceiveRoomFrame)
while(SALIENT_DOORS)
    list(POP_FRONT SALIENT_DOORS door function)
    add_executable(${door}_fuzzer tests/fuzz/targets/fuzzer.cpp)
    target_compile_definitions(${door}_fuzzer PRIVATE SALIENT_FUZZ_DOOR=${function})
    target_link_libraries(${door}_fuzzer PRIVATE salient_doors)
    target_link_options(${door}_fuzzer PRIVATE -fsanitize=fuzzer)
    add_dependencies(${door}_fuzzer baked_assets)
endwhile()

add_executable(salient-fuzz-seeds tests/fuzz/targets/make_seeds.cpp)
target_link_libraries(salient-fuzz-seeds PRIVATE salient_doors)
add_dependencies(salient-fuzz-seeds baked_assets)
