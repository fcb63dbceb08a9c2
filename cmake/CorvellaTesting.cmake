# Qt's test module defines each test's source and build folders as absolute paths on every file that uses it.
# Those definitions make a test's compile line differ from one clone to the next, so the compiler cache of one
# clone could never serve another (base_dir rewrites paths only in options that name files). No test here finds
# its data through those folders, so the C++ tests link the same module without them.
get_target_property(corvella_qt_test_location Qt6::Test LOCATION)
get_target_property(corvella_qt_test_includes Qt6::Test INTERFACE_INCLUDE_DIRECTORIES)
add_library(corvella_qt_test SHARED IMPORTED)
set_target_properties(corvella_qt_test PROPERTIES
    IMPORTED_LOCATION "${corvella_qt_test_location}"
    INTERFACE_COMPILE_DEFINITIONS "QT_TESTLIB_LIB"
    INTERFACE_INCLUDE_DIRECTORIES "${corvella_qt_test_includes}"
    INTERFACE_LINK_LIBRARIES "Qt6::Core")

# Debug builds give the tests' own code line tables only (-g1): a failure's backtrace still names file and line,
# and the compiler writes a fraction of the debug information, which was a large part of compiling a test. The
# app's libraries keep full information, for the run command and for stepping into them from a test.
set(CORVELLA_TEST_DEBUG_INFO "lines" CACHE STRING "Debug information of the tests' own code: lines or full")
set_property(CACHE CORVELLA_TEST_DEBUG_INFO PROPERTY STRINGS lines full)
set(corvella_test_compile_options "")
if(CORVELLA_TEST_DEBUG_INFO STREQUAL "lines" AND CMAKE_BUILD_TYPE STREQUAL "Debug")
    set(corvella_test_compile_options -g1)
endif()
corvella_add_test_pch(FLAGS ${corvella_test_compile_options})

