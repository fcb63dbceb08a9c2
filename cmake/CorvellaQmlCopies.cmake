# The QML files and resources of a QML module are copied into the build tree, where Qt's tools read them: Qt's
# QML module functions copy each file at configure time with a process of its own (cmake -E copy_if_different)
# and give each its own build step to copy it again (cmake -E copy). With about 1,200 files that was half the
# configure step and as many build steps of a fresh tree, each paying a process start.
#
# While corvella_qml_module builds a module (between corvella_begin_qml_copies and corvella_end_qml_copies),
# exactly those two commands are taken over: the configure-time copy is made by the configure process itself,
# and the module's files are copied at build time by one step that rewrites only the files whose contents
# changed (so only what depends on an edited file is built again). Every other call of execute_process and
# add_custom_command runs as before, its arguments passed on one by one, unchanged.
include_guard(GLOBAL)

set(CORVELLA_COPY_FILES_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/corvella_copy_files.cmake")

# Sets _corvella_forwarded to the arguments of the function it is used in (COUNT is that function's ARGC), each
# as a bracket argument, so that a command called with them gets them as they came: empty ones and those
# holding semicolons included. A macro, so that it reads the function's own ARGV0, ARGV1 and so on.
macro(corvella_bracket_arguments count)
    set(_corvella_forwarded "")
    set(_corvella_i 0)
    while(_corvella_i LESS ${count})
        string(APPEND _corvella_forwarded " [==[${ARGV${_corvella_i}}]==]")
        math(EXPR _corvella_i "${_corvella_i} + 1")
    endwhile()
endmacro()

# CMake keeps the built-in command an overriding function replaces as _execute_process.
function(execute_process)
    get_property(_corvella_active GLOBAL PROPERTY CORVELLA_QML_COPIES_ACTIVE)
    if(_corvella_active AND ARGC EQUAL 6 AND "${ARGV0}" STREQUAL "COMMAND" AND "${ARGV1}" STREQUAL "${CMAKE_COMMAND}"
       AND "${ARGV2}" STREQUAL "-E" AND "${ARGV3}" STREQUAL "copy_if_different")
        # As the process did: a failed copy is not an error of the configure step.
        file(COPY_FILE "${ARGV4}" "${ARGV5}" RESULT _corvella_ignored ONLY_IF_DIFFERENT)
        return()
    endif()
    corvella_bracket_arguments(${ARGC})
    cmake_language(EVAL CODE "_execute_process(${_corvella_forwarded})")
    # The variables it sets belong to the caller.
    set(_corvella_i 0)
    while(_corvella_i LESS ARGC)
        if("${ARGV${_corvella_i}}" MATCHES "^(OUTPUT_VARIABLE|ERROR_VARIABLE|RESULT_VARIABLE|RESULTS_VARIABLE)$")
            math(EXPR _corvella_i "${_corvella_i} + 1")
            if(_corvella_i LESS ARGC)
                set(_corvella_name "${ARGV${_corvella_i}}")
                set(${_corvella_name} "${${_corvella_name}}" PARENT_SCOPE)
            endif()
        endif()
        math(EXPR _corvella_i "${_corvella_i} + 1")
    endwhile()
endfunction()

function(add_custom_command)
    get_property(_corvella_active GLOBAL PROPERTY CORVELLA_QML_COPIES_ACTIVE)
    # Qt's copy of one file: OUTPUT <copy> COMMAND cmake -E copy <file> <copy> DEPENDS <file> WORKING_DIRECTORY
    # <folder> VERBATIM. It is made by the module's one copying step instead (corvella_end_qml_copies).
    if(_corvella_active AND ARGC EQUAL 13 AND "${ARGV0}" STREQUAL "OUTPUT" AND "${ARGV2}" STREQUAL "COMMAND"
       AND "${ARGV3}" STREQUAL "${CMAKE_COMMAND}" AND "${ARGV4}" STREQUAL "-E" AND "${ARGV5}" STREQUAL "copy"
       AND "${ARGV7}" STREQUAL "${ARGV1}" AND "${ARGV8}" STREQUAL "DEPENDS" AND "${ARGV9}" STREQUAL "${ARGV6}"
       AND "${ARGV10}" STREQUAL "WORKING_DIRECTORY" AND "${ARGV12}" STREQUAL "VERBATIM")
        set_property(GLOBAL APPEND PROPERTY CORVELLA_QML_COPY_SOURCES "${ARGV6}")
        set_property(GLOBAL APPEND PROPERTY CORVELLA_QML_COPY_OUTPUTS "${ARGV1}")
        return()
    endif()
    corvella_bracket_arguments(${ARGC})
    cmake_language(EVAL CODE "_add_custom_command(${_corvella_forwarded})")
endfunction()

# Called by corvella_qml_module before qt_add_qml_module.
function(corvella_begin_qml_copies)
    set_property(GLOBAL PROPERTY CORVELLA_QML_COPY_SOURCES "")
    set_property(GLOBAL PROPERTY CORVELLA_QML_COPY_OUTPUTS "")
    set_property(GLOBAL PROPERTY CORVELLA_QML_COPIES_ACTIVE TRUE)
endfunction()

# Called after qt_add_qml_module: gives TARGET's copied files one build step, which copies each file the list
# names only when its contents differ from its copy's. CMake's custom steps are restat steps, so what depends on
# an unchanged copy is not built again.
function(corvella_end_qml_copies target)
    set_property(GLOBAL PROPERTY CORVELLA_QML_COPIES_ACTIVE FALSE)
    get_property(sources GLOBAL PROPERTY CORVELLA_QML_COPY_SOURCES)
    get_property(copies GLOBAL PROPERTY CORVELLA_QML_COPY_OUTPUTS)
    if(NOT sources)
        return()
    endif()
    # Bracket arguments, which keep any path as it is.
    set(text "")
    foreach(source copy IN ZIP_LISTS sources copies)
        string(APPEND text "list(APPEND corvella_sources [==[${source}]==])\nlist(APPEND corvella_copies [==[${copy}]==])\n")
    endforeach()
    set(list_file "${CMAKE_CURRENT_BINARY_DIR}/.qml_copies/${target}.cmake")
    # Written only when its text changes, so that configuring again copies nothing again.
    file(CONFIGURE OUTPUT "${list_file}" CONTENT "${text}" @ONLY)
    add_custom_command(OUTPUT ${copies}
        COMMAND "${CMAKE_COMMAND}" "-DCORVELLA_COPY_LIST=${list_file}" -P "${CORVELLA_COPY_FILES_SCRIPT}"
        DEPENDS ${sources} "${list_file}" "${CORVELLA_COPY_FILES_SCRIPT}"
        COMMENT "Copying the QML files and resources of ${target}"
        VERBATIM)
endfunction()
