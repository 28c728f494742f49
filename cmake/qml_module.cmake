# Every QML file under src/ is a type of the one module "Salient", wherever it lies. The files are embedded as they
# are written, so an edit rebuilds in seconds; Qt compiles them at the first start and keeps the result.
file(GLOB_RECURSE qml_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.qml)
set(qml_root ${CMAKE_BINARY_DIR}/qml)
set(qml_module ${qml_root}/Salient)

set(qmldir "module Salient\ntypeinfo salient.qmltypes\ndepends QtQuick\n")
set(qrc "<RCC><qresource prefix=\"/qml/Salient\">\n<file alias=\"qmldir\">${qml_module}/qmldir</file>\n")
foreach(file IN LISTS qml_files)
    get_filename_component(type ${file} NAME_WE)
    if(type STREQUAL Theme)
        string(APPEND qmldir "singleton ")
    endif()
    string(APPEND qmldir "${type} 1.0 ${type}.qml\n")
    string(APPEND qrc "<file alias=\"${type}.qml\">${file}</file>\n")
endforeach()
file(CONFIGURE OUTPUT ${qml_module}/qmldir CONTENT "${qmldir}")
file(CONFIGURE OUTPUT ${qml_root}/salient_qml.qrc CONTENT "${qrc}</qresource></RCC>\n")

set(SALIENT_QML_RESOURCES ${qml_root}/salient_qml.cpp)
add_custom_command(OUTPUT ${SALIENT_QML_RESOURCES}
    COMMAND Qt6::rcc --name salient_qml --output ${SALIENT_QML_RESOURCES} ${qml_root}/salient_qml.qrc
    DEPENDS ${qml_files} ${qml_module}/qmldir ${qml_root}/salient_qml.qrc
    VERBATIM)
set_source_files_properties(${SALIENT_QML_RESOURCES} PROPERTIES SKIP_AUTOGEN ON SKIP_PRECOMPILE_HEADERS ON)

add_custom_target(qmllint
    COMMAND ${CMAKE_COMMAND} -DSOURCES=${PROJECT_SOURCE_DIR}/src -DMODULE=${qml_module}
            -DMOC=$<TARGET_FILE:Qt6::moc> -DREGISTRAR=$<TARGET_FILE:Qt6::qmltyperegistrar>
            -DQMLLINT=$<TARGET_FILE:Qt6::qmllint> -DQT_HEADERS=${QT6_INSTALL_PREFIX}/${QT6_INSTALL_HEADERS}
            -DQT_LIBRARIES=${QT6_INSTALL_PREFIX}/${QT6_INSTALL_LIBS}
            -P ${CMAKE_CURRENT_LIST_DIR}/lint_qml.cmake
    VERBATIM)
