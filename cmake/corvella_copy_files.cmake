# Copies each file of the list CORVELLA_COPY_LIST names (corvella_sources and their corvella_copies, written by
# CorvellaQmlCopies.cmake), leaving a copy whose contents are already its file's as it is.
include("${CORVELLA_COPY_LIST}")
foreach(source copy IN ZIP_LISTS corvella_sources corvella_copies)
    get_filename_component(folder "${copy}" DIRECTORY)
    file(MAKE_DIRECTORY "${folder}")
    file(COPY_FILE "${source}" "${copy}" ONLY_IF_DIFFERENT)
endforeach()
