# One precompiled header of the Qt, QCoro and standard headers that most files include, made once and reused by
# every C++ target of the project: parsing those headers was about half of each file's compile time.
#
# GCC takes a precompiled header only where every macro that was defined when it was made is defined again
# (further macros are fine unless the headers test them), so it is made with Qt Core's definitions alone: the
# ones every target of the project has. -Winvalid-pch reports a target for which it does not fit.

option(CORVELLA_PRECOMPILED_HEADERS "Compile the common headers once for every target" ON)

# ccache would never reuse in another clone what was compiled against this header: the compiled form holds the
# clone's own paths, so it differs from one folder to the next. Given "<header>.gch.sum" beside it, ccache hashes
# that file instead (pch_external_checksum, set in scripts/build.sh). The sum therefore names everything the
# compiled form depends on: the compiler and its flags, and the contents of every header it reads. Configuring
# again whenever one of those headers changes keeps the sum true after a library upgrade.
# corvella_write_pch_checksum(TARGET HEADER [IMPORTED targets...] [FLAGS options...])
# IMPORTED names the libraries whose headers HEADER reads, FLAGS the options the target adds to the build's own.
function(corvella_write_pch_checksum target header)
    cmake_parse_arguments(ARG "" "" "IMPORTED;FLAGS" ${ARGN})
    set(include_flags "")
    foreach(imported IN LISTS ARG_IMPORTED)
        if(TARGET ${imported})
            get_target_property(dirs ${imported} INTERFACE_INCLUDE_DIRECTORIES)
            foreach(dir IN LISTS dirs)
                # The compiler's own folders stay out, as CMake leaves them out of compile lines.
                if(dir AND NOT dir MATCHES "\\$<" AND NOT dir IN_LIST CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
                    list(APPEND include_flags "-isystem" "${dir}")
                endif()
            endforeach()
        endif()
    endforeach()
    string(TOUPPER "${CMAKE_BUILD_TYPE}" config)
    separate_arguments(flags UNIX_COMMAND "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${config}}")
    execute_process(
        COMMAND "${CMAKE_CXX_COMPILER}" ${flags} ${ARG_FLAGS} -std=c++20 -fPIC -DQT_CORE_LIB ${include_flags} -M -x c++-header "${header}"
        OUTPUT_VARIABLE make_rule RESULT_VARIABLE failed ERROR_VARIABLE error)
    if(failed)
        message(FATAL_ERROR "Could not list the headers of the precompiled header: ${error}")
    endif()
    string(REPLACE "\\\n" " " make_rule "${make_rule}")
    string(REGEX REPLACE "^[^:]*:" "" make_rule "${make_rule}")
    separate_arguments(inputs UNIX_COMMAND "${make_rule}")
    set(digest "${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION} ${CMAKE_CXX_COMPILER}\n")
    string(APPEND digest "${CMAKE_BUILD_TYPE} ${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${config}} ${ARG_FLAGS} ${CORVELLA_SANITIZE} ${CORVELLA_FUZZ}\n")
    foreach(input IN LISTS inputs)
        file(SHA256 "${input}" input_hash)
        string(APPEND digest "${input_hash}\n")
    endforeach()
    string(SHA256 sum "${digest}")
    file(WRITE "${CMAKE_BINARY_DIR}/CMakeFiles/${target}.dir/cmake_pch.hxx.gch.sum" "${sum}\n")
    set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${inputs})
endfunction()

if(CORVELLA_PRECOMPILED_HEADERS)
    add_library(corvella_pch STATIC "${CMAKE_CURRENT_LIST_DIR}/pch/corvella_pch.cpp")
    target_link_libraries(corvella_pch PRIVATE Qt6::Core)
    target_include_directories(corvella_pch SYSTEM PRIVATE
        $<TARGET_PROPERTY:QCoro6::Core,INTERFACE_INCLUDE_DIRECTORIES>)
    target_precompile_headers(corvella_pch PRIVATE "${CMAKE_CURRENT_LIST_DIR}/pch/corvella_pch.h")
    add_compile_options(-Winvalid-pch)
    corvella_write_pch_checksum(corvella_pch "${CMAKE_CURRENT_LIST_DIR}/pch/corvella_pch.h"
        IMPORTED Qt6::Core Qt6::Platform QCoro6::Core QCoro6::Coro)
