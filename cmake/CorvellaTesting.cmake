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

# corvella_add_test(NAME SOURCES ... [LIBS ...])
# One QtTest executable, run by CTest headless.
function(corvella_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE corvella_qt_test ${ARG_LIBS})
    # A test linking the app library loads the media module beside it, as the app does; one built from the
    # app's parts builds the media classes in.
    if("corvella_app" IN_LIST ARG_LIBS)
        add_dependencies(${name} corvella_media)
    else()
        target_link_libraries(${name} PRIVATE corvella_built_in_media corvella_platform_media_qt)
    endif()
    target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests/support")
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_QUICK_CONTROLS_STYLE=Material;CORVELLA_BACKEND_BIN=$<TARGET_FILE:corvella-backend>"
        TIMEOUT 300)
endfunction()

# corvella_add_quick_test(NAME QML_DIR dir [SOURCES ...] [LIBS ...])
# A Qt Quick Test executable over the tst_*.qml files in QML_DIR, with the app's QML modules importable.
function(corvella_add_quick_test name)
    cmake_parse_arguments(ARG "" "QML_DIR" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES} "${PROJECT_SOURCE_DIR}/tests/support/quick_test_main.cpp")
    target_link_libraries(${name} PRIVATE Qt6::QuickTest Qt6::Quick corvella_app ${ARG_LIBS})
    add_dependencies(${name} corvella_media)
    target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests/support")
    target_compile_definitions(${name} PRIVATE QUICK_TEST_SOURCE_DIR="${ARG_QML_DIR}")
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
        set_tests_properties(${name} PROPERTIES TIMEOUT 1500)
        set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT "QTEST_FUNCTION_TIMEOUT=1500000")
    endforeach()
endfunction()
