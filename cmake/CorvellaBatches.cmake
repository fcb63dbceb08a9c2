# Batch files: one source that includes several of a target's sources and is compiled in their place (Debug builds).
# The headers beyond the precompiled one, the templates they instantiate and their debug information are paid once
# per batch instead of once per source. The configure step writes each batch into the build tree and includes its
# sources by paths relative to the batch itself, so that its text, and `__FILE__` in the sources (Qt's message
# macros, Qt Test's QVERIFY and QCOMPARE), is the same in every clone built the way scripts/build.sh builds, and a
# second clone finds the batches in the compiler cache without running the preprocessor to see that they match.
#
# A batch also compiles the moc output of its sources' headers right after each source, where the header and what
# it needs are already parsed (moc's output starts by including its header): a moc file compiled on its own paid
# all of that once more, about a second each. AUTOMOC reads the batch's `#include "dir/moc_name.cpp"`, runs moc on
# dir/name.h, found through the target's include folders, and writes its output where that include finds it. What
# is left for AUTOMOC's own compilation file (a header without a source of its own, one added after configuring) is
# included at the end of the target's last batch instead of being compiled by itself.

# The macros AUTOMOC runs moc for (Qt's own list), at the start of a line as AUTOMOC looks for them.
set(corvella_moc_macro_regex "^[ \t]*(Q_OBJECT|Q_GADGET|Q_GADGET_EXPORT|Q_NAMESPACE|Q_NAMESPACE_EXPORT)([ \t(]|$)")

# Sets OUT to the include of SOURCE's moc output for TARGET ("" when its header has nothing for moc or no include
# folder of TARGET reaches it). The nearest include folder names it, as an include of the header would.
function(corvella_batch_moc_include out target source)
    set(${out} "" PARENT_SCOPE)
    get_filename_component(dir "${source}" DIRECTORY)
    get_filename_component(name "${source}" NAME_WE)
    if(NOT EXISTS "${dir}/${name}.h")
        return()
    endif()
    file(STRINGS "${dir}/${name}.h" macros REGEX "${corvella_moc_macro_regex}" LIMIT_COUNT 1)
    if(NOT macros)
        return()
    endif()
    get_target_property(roots ${target} INCLUDE_DIRECTORIES)
    set(best "")
    foreach(root IN LISTS roots)
        if(root MATCHES "\\$<" OR NOT IS_ABSOLUTE "${root}")
            continue()
        endif()
        string(FIND "${dir}/" "${root}/" at)
        string(LENGTH "${root}" length)
        string(LENGTH "${best}" best_length)
        if(at EQUAL 0 AND length GREATER best_length)
            set(best "${root}")
        endif()
    endforeach()
    if(best STREQUAL "")
        return()
    endif()
    file(RELATIVE_PATH rel "${best}" "${dir}")
    if(rel STREQUAL "")
        set(${out} "#include \"moc_${name}.cpp\"" PARENT_SCOPE)
    else()
        set(${out} "#include \"${rel}/moc_${name}.cpp\"" PARENT_SCOPE)
    endif()
endfunction()

# AUTOMOC's compilation file of TARGET (single-configuration generators), or "" when TARGET runs no moc step.
function(corvella_batch_mocs_file out target)
    set(${out} "" PARENT_SCOPE)
    get_target_property(automoc ${target} AUTOMOC)
    get_property(multi_config GLOBAL PROPERTY GENERATOR_IS_MULTI_CONFIG)
    if(NOT automoc OR multi_config)
        return()
    endif()
    get_target_property(autogen_dir ${target} AUTOGEN_BUILD_DIR)
    if(NOT autogen_dir)
        get_target_property(binary_dir ${target} BINARY_DIR)
        set(autogen_dir "${binary_dir}/${target}_autogen")
    endif()
    set(${out} "${autogen_dir}/mocs_compilation.cpp" PARENT_SCOPE)
endfunction()

# Writes TARGET's batches into the build tree and compiles them in place of their sources. GROUPS names the
# target properties that hold one batch's sources each (absolute paths), in order; each of those sources must
# already be marked HEADER_FILE_ONLY for TARGET. Sources of a batch keep their file-local names distinct.
function(corvella_write_batches target)
    get_target_property(binary_dir ${target} BINARY_DIR)
    set(dir "${binary_dir}/${target}_batches")
    corvella_batch_mocs_file(mocs ${target})
    list(LENGTH ARGN group_count)
    set(index 0)
    foreach(group IN LISTS ARGN)
        get_target_property(sources ${target} ${group})
        math(EXPR index "${index} + 1")
        set(text "// Written by the configure step: the sources of one batch of ${target}.\n")
        foreach(source IN LISTS sources)
            file(RELATIVE_PATH rel "${dir}" "${source}")
            string(APPEND text "#include \"${rel}\"\n")
            corvella_batch_moc_include(moc_include ${target} "${source}")
            if(moc_include)
                string(APPEND text "${moc_include}\n")
            endif()
        endforeach()
        if(index EQUAL group_count AND mocs)
            # Compiled here instead of by itself.
            set_source_files_properties("${mocs}" TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON GENERATED ON)
            file(RELATIVE_PATH rel "${dir}" "${mocs}")
            string(APPEND text "#include \"${rel}\"\n")
        endif()
        string(REGEX REPLACE "^CORVELLA_BATCH_" "" name "${group}")
        # Written only when its text changes, so that configuring again compiles nothing again. When it does
        # change, the moc step must run again for the moc outputs the batch now names: that step only follows
        # the files it read last time, and a new batch is not among them.
        set(old_text "")
        if(EXISTS "${dir}/batch_${name}.cpp")
            file(READ "${dir}/batch_${name}.cpp" old_text)
        endif()
        if(NOT old_text STREQUAL text AND mocs)
            get_filename_component(autogen_dir "${mocs}" DIRECTORY)
            file(REMOVE "${autogen_dir}/timestamp")
        endif()
        file(CONFIGURE OUTPUT "${dir}/batch_${name}.cpp" CONTENT "${text}" @ONLY)
        target_sources(${target} PRIVATE "${dir}/batch_${name}.cpp")
        # GCC warns of a class with a member of a file-local type wherever the class is not in the file compiled,
        # since a header would define it in several places; a batch's sources are no headers. The batch's
        # includes are read by AUTOMOC for the moc outputs they name, as a source's own would be.
        set_source_files_properties("${dir}/batch_${name}.cpp" TARGET_DIRECTORY ${target}
            PROPERTIES COMPILE_OPTIONS -Wno-subobject-linkage)
    endforeach()
