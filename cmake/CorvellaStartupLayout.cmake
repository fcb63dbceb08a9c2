# Where the app library's code and read-only data lie, so that a start maps as little of it as it can.
#
# A start runs about a seventh of the library's code and reads about a quarter of its read-only data, spread
# over the whole file: every area's static initialisers, QML type registrations and resource trees, the compiled
# QML of the first screens. The kernel maps a file in blocks of 64 KiB or more around each page that is read, and
# every mapped page counts as the process's memory, so spread out like that nearly the whole library was
# resident before the first frame. In an optimised build with lld, each function and each data object therefore
# gets a section of its own, and the linker puts first those that the app's starts read, as listed in
# cmake/corvella_startup_order.txt (written by scripts/startup-layout.sh from profiled starts of the start-up
# benchmark's cases): what a start reads lies together, and the rest is only mapped when it is used. Names that
# are no longer in the library are skipped, so a stale list costs memory, never correctness.
option(CORVELLA_STARTUP_LAYOUT "Lay the app library out in start-up order (optimised builds with lld)" ON)
set(CORVELLA_STARTUP_ORDER "${PROJECT_SOURCE_DIR}/cmake/corvella_startup_order.txt")
if(CORVELLA_STARTUP_LAYOUT AND CORVELLA_LLD AND NOT APPLE AND NOT CORVELLA_FUZZ AND NOT CORVELLA_SANITIZE
        AND CMAKE_BUILD_TYPE AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
    set(corvella_startup_layout_active ON)
    add_compile_options(-ffunction-sections -fdata-sections)
else()
    set(corvella_startup_layout_active OFF)
endif()

# Links `target` (the app library, the host program) in start-up order when the build lays it out so. One list
# serves both: each takes the names it has.
function(corvella_order_for_startup target)
    if(NOT corvella_startup_layout_active)
        return()
    endif()
    # Static initialisers (".text.startup"), code the compiler judged cold (".text.unlikely") and the rest each
    # stay together, as GNU ld keeps them by default.
    target_link_options(${target} PRIVATE "LINKER:-z,keep-text-section-prefix")
    if(EXISTS "${CORVELLA_STARTUP_ORDER}")
        target_link_options(${target} PRIVATE "LINKER:--symbol-ordering-file=${CORVELLA_STARTUP_ORDER}"
            "LINKER:--no-warn-symbol-ordering")
        set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${CORVELLA_STARTUP_ORDER}")
    endif()
endfunction()