# The C++ tests of one area (tests/<floor>/<area>, or tests/<folder> outside the floors) are built into one
# program: each test class is compiled as before, into an object library of its own named after the test, with
# its own libraries and settings, and the area's program holds them all and runs the one named by its first
# argument. Hundreds of programs each paid their own link, their moc step and their start-up files; a test still
# runs in a process of its own under its own name, so a failure names its class and case as before. Sets OUT to
# the area program's target, made on first use; tests that link the app library get a program of their own,
# since a program links either the app library or the parts it is made of, never both.
function(corvella_test_program out links_app)
    file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}/tests" "${CMAKE_CURRENT_SOURCE_DIR}")
    string(REPLACE "/" ";" parts "${rel}")
    list(GET parts 0 floor)
    list(LENGTH parts depth)
    if(floor MATCHES "^(core|domain|features|platform)$" AND depth GREATER 1)
        list(GET parts 1 area)
        set(program "corvella_tests_${floor}_${area}")
    else()
        set(program "corvella_tests_${floor}")
    endif()
    if(links_app)
        string(APPEND program "_app")
    endif()
    if(NOT TARGET ${program})
        # The entry that runs the test its first argument names, compiled once for every area's program
        # (tests/support).
        add_executable(${program} $<TARGET_OBJECTS:corvella_test_program_main>)
        target_include_directories(${program} PRIVATE "${PROJECT_SOURCE_DIR}/tests/support")
        target_link_libraries(${program} PRIVATE Qt6::Core)
        # It compiles no source of its own.
        set_target_properties(${program} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
        if(links_app)
            add_dependencies(${program} corvella_media)
        else()
            # An object library's objects reach only the programs that link it directly.
            target_link_libraries(${program} PRIVATE corvella_built_in_media corvella_platform_media_qt)
        endif()
    endif()
    set(${out} ${program} PARENT_SCOPE)
endfunction()

# The source of SOURCES that holds Qt Test's own entry point (QTEST_MAIN and its variants), or FALSE; a test with a
# main() of its own stays a program of its own.
function(corvella_test_uses_qtest_main out)
    set(found FALSE)
    foreach(source IN LISTS ARGN)
        get_filename_component(source "${source}" ABSOLUTE)
        if(source MATCHES "\\.cpp$" AND EXISTS "${source}")
            file(STRINGS "${source}" entry REGEX "^[ \t]*QTEST_(GUILESS_|APPLESS_)?MAIN[ \t]*\\(")
            if(entry)
                set(found "${source}")
            endif()
        endif()
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# The object library that compiles the tests of PROGRAM (an area), made on first use; sets OUT to it. Qt Test's
# entry point becomes an entry of the area's program under the name of its test's file (tests/support/entry).
function(corvella_test_batch out program links_app)
    set(batch "${program}_sources")
    if(NOT TARGET ${batch})
        add_library(${batch} OBJECT)
        target_include_directories(${batch} BEFORE PRIVATE "${PROJECT_SOURCE_DIR}/tests/support/entry")
        target_include_directories(${batch} PRIVATE "${PROJECT_SOURCE_DIR}/tests/support")
        target_compile_options(${batch} PRIVATE ${corvella_test_compile_options})
        target_link_libraries(${batch} PRIVATE corvella_qt_test)
        if(NOT links_app)
            target_link_libraries(${batch} PRIVATE corvella_built_in_media corvella_platform_media_qt)
        endif()
        if(CORVELLA_UNITY_BUILD AND CMAKE_BUILD_TYPE STREQUAL "Debug")
            set_target_properties(${batch} PROPERTIES CORVELLA_BATCH_COUNT 0)
            set_property(GLOBAL APPEND PROPERTY CORVELLA_TEST_BATCH_TARGETS ${batch})
        endif()
        target_link_libraries(${program} PRIVATE ${batch})
    endif()
    set(${out} ${batch} PARENT_SCOPE)
endfunction()

# The tests whose sources are compiled on their own rather than in their area's batches: each defines a file-local
# name, a metatype declaration or a using-directive that one of its batch's other sources defines as well. A
# source leaves this list once its names are made distinct.
set(corvella_tests_compiled_alone "")
if(EXISTS "${CMAKE_CURRENT_LIST_DIR}/corvella_tests_compiled_alone.txt")
    file(STRINGS "${CMAKE_CURRENT_LIST_DIR}/corvella_tests_compiled_alone.txt" corvella_tests_compiled_alone
        REGEX "^[^#]")
endif()

# Puts the C++ SOURCES of BATCH into its batches of CORVELLA_TEST_BATCH_SIZE, in the order they come. A source
# compiled alone still takes its place in the count, so that the others keep their batches whichever sources
# leave them. A source in a batch is compiled only through its batch's file (corvella_write_test_batches), while
# the moc step still reads it for the classes it declares.
function(corvella_group_test_sources batch)
    get_target_property(count ${batch} CORVELLA_BATCH_COUNT)
    if(NOT count AND NOT count STREQUAL "0")
        return()
    endif()
    foreach(source IN LISTS ARGN)
        if(NOT source MATCHES "\\.cpp$")
            continue()
        endif()
        file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}" "${source}")
        if(NOT rel IN_LIST corvella_tests_compiled_alone)
            math(EXPR group "${count} / ${CORVELLA_TEST_BATCH_SIZE}")
            set_source_files_properties("${source}" TARGET_DIRECTORY ${batch} PROPERTIES HEADER_FILE_ONLY ON)
            set_property(TARGET ${batch} APPEND PROPERTY CORVELLA_BATCH_${group} "${source}")
            set_property(TARGET ${batch} PROPERTY CORVELLA_BATCH_LAST ${group})
        endif()
        math(EXPR count "${count} + 1")
    endforeach()
    set_target_properties(${batch} PROPERTIES CORVELLA_BATCH_COUNT ${count})
endfunction()

# Writes the batch files of every area's test library into the build tree and compiles them in its place (run once
# every test is added; cmake/CorvellaBatches.cmake).
function(corvella_write_test_batches)
    get_property(batches GLOBAL PROPERTY CORVELLA_TEST_BATCH_TARGETS)
    foreach(batch IN LISTS batches)
        get_target_property(last ${batch} CORVELLA_BATCH_LAST)
        if(NOT last AND NOT last STREQUAL "0")
            continue()
        endif()
        set(groups "")
        foreach(group RANGE ${last})
            get_target_property(sources ${batch} CORVELLA_BATCH_${group})
            if(sources)
                list(APPEND groups CORVELLA_BATCH_${group})
            endif()
        endforeach()
        corvella_write_batches(${batch} ${groups})
    endforeach()
