# The built-in assets, laid out beside the programs just as they are in an installed copy.
set(SALIENT_SHARE ${CMAKE_BINARY_DIR}/share/salient)
set(SALIENT_ASSETS ${PROJECT_SOURCE_DIR}/assets)

# A target that runs COMMAND whenever a file under the INPUTS folders of assets/, or one of DEPENDS, has changed.
function(salient_asset_step name)
    cmake_parse_arguments(STEP "" "" "INPUTS;DEPENDS;COMMAND" ${ARGN})
    list(TRANSFORM STEP_INPUTS PREPEND ${SALIENT_ASSETS}/)
    list(TRANSFORM STEP_INPUTS APPEND /*)
    file(GLOB_RECURSE inputs CONFIGURE_DEPENDS ${STEP_INPUTS})
    add_custom_command(OUTPUT ${name}.stamp
        COMMAND ${STEP_COMMAND}
        COMMAND ${CMAKE_COMMAND} -E touch ${name}.stamp
        DEPENDS ${inputs} ${STEP_DEPENDS}
        COMMENT "Making ${name}" VERBATIM)
    add_custom_target(${name} ALL DEPENDS ${name}.stamp)
endfunction()

# A program made of one folder of tools/. It is never installed.
function(salient_tool name folder)
    salient_sources(sources tools/${folder})
    add_executable(${name} ${sources})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tools)
    target_link_libraries(${name} PRIVATE ${ARGN})
endfunction()

salient_tool(salient-paint painter salient_engine Qt6::Gui Qt6::Svg)
target_compile_options(salient-paint PRIVATE -O2)
target_precompile_headers(salient-paint PRIVATE ${SALIENT_CORE_HEADERS} <QImage> <QPainter> <QPainterPath>)

salient_tool(salient-bake baker salient_model Qt6::Gui)
target_precompile_headers(salient-bake PRIVATE ${SALIENT_CORE_HEADERS})

salient_asset_step(copied_assets INPUTS resources locales tables
    COMMAND ${CMAKE_COMMAND} -DFROM=${SALIENT_ASSETS} -DTO=${SALIENT_SHARE} -P ${CMAKE_CURRENT_LIST_DIR}/copy_assets.cmake)
salient_asset_step(painted_assets INPUTS art tables resources/UI DEPENDS salient-paint
    COMMAND salient-paint ${SALIENT_ASSETS} ${SALIENT_SHARE})
salient_asset_step(baked_assets INPUTS tables scenarios DEPENDS salient-bake
    COMMAND salient-bake ${SALIENT_ASSETS} ${SALIENT_SHARE})
add_dependencies(baked_assets copied_assets painted_assets)

configure_file(${PROJECT_SOURCE_DIR}/docs/manual.html ${SALIENT_SHARE}/manual.html COPYONLY)

install(DIRECTORY ${SALIENT_SHARE} DESTINATION share)
