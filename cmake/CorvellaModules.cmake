# Helpers that keep the tree free of central lists: every folder with a CMakeLists.txt is picked up, and
# every library that belongs in the app library registers itself.
include(${CMAKE_CURRENT_LIST_DIR}/CorvellaTargets.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/CorvellaQmlCopies.cmake)

# Adds every folder below DIR that holds a CMakeLists.txt and has no ancestor below DIR that holds one
# (that ancestor adds its own children).
function(corvella_add_all_subdirectories dir)
    file(GLOB_RECURSE lists RELATIVE "${dir}" "${dir}/*/CMakeLists.txt")
    list(SORT lists)
    set(added "")
    foreach(list_file IN LISTS lists)
        get_filename_component(sub "${list_file}" DIRECTORY)
        set(covered FALSE)
        foreach(prev IN LISTS added)
            string(FIND "${sub}/" "${prev}/" at)
            if(at EQUAL 0)
                set(covered TRUE)
            endif()
        endforeach()
        if(NOT covered)
            add_subdirectory("${dir}/${sub}")
            list(APPEND added "${sub}")
        endif()
    endforeach()
endfunction()

# corvella_app_library(NAME SOURCES ... [DEPS ...])
# A static library that is linked into the app library (libcorvella_app).
function(corvella_app_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/app")
    target_link_libraries(${name} PUBLIC Qt6::Core ${ARG_DEPS})
    set_property(GLOBAL APPEND PROPERTY CORVELLA_APP_LIBRARIES ${name})
endfunction()

# corvella_qml_module(NAME URI Corvella.X [SOURCES ...] [QML_FILES ...] [RESOURCES ...] [DEPS ...])
# One static library with its QML module, linked into the app library.
function(corvella_qml_module name)
    cmake_parse_arguments(ARG "" "URI" "SOURCES;QML_FILES;RESOURCES;DEPS" ${ARGN})
    add_library(${name} STATIC)
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/app" "${CMAKE_CURRENT_SOURCE_DIR}")
    # The module's files reach the build tree without a process each (CorvellaQmlCopies.cmake).
    corvella_begin_qml_copies()
    qt_add_qml_module(${name}
        URI ${ARG_URI}
        VERSION 1.0
        RESOURCE_PREFIX /qt/qml
        SOURCES ${ARG_SOURCES}
        QML_FILES ${ARG_QML_FILES}
        RESOURCES ${ARG_RESOURCES}
    )
    corvella_end_qml_copies(${name})
    target_link_libraries(${name} PUBLIC Qt6::Core Qt6::Qml Qt6::Quick ${ARG_DEPS})
    # The app library links the module's types but not its plugin: the module registers its types itself when
    # the library loads, and its qmldir marks the plugin optional, so the engine imports it without one.
    # Qt reads the description of every static plugin at each of its plugin look-ups (accessibility, image
    # formats), so seventy static plugins of the app's made each of those look-ups many times dearer.
    set_property(GLOBAL APPEND PROPERTY CORVELLA_APP_LIBRARIES ${name})
endfunction()