endfunction()

# corvella_add_test(NAME SOURCES ... [LIBS ...])
# One QtTest class, run by CTest headless under NAME. NAME stays a target (an object library, or a program for a
# test with a main() of its own), so a folder may give it include folders, definitions and dependencies.
function(corvella_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    set(links_app FALSE)
    if("corvella_app" IN_LIST ARG_LIBS)
        set(links_app TRUE)
    endif()
    corvella_test_uses_qtest_main(grouped ${ARG_SOURCES})
    if(NOT grouped)
        corvella_add_test_program(${name} ${links_app} SOURCES ${ARG_SOURCES} LIBS ${ARG_LIBS})
        return()
    endif()
    # The area's program finds the test under its file's name (tests/support/entry).
    get_filename_component(entry_name "${grouped}" NAME_WE)
    if(NOT entry_name STREQUAL name)
        message(FATAL_ERROR "Test ${name}: its QTEST_MAIN is in ${grouped}; name the test after that file.")
    endif()
    corvella_test_program(program ${links_app})
    # A helper that two tests of the area list is built once: two copies of its moc output would clash.
    get_target_property(taken ${program} CORVELLA_TEST_SOURCES)
    if(NOT taken)
        set(taken "")
    endif()
    set(sources "")
    foreach(source IN LISTS ARG_SOURCES)
        get_filename_component(path "${source}" ABSOLUTE)
        if(NOT path IN_LIST taken)
            list(APPEND sources "${source}")
            list(APPEND taken "${path}")
        endif()
    endforeach()
    set_target_properties(${program} PROPERTIES CORVELLA_TEST_SOURCES "${taken}")
    # NAME holds the test's settings (libraries, include folders, definitions, dependencies, also those its folder
    # adds later) and compiles nothing; its sources are compiled in the area's batch library, which takes NAME's
    # settings. Compiling an area's tests in batches (Debug builds) pays the headers beyond the
    # precompiled one, their templates and the moc step once per batch instead of once per test.
    add_library(${name} OBJECT "${PROJECT_SOURCE_DIR}/tests/support/entry/test_entry.h")
    set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF LINKER_LANGUAGE CXX)
    target_link_libraries(${name} PRIVATE corvella_qt_test ${ARG_LIBS})
    if(NOT links_app)
        # The media classes' headers, as before; their objects are the program's (corvella_test_program).
        target_link_libraries(${name} PRIVATE corvella_built_in_media corvella_platform_media_qt)
    endif()
    corvella_test_batch(batch ${program} ${links_app})
    set(absolute "")
    foreach(source IN LISTS sources)
        get_filename_component(path "${source}" ABSOLUTE)
        list(APPEND absolute "${path}")
    endforeach()
    target_sources(${batch} PRIVATE ${absolute})
    corvella_group_test_sources(${batch} ${absolute})
    target_link_libraries(${batch} PRIVATE ${ARG_LIBS})
    target_include_directories(${batch} PRIVATE $<TARGET_PROPERTY:${name},INCLUDE_DIRECTORIES>)
    target_compile_definitions(${batch} PRIVATE $<TARGET_PROPERTY:${name},COMPILE_DEFINITIONS>)
    target_compile_options(${batch} PRIVATE $<TARGET_PROPERTY:${name},COMPILE_OPTIONS>)
    # What NAME's folder makes it wait for (a helper program it runs) is built before the batch is compiled.
    add_dependencies(${batch} ${name})
    target_link_libraries(${program} PRIVATE ${name})
    # Link options a folder gives the test (an object library has no link of its own) go to its program.
    target_link_options(${program} PRIVATE $<TARGET_PROPERTY:${name},LINK_OPTIONS>)
    add_test(NAME ${name} COMMAND ${program} ${name})
    corvella_set_test_environment(${name})
endfunction()

# A test with a main() of its own, as one program.
function(corvella_add_test_program name links_app)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_compile_options(${name} PRIVATE ${corvella_test_compile_options})
    target_link_libraries(${name} PRIVATE corvella_qt_test ${ARG_LIBS})
    # A test linking the app library loads the media module beside it, as the app does; one built from the
    # app's parts builds the media classes in.
    if(links_app)
        add_dependencies(${name} corvella_media)
    else()
        target_link_libraries(${name} PRIVATE corvella_built_in_media corvella_platform_media_qt)
    endif()
    target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests/support")
    add_test(NAME ${name} COMMAND ${name})
    corvella_set_test_environment(${name})
