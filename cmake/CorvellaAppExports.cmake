# The app library's exported names. Its programs (the host, the render tool, the benchmarks) use a handful of
# its names; every other exported name costs a page of the dynamic symbol table when the app starts, and each
# reference the library makes to one of its own exported objects a symbol lookup.
# Tests link the same library and share Qt's and the standard library's template copies with it, so a tree
# that builds the tests keeps every name exported.
function(corvella_limit_app_exports target)
    if(CORVELLA_BUILD_TESTS OR APPLE)
        return()
    endif()
    set(map "${PROJECT_SOURCE_DIR}/cmake/corvella_app_exports.map")
    target_link_options(${target} PRIVATE "LINKER:--version-script=${map}")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${map}")
endfunction()
