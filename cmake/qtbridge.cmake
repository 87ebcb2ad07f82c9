# The few CMake commands of Qt 6 that the project uses and Qt 5.15 lacks, written for Qt 5 alone: with
# Qt 6 this file does nothing, and its own commands are used as they are. The targets are the
# versionless Qt:: ones, which both create.
if(NOT LABWORK_QT5)
    return()
endif()

# As Qt 6 has it: moc and uic run by themselves, the install folders are the usual ones, and on Windows
# every program is built into the top of the build folder.
macro(qt_standard_project_setup)
    set(CMAKE_AUTOMOC ON)
    set(CMAKE_AUTOUIC ON)
    include(GNUInstallDirs)
    if(WIN32 AND NOT CMAKE_RUNTIME_OUTPUT_DIRECTORY)
        set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    endif()
endmacro()

# An executable linked with Qt Core. A WIN32 one gets Qt 5's WinMain by itself (policy CMP0020).
function(qt_add_executable name)
    add_executable(${name} ${ARGN})
    target_link_libraries(${name} PRIVATE Qt::Core)
endfunction()

# qt_add_resources(<target> <name> PREFIX <prefix> FILES <file>...), each file named by its path below
# the current source folder, as Qt 6 has it. Qt 5 compiles a .qrc file instead, written here. The
# compiled resource is an object library linked into whatever links <target>: inside a static library
# nothing would refer to it, the linker would leave it out, and the program would find no picture.
# Qt 5's own form, qt_add_resources(<variable> <file.qrc>...), is kept for any other caller.
function(qt_add_resources target)
    if(NOT TARGET ${target})
        qt5_add_resources(${ARGV})
        set(${target} ${${target}} PARENT_SCOPE)
        return()
    endif()
    cmake_parse_arguments(ARG "" "PREFIX" "FILES" ${ARGN})
    list(GET ARG_UNPARSED_ARGUMENTS 0 name)
    if(NOT ARG_PREFIX)
        set(ARG_PREFIX /)
    endif()
    set(qrc "<RCC>\n  <qresource prefix=\"${ARG_PREFIX}\">\n")
    foreach(file IN LISTS ARG_FILES)
        get_filename_component(absolute ${file} ABSOLUTE)
        file(RELATIVE_PATH alias ${CMAKE_CURRENT_SOURCE_DIR} ${absolute})
        string(APPEND qrc "    <file alias=\"${alias}\">${absolute}</file>\n")
    endforeach()
    string(APPEND qrc "  </qresource>\n</RCC>\n")
    set(qrc_file ${CMAKE_CURRENT_BINARY_DIR}/.rcc/${name}.qrc)
    file(CONFIGURE OUTPUT ${qrc_file} CONTENT "${qrc}" @ONLY)
    qt5_add_resources(compiled ${qrc_file})
    add_library(${target}_resources_${name} OBJECT ${compiled})
    set_target_properties(${target}_resources_${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    target_link_libraries(${target}_resources_${name} PRIVATE Qt::Core)
    target_link_libraries(${target} INTERFACE $<TARGET_OBJECTS:${target}_resources_${name}>)
    add_dependencies(${target} ${target}_resources_${name})
endfunction()

# A static Qt 5 names in each plugin's target a one-line source that imports the plugin, and CMake
# compiles that source again in every target linking Qt Gui, libraries included: some 140 compiles of
# QtCore's headers for five lines, as much CPU time as half of our own code takes to build. Each is
# compiled once here instead, and its object goes into every program that links the plugin; a library
# gets none, as a plugin is imported only by the program that loads it.
if(TARGET Qt5::Core)
    get_target_property(labwork_qt_type Qt5::Core TYPE)
    if(labwork_qt_type STREQUAL "STATIC_LIBRARY")
        foreach(plugin IN LISTS Qt5Gui_PLUGINS Qt5Widgets_PLUGINS)
            get_target_property(import ${plugin} INTERFACE_SOURCES)
            if(NOT import)
                continue()
            endif()
            string(REPLACE "::" "_" name ${plugin})
            add_library(labwork_import_${name} OBJECT ${import})
            set_target_properties(labwork_import_${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
            target_link_libraries(labwork_import_${name} PRIVATE Qt5::Core)
            set_property(TARGET ${plugin} PROPERTY INTERFACE_SOURCES "")
            set_property(TARGET ${plugin} APPEND PROPERTY INTERFACE_LINK_LIBRARIES
                "$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:$<TARGET_OBJECTS:labwork_import_${name}>>")
        endforeach()
    endif()
endif()
