# Settings that keep the build cheap on a small machine without changing what the tests exercise.

# lld links the many test programs several times faster than the default linker.
find_program(CORVELLA_LLD ld.lld)
if(CORVELLA_LLD)
    add_link_options(-fuse-ld=lld)
endif()

# QML is always compiled at build time, to byte code only. Turning bindings and functions into C++ as well took
# about a tenth of all compile time in a debug build; in the optimised build it made the app library about a
# fifth larger, all of it loaded before the first frame, and the start-up benchmark measured the app slower to
# its first frame and holding more memory with it than without it.

# Applies the QML compile mode to every QML module target below DIR (run once all targets exist).
function(corvella_set_qml_compile_mode dir)
    corvella_targets_below("${dir}" targets)
    foreach(target IN LISTS targets)
        get_target_property(uri ${target} QT_QML_MODULE_URI)
        if(uri)
            set_property(TARGET ${target} APPEND PROPERTY QT_QMLCACHEGEN_ARGUMENTS --only-bytecode)
        endif()
    endforeach()
endfunction()
