# The computer against itself, for development only. The harness is a library, which the tests share.
add_library(salient_autoplay STATIC tools/autoplay/autoplay.cpp tools/autoplay/room_play.cpp
            tools/autoplay/room_tally.cpp)
target_include_directories(salient_autoplay PUBLIC ${PROJECT_SOURCE_DIR}/tools)
target_link_libraries(salient_autoplay PUBLIC salient_panels)

add_executable(salient-autoplay tools/autoplay/main.cpp)
target_link_libraries(salient-autoplay PRIVATE salient_autoplay)
add_dependencies(salient-autoplay baked_assets)
