# The app library's relative relocations in the packed form (DT_RELR, which glibc loads since 2.36). Loading the
# library reads its whole relocation table before anything runs: some 25,000 relative entries, 24 bytes each in
# the classic form, a few kilobytes packed. Debian 12's lld (14) cannot write the packed form and lld 16 can;
# where Debian's lld-16 package is installed and the build lays the library out for start-up, the library is
# linked with it (gcc's -fuse-ld=lld takes the ld.lld of the folder given with -B).
include(CheckLinkerFlag)
find_program(CORVELLA_LLD_PACKING ld.lld
    PATHS /usr/lib/llvm-19/bin /usr/lib/llvm-18/bin /usr/lib/llvm-17/bin /usr/lib/llvm-16/bin
    NO_DEFAULT_PATH)
# Decided afresh at each configure: the linker check is cached, the linker and the layout may have changed since.
set(corvella_relocation_packing OFF)
if(CORVELLA_LLD_PACKING AND corvella_startup_layout_active)
    get_filename_component(corvella_lld_packing_dir "${CORVELLA_LLD_PACKING}" DIRECTORY)
    set(CMAKE_REQUIRED_LINK_OPTIONS "-B${corvella_lld_packing_dir}")
    check_linker_flag(CXX "LINKER:-z,pack-relative-relocs" CORVELLA_LINKER_PACKS_RELOCATIONS)
    unset(CMAKE_REQUIRED_LINK_OPTIONS)
    set(corvella_relocation_packing ${CORVELLA_LINKER_PACKS_RELOCATIONS})
endif()

# Links `target` with packed relative relocations where the build can.
function(corvella_pack_relocations target)
    if(NOT corvella_relocation_packing)
        return()
    endif()
    target_link_options(${target} PRIVATE "-B${corvella_lld_packing_dir}" "LINKER:-z,pack-relative-relocs")
endfunction()
