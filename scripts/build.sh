#!/usr/bin/env bash
# Configures and builds into build/ (or $CORVELLA_BUILD_DIR). Extra arguments go to the configure step.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${CORVELLA_BUILD_DIR:-"$here/build"}
launcher=()
if command -v ccache >/dev/null 2>&1; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCORVELLA_MOC_CACHE=ON)
    # Paths below the source root are hashed relative to it, so a fresh clone in another folder reuses what an
    # earlier clone compiled; the compiler is recognised by its contents, not its time stamp.
    export CCACHE_BASEDIR="$here"
    export CCACHE_NOHASHDIR=true
    export CCACHE_COMPILERCHECK=content
    # moc's outputs are kept beside the compiler's (tools/moc_cache), on the same terms.
    # Precompiled headers are reused when ccache may trust their time stamps, and hashed through the sum the
    # configure step writes beside them (see cmake/CorvellaPrecompiledHeaders.cmake).
    export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
    export CCACHE_PCH_EXTSUM=true
    export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-8G}
    # rcc writes each file's modification time into its resource tree, and a fresh clone's files are all as new
    # as the clone, so no resource tree of one clone was ever in the compiler cache for the next. Where the files
    # are exactly those of a commit, every resource takes the commit's time instead. The QML engine's disk cache
    # compares that time with a document's cached compilation, so it must change whenever a file does: a
    # commit's time names one set of contents, and a tree with changes of its own keeps rcc's own times.
    if [ -z "$(git -C "$here" status --porcelain --untracked-files=no 2>/dev/null || echo unknown)" ]; then
        QT_RCC_SOURCE_DATE_OVERRIDE=$(git -C "$here" log -1 --format=%ct 2>/dev/null || true)
        export QT_RCC_SOURCE_DATE_OVERRIDE
    fi
fi
cmake -S "$here" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=${CORVELLA_BUILD_TYPE:-Debug} "${launcher[@]}" "$@"
cmake --build "$build_dir" --parallel "$(nproc)"
