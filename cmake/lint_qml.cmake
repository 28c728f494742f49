# Checks every QML file against the real properties and commands of the C++ classes.
set(work ${MODULE}/../types)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})

file(GLOB_RECURSE headers ${SOURCES}/*.h)
foreach(header IN LISTS headers)
    file(STRINGS ${header} marks REGEX "QML[_.]")
    if(marks)
        string(MAKE_C_IDENTIFIER ${header} name)
        execute_process(COMMAND ${MOC} -I${SOURCES} -I${QT_HEADERS} --output-json --no-notes -o ${work}/${name} ${header}
                        COMMAND_ERROR_IS_FATAL ANY)
    endif()
endforeach()
file(GLOB classes ${work}/*.json)
file(GLOB qt_classes ${QT_LIBRARIES}/metatypes/qt6core_*.json ${QT_LIBRARIES}/metatypes/qt6quick_*.json)
list(JOIN qt_classes , qt_classes)
execute_process(COMMAND ${REGISTRAR} --import-name Salient --major-version 1 --minor-version 0 --foreign-types ${qt_classes}
                        --generate-qmltypes ${MODULE}/salient.qmltypes -o ${work}/unused.cpp ${classes}
                ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)

file(GLOB stale ${MODULE}/*.qml)
file(REMOVE ${stale} ${work}/unused.cpp)
file(GLOB_RECURSE files ${SOURCES}/*.qml)

# The pragma lets qmllint follow ids into delegates. Only its copies get it: Qt 6.4's Loader refuses bound components.
foreach(file IN LISTS files)
    file(READ ${file} text)
    if(text MATCHES "pragma ComponentBehavior")
        message(FATAL_ERROR "${file}: leave out the pragma ComponentBehavior, which breaks Loader and OnDemand")
    endif()
    get_filename_component(name ${file} NAME)
    file(WRITE ${MODULE}/${name} "pragma ComponentBehavior: Bound; ${text}")
endforeach()
file(GLOB files RELATIVE ${MODULE} ${MODULE}/*.qml)
execute_process(COMMAND ${QMLLINT} -I .. --deferred-property-id disable ${files}
                WORKING_DIRECTORY ${MODULE} COMMAND_ERROR_IS_FATAL ANY)
