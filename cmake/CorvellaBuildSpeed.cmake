# Settings that keep the build cheap on a small machine without changing what the tests exercise.

# lld links the many test programs several times faster than the default linker.
find_program(CORVELLA_LLD ld.lld)
if(CORVELLA_LLD)
    add_link_options(-fuse-ld=lld)
endif()

# Static libraries are thin archives, written with their symbol index in one go: an archive names its objects
# instead of holding a copy of each, so a fresh tree writes each object once rather than twice, and no second
# process builds the index. The linker reads the objects where they lie. GNU ar only.
if(CMAKE_AR MATCHES "(^|/)([a-z0-9_-]+-)?ar$" AND NOT APPLE)
    set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcs --thin <TARGET> <LINK_FLAGS> <OBJECTS>")
    set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> qs --thin <TARGET> <LINK_FLAGS> <OBJECTS>")
    set(CMAKE_CXX_ARCHIVE_FINISH "")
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

# Debug builds keep each object's debug information in a file beside it (.dwo) instead of copying it into every
# library and program that links the object: the links read and write a fraction of what they did, and the tree
# takes a fraction of the disk. The debugger finds the .dwo files by the paths the objects name, so the run
# command's build keeps its full information. ELF only.
if(CMAKE_BUILD_TYPE STREQUAL "Debug" AND NOT APPLE AND NOT CORVELLA_FUZZ)
    add_compile_options(-gsplit-dwarf)
endif()

# Debug builds compile each library's sources in batches (cmake/CorvellaBatches.cmake): the headers beyond the
# precompiled one, the templates they instantiate, their debug information and the moc output of the batch's classes
# were paid once per source and now once per batch. Optimised builds keep one object per source: batches would
# change what the optimiser inlines and the names of the static initialisers that the start-up layout lists
# (cmake/CorvellaStartupLayout.cmake), against which the benchmarks were measured; they also show a source that
# only builds because an earlier one of its batch included what it needs. The sources of one library keep
# their file-local names distinct.
option(CORVELLA_UNITY_BUILD "Compile each library's sources in batches (Debug builds)" ON)
# Sixteen sources a batch took a fifth less CPU than two batches of eight (ten batches of the app's libraries
# compiled both ways). The tests' batches too: a test whose file-local names meet another's in its batch is compiled
# on its own (cmake/corvella_tests_compiled_alone.txt) until its names are made distinct.
set(CORVELLA_UNITY_BATCH_SIZE 16 CACHE STRING "Sources per batch of the app's libraries")
set(CORVELLA_TEST_BATCH_SIZE 16 CACHE STRING "Sources per batch of the tests")
include(${CMAKE_CURRENT_LIST_DIR}/CorvellaBatches.cmake)

# Compiles every static and object library below DIR in batches (run once all targets exist and their moc steps
# are settled). The app library itself holds only their objects and the merged resource trees.
function(corvella_use_unity_builds dir)
    if(NOT CORVELLA_UNITY_BUILD OR NOT CMAKE_BUILD_TYPE STREQUAL "Debug" OR CORVELLA_FUZZ)
        return()
    endif()
    corvella_targets_below("${dir}" targets)
    corvella_compile_libraries_in_batches(${targets})
endfunction()

# The object libraries Qt's QML module build adds beside each module (its resource trees, its compiled-QML
# loader and its plugin's initialiser) hold only generated sources that never need moc, yet each ran the moc step
# and compiled an empty moc file: two steps of about a second's CPU for each of some two hundred of them.
# Turns the moc step off for them, for every target below DIR (run once all targets exist).
function(corvella_skip_empty_moc_steps dir)
    corvella_targets_below("${dir}" targets)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(NOT type STREQUAL "OBJECT_LIBRARY")
            continue()
        endif()
        get_target_property(resource_name ${target} _qt_resource_name)
        # Qt marks its plugin initialisers; a QML plugin's class name is written later, with its qmldir, so the
        # plugin's QT_PLUGIN_CLASS_NAME is still empty here and cannot tell them.
        get_target_property(plugin_init ${target} _is_qt_plugin_init_target)
        if(resource_name OR plugin_init)
            set_target_properties(${target} PROPERTIES AUTOMOC OFF AUTOUIC OFF)
        endif()
    endforeach()
endfunction()

# Qt's QML module build gives each module a static plugin library and the plugin's initialiser, yet nothing here
# links them: the app library and the tests link each module's own library, which registers its types when it
# loads, and the qmldir marks the plugin optional. Built anyway, each plugin cost a moc step, two compiles and an
# archive in every fresh tree. A plugin that no target links is left out of the default build; it still builds
# on its own (`--target`), and a target that comes to link it builds it first as any dependency.
# Run once all targets exist, with DIR the source root.
function(corvella_skip_unlinked_plugins dir)
    corvella_targets_below("${dir}" targets)
    set(plugins "")
    foreach(target IN LISTS targets)
        get_target_property(plugin ${target} QT_QML_MODULE_PLUGIN_TARGET)
        if(plugin AND TARGET ${plugin})
            list(APPEND plugins ${plugin} ${plugin}_init)
        endif()
    endforeach()
    # Qt links each static plugin to the plugins of the modules its module imports; those links do not count,
    # since a plugin that something does link still brings the plugins it links into the build.
    set(links "")
    foreach(target IN LISTS targets)
        if(target IN_LIST plugins)
            continue()
        endif()
        foreach(property IN ITEMS LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
            get_target_property(linked ${target} ${property})
            if(linked)
                string(APPEND links ";${linked}")
            endif()
        endforeach()
    endforeach()
    foreach(plugin IN LISTS plugins)
        if(plugin MATCHES "_init$")
            continue()
        endif()
        # A name within a generator expression counts too: a plugin linked in any way stays in the build.
        string(REGEX MATCH "(^|[;:,<>])${plugin}($|[;,>])" linked_somewhere "${links}")
        if(linked_somewhere)
            continue()
        endif()
        set_property(TARGET ${plugin} PROPERTY EXCLUDE_FROM_ALL TRUE)
        if(TARGET ${plugin}_init)
            get_target_property(is_init ${plugin}_init _is_qt_plugin_init_target)
            if(is_init)
                set_property(TARGET ${plugin}_init PROPERTY EXCLUDE_FROM_ALL TRUE)
            endif()
        endif()
    endforeach()
endfunction()