endif()

# pkg-config gives the users of some libraries (GIO, libpulse) "-pthread" or "-D_REENTRANT" to compile with. Both
# only define _REENTRANT, which glibc has not needed since its threads moved into libc, and a target compiled with
# it cannot use the shared compiled header, made without it (-Winvalid-pch says so on every such file).
# corvella_drop_reentrant_flags(<imported target>...) takes them out of those targets' compile options; linking
# is unchanged.
function(corvella_drop_reentrant_flags)
    foreach(target IN LISTS ARGN)
        get_target_property(options ${target} INTERFACE_COMPILE_OPTIONS)
        if(options)
            list(REMOVE_ITEM options "-pthread" "-D_REENTRANT")
            set_property(TARGET ${target} PROPERTY INTERFACE_COMPILE_OPTIONS "${options}")
        endif()
    endforeach()
endfunction()

# corvella_add_test_pch(FLAGS options...)
# The tests' own precompiled header (pch/corvella_test_pch.h): the shared one and the Qt Core, Gui, Network and
# Test headers that <QTest> reads. It is made with Qt Core's definitions alone, as the shared one: it reads the
# other modules' headers through their folders, without their definitions, so it fits every test whichever of
# those modules it links. FLAGS are the tests' own compile options.
function(corvella_add_test_pch)
    cmake_parse_arguments(ARG "" "" "FLAGS" ${ARGN})
    if(NOT CORVELLA_PRECOMPILED_HEADERS)
        return()
    endif()
    set(modules Qt6::Test Qt6::Gui Qt6::Network)
    add_library(corvella_test_pch STATIC "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/pch/corvella_pch.cpp")
    target_link_libraries(corvella_test_pch PRIVATE Qt6::Core)
    foreach(module IN LISTS modules)
        target_include_directories(corvella_test_pch SYSTEM PRIVATE $<TARGET_PROPERTY:${module},INTERFACE_INCLUDE_DIRECTORIES>)
    endforeach()
    target_include_directories(corvella_test_pch SYSTEM PRIVATE
        $<TARGET_PROPERTY:QCoro6::Core,INTERFACE_INCLUDE_DIRECTORIES>)
    target_compile_options(corvella_test_pch PRIVATE ${ARG_FLAGS})
    target_precompile_headers(corvella_test_pch PRIVATE "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/pch/corvella_test_pch.h")
    corvella_write_pch_checksum(corvella_test_pch "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/pch/corvella_test_pch.h"
        IMPORTED Qt6::Core Qt6::Platform QCoro6::Core QCoro6::Coro ${modules} FLAGS ${ARG_FLAGS})
endfunction()

# Reuses the shared precompiled header in every C++ target below DIR (run once all targets exist); the targets
# below tests/ take the tests' own (corvella_add_test_pch) where there is one.
function(corvella_use_precompiled_headers dir)
    if(NOT CORVELLA_PRECOMPILED_HEADERS)
        return()
    endif()
    corvella_targets_below("${dir}" targets)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        get_target_property(imported ${target} IMPORTED)
        if(target MATCHES "^corvella_(test_)?pch$" OR imported
           OR NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
            continue()
        endif()
        get_target_property(own_pch ${target} PRECOMPILE_HEADERS)
        get_target_property(no_pch ${target} DISABLE_PRECOMPILE_HEADERS)
        if(own_pch OR no_pch)
            continue()
        endif()
        get_target_property(target_dir ${target} SOURCE_DIR)
        string(FIND "${target_dir}/" "${PROJECT_SOURCE_DIR}/tests/" at)
        set(pch corvella_pch)
        if(TARGET corvella_test_pch AND at EQUAL 0)
            set(pch corvella_test_pch)
        endif()
        target_precompile_headers(${target} REUSE_FROM ${pch})
        # QCoro's folder lets a target that cannot use the compiled header still read the header itself.
        target_include_directories(${target} SYSTEM PRIVATE
            $<TARGET_PROPERTY:QCoro6::Core,INTERFACE_INCLUDE_DIRECTORIES>)
    endforeach()
endfunction()
