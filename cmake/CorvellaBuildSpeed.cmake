# Settings that keep the build cheap on a small machine without changing what the tests exercise.

# lld links the many test programs several times faster than the default linker.
find_program(CORVELLA_LLD ld.lld)
if(CORVELLA_LLD)
    add_link_options(-fuse-ld=lld)
endif()

# QML is always compiled at build time. Only optimised builds also turn bindings and functions into C++: in a
# debug build that C++ took about a tenth of all compile time, and the byte code runs the same QML.
set(CORVELLA_QML_NATIVE_CODE_CONFIGS Release RelWithDebInfo MinSizeRel)

# Applies the QML compile mode to every QML module target below DIR (run once all targets exist).
function(corvella_set_qml_compile_mode dir)
    if(CMAKE_BUILD_TYPE IN_LIST CORVELLA_QML_NATIVE_CODE_CONFIGS)
        return()
    endif()
    corvella_targets_below("${dir}" targets)
    foreach(target IN LISTS targets)
        get_target_property(uri ${target} QT_QML_MODULE_URI)
        if(uri)
            set_property(TARGET ${target} APPEND PROPERTY QT_QMLCACHEGEN_ARGUMENTS --only-bytecode)
        endif()
    endforeach()
endfunction()
