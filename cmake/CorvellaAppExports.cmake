# The app library's exported names. Its programs (the host, the render tool) call only the project's own names;
# every other exported name costs a symbol lookup or a page of the dynamic symbol table when the app starts.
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
