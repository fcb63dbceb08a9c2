# Copies each file of the list CORVELLA_COPY_LIST names (pairs of file and copy, see CorvellaQmlCopies.cmake),
# leaving a copy whose contents are already the file's as it is.
include("${CORVELLA_COPY_LIST}")
list(LENGTH corvella_copies count)
math(EXPR last "${count} - 1")
foreach(i RANGE 0 ${last} 2)
    math(EXPR j "${i} + 1")
    list(GET corvella_copies ${i} source)
    list(GET corvella_copies ${j} copy)
    get_filename_component(folder "${copy}" DIRECTORY)
    file(MAKE_DIRECTORY "${folder}")
    file(COPY_FILE "${source}" "${copy}" ONLY_IF_DIFFERENT)
endforeach()
