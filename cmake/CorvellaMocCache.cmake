# moc's outputs reused across clones: CMake's moc step runs moc on every header again in a fresh clone, and a
# compiler cache does not cover it, so a warm build spent more than half its CPU time there. With the option on,
# every moc step runs moc through tools/moc_cache, which keeps what moc wrote for a header whose contents, options
# and included files are unchanged. scripts/build.sh turns it on beside ccache; a plain configure runs moc itself.
option(CORVELLA_MOC_CACHE "Run moc through a cache of its outputs shared between clones" OFF)

# Has every target below DIR that runs the moc step run it through the cache (run once all targets exist).
function(corvella_cache_moc_output dir)
    if(NOT CORVELLA_MOC_CACHE OR CMAKE_HOST_WIN32)
        return()
    endif()
    # The moc step takes one program and no arguments of its own: a script that names the source root and moc.
    set(launcher "${CMAKE_BINARY_DIR}/tools/moc_cache/corvella-moc")
    set(command "exec \"$<TARGET_FILE:corvella-moc-cache>\" \"${PROJECT_SOURCE_DIR}\" \"$<TARGET_FILE:Qt6::moc>\" \"$@\"")
    file(GENERATE OUTPUT "${launcher}" CONTENT "#!/bin/sh\n${command}\n"
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    corvella_targets_below("${dir}" targets)
    foreach(target IN LISTS targets)
        get_target_property(automoc ${target} AUTOMOC)
        get_target_property(imported ${target} IMPORTED)
        if(NOT automoc OR imported OR target STREQUAL "corvella-moc-cache")
            continue()
        endif()
        set_property(TARGET ${target} PROPERTY AUTOMOC_EXECUTABLE "${launcher}")
        set_property(TARGET ${target} APPEND PROPERTY AUTOGEN_TARGET_DEPENDS corvella-moc-cache)
    endforeach()
endfunction()