endfunction()

# Whether SOURCE of TARGET can join a batch: C++, compiled with the target's own settings and the precompiled
# header, and not kept out of batches by whoever added it.
function(corvella_batchable out target source)
    set(${out} FALSE PARENT_SCOPE)
    if(NOT source MATCHES "\\.(cpp|cxx|cc)$" OR source MATCHES "\\$<")
        return()
    endif()
    foreach(property IN ITEMS HEADER_FILE_ONLY SKIP_UNITY_BUILD_INCLUSION SKIP_PRECOMPILE_HEADERS COMPILE_OPTIONS
            COMPILE_DEFINITIONS COMPILE_FLAGS INCLUDE_DIRECTORIES)
        get_source_file_property(value "${source}" TARGET_DIRECTORY ${target} ${property})
        if(value AND NOT value STREQUAL "NOTFOUND")
            return()
        endif()
    endforeach()
    get_source_file_property(language "${source}" TARGET_DIRECTORY ${target} LANGUAGE)
    if(language AND NOT language MATCHES "^(CXX|NOTFOUND)$")
        return()
    endif()
    set(${out} TRUE PARENT_SCOPE)
endfunction()

# The absolute path of SOURCE as TARGET lists it.
function(corvella_target_source_path out target source)
    if(IS_ABSOLUTE "${source}")
        set(${out} "${source}" PARENT_SCOPE)
        return()
    endif()
    get_target_property(source_dir ${target} SOURCE_DIR)
    get_target_property(binary_dir ${target} BINARY_DIR)
    if(EXISTS "${source_dir}/${source}")
        set(${out} "${source_dir}/${source}" PARENT_SCOPE)
    else()
        set(${out} "${binary_dir}/${source}" PARENT_SCOPE)
    endif()
endfunction()

# Sets OUT to the key under which SOURCE of TARGET is counted among the sources its folder's targets list.
function(corvella_listing_key out target source)
    corvella_target_source_path(path ${target} "${source}")
    get_target_property(source_dir ${target} SOURCE_DIR)
    string(MD5 key "${source_dir}|${path}")
    set(${out} "corvella_listed_${key}" PARENT_SCOPE)
endfunction()

# Compiles the sources of every static and object library of TARGETS in batches of CORVELLA_UNITY_BATCH_SIZE, in
# the order they are listed. A source that two targets of one folder list is compiled on its own: marking it as
# compiled through one target's batch would take it from the other.
function(corvella_compile_libraries_in_batches)
    set(libraries "")
    foreach(target IN LISTS ARGN)
        get_target_property(type ${target} TYPE)
        get_target_property(imported ${target} IMPORTED)
        if(NOT imported AND type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY)$")
            list(APPEND libraries ${target})
        endif()
    endforeach()
    # How many targets of each folder list each source, kept in global properties named by the two's hash.
    foreach(target IN LISTS ARGN)
        get_target_property(sources ${target} SOURCES)
        if(NOT sources)
            continue()
        endif()
        foreach(source IN LISTS sources)
            if(NOT source MATCHES "\\$<")
                corvella_listing_key(key ${target} "${source}")
                set_property(GLOBAL APPEND PROPERTY ${key} ${target})
            endif()
        endforeach()
    endforeach()
    foreach(target IN LISTS libraries)
        get_target_property(sources ${target} SOURCES)
        if(NOT sources)
            continue()
        endif()
        set(count 0)
        set(groups "")
        foreach(source IN LISTS sources)
            corvella_target_source_path(path ${target} "${source}")
            corvella_listing_key(key ${target} "${source}")
            get_property(listed GLOBAL PROPERTY ${key})
            list(REMOVE_DUPLICATES listed)
            list(LENGTH listed listed_count)
            if(listed_count GREATER 1)
                continue()
            endif()
            corvella_batchable(batchable ${target} "${path}")
            if(NOT batchable)
                continue()
            endif()
            math(EXPR group "${count} / ${CORVELLA_UNITY_BATCH_SIZE}")
            set_source_files_properties("${path}" TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
            set_property(TARGET ${target} APPEND PROPERTY CORVELLA_BATCH_${group} "${path}")
            list(APPEND groups CORVELLA_BATCH_${group})
            math(EXPR count "${count} + 1")
        endforeach()
        list(REMOVE_DUPLICATES groups)
        if(groups)
            corvella_write_batches(${target} ${groups})
        endif()
    endforeach()
endfunction()