endfunction()

function(corvella_set_test_environment name)
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_QUICK_CONTROLS_STYLE=Material;CORVELLA_BACKEND_BIN=$<TARGET_FILE:corvella-backend>"
        TIMEOUT 300)
endfunction()

# Qt Quick Test without Qt Test's absolute folder definitions (see corvella_qt_test above): a Qt Quick test's
# compile line is then the same in every clone, and the shared entry point below is compiled once for them all.
get_target_property(corvella_qt_quick_test_location Qt6::QuickTest LOCATION)
get_target_property(corvella_qt_quick_test_includes Qt6::QuickTest INTERFACE_INCLUDE_DIRECTORIES)
add_library(corvella_qt_quick_test SHARED IMPORTED)
set_target_properties(corvella_qt_quick_test PROPERTIES
    IMPORTED_LOCATION "${corvella_qt_quick_test_location}"
    INTERFACE_COMPILE_DEFINITIONS "QT_QMLTEST_LIB"
    INTERFACE_COMPILE_OPTIONS "-fPIC"
    INTERFACE_INCLUDE_DIRECTORIES "${corvella_qt_quick_test_includes}"
    INTERFACE_LINK_LIBRARIES "Qt6::Core;corvella_qt_test")

# corvella_add_quick_test(NAME QML_DIR dir [SOURCES ...] [LIBS ...])
# A Qt Quick Test executable over the tst_*.qml files in QML_DIR, with the app's QML modules importable. Its
# entry point and set-up are the shared corvella_quick_test_main (tests/support); the program's only source of
# its own names QML_DIR, for running it without -input, and compiles in a moment without any header.
function(corvella_add_quick_test name)
    cmake_parse_arguments(ARG "" "QML_DIR" "SOURCES;LIBS" ${ARGN})
    set(dir_source "${CMAKE_CURRENT_BINARY_DIR}/${name}_qml_dir.cpp")
    file(CONFIGURE OUTPUT "${dir_source}"
        CONTENT "extern const char *const corvellaQuickTestDir;\nconst char *const corvellaQuickTestDir = \"@ARG_QML_DIR@\";\n"
        @ONLY)
    set_source_files_properties("${dir_source}" PROPERTIES SKIP_PRECOMPILE_HEADERS ON SKIP_AUTOGEN ON)
    add_executable(${name} ${ARG_SOURCES} "${dir_source}")
    target_link_libraries(${name} PRIVATE corvella_quick_test_main corvella_qt_quick_test Qt6::Quick corvella_app
        ${ARG_LIBS})
    target_compile_options(${name} PRIVATE ${corvella_test_compile_options})
    add_dependencies(${name} corvella_media)
    target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests/support")
    if(NOT ARG_SOURCES)
        # Nothing of its own to moc: the moc step and its empty file would be all the program compiles.
        set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    endif()
    add_test(NAME ${name} COMMAND ${name} -input "${ARG_QML_DIR}")
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_QUICK_CONTROLS_STYLE=Material"
        TIMEOUT 300)
endfunction()

# corvella_allow_long_test(NAME...)
# Tests that decode or encode minutes of audio: on a two-core machine running other tests beside them they take
# several times as long as here, so they get a longer limit than the usual five minutes, as a whole and per test
# function (Qt Test's own watchdog).
function(corvella_allow_long_test)
    foreach(name IN LISTS ARGN)
        # Started first where tests run side by side, so that they do not run on alone at the end.
        set_tests_properties(${name} PROPERTIES TIMEOUT 1500 COST 1000)
        set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT "QTEST_FUNCTION_TIMEOUT=1500000")
    endforeach()
endfunction()

# corvella_start_test_early(NAME...)
# Tests that take tens of seconds mostly waiting (audio played or fed in real time, polls, a whole app's rows) and
# need no longer limit: where tests run side by side they start right after the long ones above and before the
# many short ones, which then fill the cores around them, instead of starting last and running on alone.
function(corvella_start_test_early)
    foreach(name IN LISTS ARGN)
        set_tests_properties(${name} PROPERTIES COST 500)
    endforeach()
endfunction()
