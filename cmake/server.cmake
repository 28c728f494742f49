# salient-server, beside the game: it links the engine and the model, never the rules above them or the window.
find_package(Qt6 6.4 REQUIRED COMPONENTS HttpServer Sql WebSockets)
# The bytes of an upload go to PostgreSQL as they are, past the driver.
find_package(PostgreSQL REQUIRED)

salient_sources(sources src/server)
list(FILTER sources EXCLUDE REGEX "/src/server/main.cpp$")
add_library(salient_server_core STATIC ${sources})
set_target_properties(salient_server_core PROPERTIES AUTOMOC ON)
target_link_libraries(salient_server_core PUBLIC salient_model Qt6::HttpServer Qt6::Network Qt6::Sql Qt6::WebSockets
                      PostgreSQL::PostgreSQL)
target_precompile_headers(salient_server_core REUSE_FROM salient_engine)

add_executable(salient-server src/server/main.cpp)
target_link_libraries(salient-server PRIVATE salient_server_core)
install(TARGETS salient-server)
