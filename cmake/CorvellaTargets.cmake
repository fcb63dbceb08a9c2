# Walking the tree's targets, for the steps that run once every target exists.
include_guard(GLOBAL)

# Sets OUT to every target defined in DIR or any folder below it.
function(corvella_targets_below dir out)
    get_property(found DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
    foreach(sub IN LISTS subdirs)
        corvella_targets_below("${sub}" below)
        list(APPEND found ${below})
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()
