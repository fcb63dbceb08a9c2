# The app library's QML modules share their resource trees and their compiled-QML loader.
#
# Qt's QML module build gives every module two resource trees of its own (its qmldir, and its QML files with
# their images) and a loader of its own for its compiled QML, each registered when the library loads. Every look
# into the resources (the engine's import resolution and each file it checks or opens there) searches all
# registered trees in turn, and every document the engine loads, Qt's own included, is looked for in each
# loader in turn: with about 130 trees and 60 loaders most of that work is searching places that cannot hold
# what is looked for. Here the app library links none of the per-module trees and loaders and registers
# merged ones instead, made by Qt's own tools from the same lists: the files, their paths and their
# compression, and the compiled units, stay as they were. Any other object Qt hands on with a module is linked
# as Qt would link it.
#
# Programs that link the modules' static libraries directly (the tests) keep the per-module trees and loaders.

# corvella_merge_module_resources(TARGET NAME LIBRARIES lib...)
function(corvella_merge_module_resources target name)
    cmake_parse_arguments(ARG "" "" "LIBRARIES" ${ARGN})

    set(qrc_files "")
    set(tree_sources "")
    set(loader_sources "")
    set(loader_lists "")
    foreach(lib IN LISTS ARG_LIBRARIES)
        get_target_property(lib_qrc_files ${lib} _qt_generated_qrc_files)
        if(lib_qrc_files)
            list(APPEND qrc_files ${lib_qrc_files})
        endif()
        get_target_property(interface_links ${lib} INTERFACE_LINK_LIBRARIES)
        if(NOT interface_links)
            continue()
        endif()
        foreach(dep IN LISTS interface_links)
            if(NOT TARGET ${dep})
                continue()
            endif()
            get_target_property(propagated ${dep} _is_qt_propagated_object_library)
            if(NOT propagated)
                continue()
            endif()
            get_target_property(resource_name ${dep} _qt_resource_name)
            get_target_property(is_qml_cache ${dep} _is_qt_qmlcache_target)
            get_target_property(dep_sources ${dep} SOURCES)
            if(is_qml_cache)
                # The loader's list of compiled documents lies beside it (named as Qt's QML build names it).
                list(FILTER dep_sources INCLUDE REGEX "_qmlcache_loader\\.cpp$")
                string(REGEX REPLACE "_qmlcache_loader\\.cpp$" "_qml_loader_file_list.rsp" dep_list "${dep_sources}")
                list(APPEND loader_sources ${dep_sources})
                list(APPEND loader_lists ${dep_list})
            elseif(resource_name)
                list(FILTER dep_sources INCLUDE REGEX "qrc_[^/]*\\.cpp$")
                list(APPEND tree_sources ${dep_sources})
            else()
                target_sources(${target} PRIVATE $<TARGET_OBJECTS:${dep}>)
            endif()
        endforeach()
    endforeach()
    list(REMOVE_DUPLICATES qrc_files)
    list(REMOVE_DUPLICATES tree_sources)
    list(REMOVE_DUPLICATES loader_sources)
    list(REMOVE_DUPLICATES loader_lists)
    list(LENGTH qrc_files qrc_count)
    list(LENGTH tree_sources tree_count)
    if(NOT qrc_count EQUAL tree_count)
        message(FATAL_ERROR "${target}: ${qrc_count} resource lists for ${tree_count} resource objects left out; "
            "the merged trees would not hold what the modules' own trees hold")
    endif()

    # Qt's switch for programs that link propagated objects themselves: none is linked implicitly.
    set_property(TARGET ${target} PROPERTY _qt_object_libraries_finalizer_mode TRUE)

    # The modules' qmldir files, which every start reads, get a small tree of their own: merged with the QML
    # files and images they would lie scattered through megabytes of data, each read touching other pages.
    set(qmldir_lists ${qrc_files})
    list(FILTER qmldir_lists INCLUDE REGEX "/qmake_[^/]*\\.qrc$")
    set(file_lists ${qrc_files})
    list(FILTER file_lists EXCLUDE REGEX "/qmake_[^/]*\\.qrc$")
    _corvella_add_merged_tree(${target} ${name}_qmldirs "${qmldir_lists}" "${tree_sources}")
    # The QML sources and the other files (images, shaders, fonts) get a tree each. rcc lays a tree's data out
    # in an order of its own; a start reads a few dozen of the images and the bundled fonts, and none of the
    # sources, which the compiled QML stands in for. Kept apart from the sources, what a start reads lies in
    # fewer pages of the library.
    if(file_lists)
        set(sources_list "${CMAKE_CURRENT_BINARY_DIR}/.rcc/${name}_sources.qrc")
        set(assets_list "${CMAKE_CURRENT_BINARY_DIR}/.rcc/${name}_assets.qrc")
        set(split_script "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/corvella_split_qrc.cmake")
        add_custom_command(OUTPUT "${sources_list}" "${assets_list}"
            COMMAND ${CMAKE_COMMAND} -DSOURCES_OUT=${sources_list} -DASSETS_OUT=${assets_list} -P ${split_script}
                -- ${file_lists}
            DEPENDS ${file_lists} "${split_script}"
            COMMENT "Splitting the QML modules' resource lists into sources and other files"
            VERBATIM)
        _corvella_add_merged_tree(${target} ${name}_sources "${sources_list}" "${tree_sources}")
        _corvella_add_merged_tree(${target} ${name}_assets "${assets_list}" "${tree_sources}")
    endif()

    if(loader_sources)
        # qmlcachegen writes a loader when its output's name ends so.
        set(loader "${CMAKE_CURRENT_BINARY_DIR}/.rcc/qmlcache/${name}_qmlcache_loader.cpp")
        set(resource_args "")
        foreach(qrc IN LISTS qrc_files)
            list(APPEND resource_args --resource "${qrc}")
        endforeach()
        list(TRANSFORM loader_lists PREPEND "@" OUTPUT_VARIABLE list_args)
        # Depending on the per-module loaders reruns the merge whenever one of them would have been rewritten.
        add_custom_command(OUTPUT "${loader}"
            COMMAND Qt6::qmlcachegen --resource-name "qmlcache_${name}" ${resource_args} -o "${loader}" ${list_args}
            DEPENDS ${loader_lists} ${loader_sources} ${qrc_files} Qt6::qmlcachegen
            COMMENT "Merging the QML modules' compiled-QML loaders into ${name}"
            VERBATIM)
        _corvella_mark_generated("${loader}")
        target_sources(${target} PRIVATE "${loader}")
    endif()
endfunction()

function(_corvella_add_merged_tree target name lists depends)
    if(NOT lists)
        return()
    endif()
    set(output "${CMAKE_CURRENT_BINARY_DIR}/.rcc/qrc_${name}.cpp")
    # The per-module sources are rewritten whenever a file they hold changes, so depending on them (and on the
    # lists) reruns the merge for every change that would have rebuilt a module's tree.
    add_custom_command(OUTPUT "${output}"
        COMMAND Qt6::rcc --name "${name}" --output "${output}" ${lists}
        DEPENDS ${lists} ${depends} Qt6::rcc
        COMMENT "Merging the QML modules' resources into ${name}"
        VERBATIM)
    _corvella_mark_generated("${output}")
    target_sources(${target} PRIVATE "${output}")
endfunction()

function(_corvella_mark_generated file)
    set_source_files_properties("${file}" PROPERTIES
        GENERATED TRUE SKIP_AUTOGEN TRUE SKIP_UNITY_BUILD_INCLUSION TRUE SKIP_PRECOMPILE_HEADERS TRUE)
endfunction()
