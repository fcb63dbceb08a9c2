# One precompiled header of the Qt, QCoro and standard headers that most files include, made once and reused by
# every C++ target of the project: parsing those headers was about half of each file's compile time.
#
# GCC takes a precompiled header only where every macro that was defined when it was made is defined again
# (further macros are fine unless the headers test them), so it is made with Qt Core's definitions alone: the
# ones every target of the project has. -Winvalid-pch reports a target for which it does not fit.

option(CORVELLA_PRECOMPILED_HEADERS "Compile the common headers once for every target" ON)

if(CORVELLA_PRECOMPILED_HEADERS)
    add_library(corvella_pch STATIC "${CMAKE_CURRENT_LIST_DIR}/pch/corvella_pch.cpp")
    target_link_libraries(corvella_pch PRIVATE Qt6::Core)
    target_include_directories(corvella_pch SYSTEM PRIVATE
        $<TARGET_PROPERTY:QCoro6::Core,INTERFACE_INCLUDE_DIRECTORIES>)
    target_precompile_headers(corvella_pch PRIVATE "${CMAKE_CURRENT_LIST_DIR}/pch/corvella_pch.h")
    add_compile_options(-Winvalid-pch)
endif()

# Reuses the shared precompiled header in every C++ target below DIR (run once all targets exist).
function(corvella_use_precompiled_headers dir)
    if(NOT CORVELLA_PRECOMPILED_HEADERS)
        return()
    endif()
    get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        get_target_property(imported ${target} IMPORTED)
        if(target STREQUAL "corvella_pch" OR imported
           OR NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
            continue()
        endif()
        get_target_property(own_pch ${target} PRECOMPILE_HEADERS)
        if(own_pch)
            continue()
        endif()
        target_precompile_headers(${target} REUSE_FROM corvella_pch)
        # QCoro's folder lets a target that cannot use the compiled header still read the header itself.
        target_include_directories(${target} SYSTEM PRIVATE
            $<TARGET_PROPERTY:QCoro6::Core,INTERFACE_INCLUDE_DIRECTORIES>)
    endforeach()
    get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
    foreach(sub IN LISTS subdirs)
        corvella_use_precompiled_headers("${sub}")
    endforeach()
endfunction()
