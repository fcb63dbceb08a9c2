#!/usr/bin/env bash
# Writes cmake/corvella_startup_order.txt: the functions and data of the app library and of the host program that
# their starts read, which an optimised build with lld puts first in each (cmake/CorvellaStartupLayout.cmake says
# why).
#
# Builds the Release tree of the benchmarks (build-bench/, as scripts/bench.sh does), then starts the app in the
# start-up benchmark's cases, offscreen, signed out and signed in: once under callgrind, which names every
# function that ran up to the first frame, and once with tools/startup_layout/page_touch_tracer.c preloaded,
# which gives the pages of read-only data that were read. What the signed-out start needs goes first, then what
# the signed-in start adds. Run it again when the start-up has changed much; the start-up benchmark shows
# the memory it saves.
# Usage: scripts/startup-layout.sh
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
# callgrind, the order's writer, nm, a C compiler for the tracer, and the linker that packs relocations.
"$here/scripts/install-deps.sh" valgrind python3 binutils gcc lld-16
export CORVELLA_BUILD_DIR=${CORVELLA_BENCH_BUILD_DIR:-"$here/build-bench"}
export CORVELLA_BUILD_TYPE=Release
build_dir=$CORVELLA_BUILD_DIR
"$here/scripts/build.sh" -DCORVELLA_BUILD_BENCH=ON -DCORVELLA_BUILD_TESTS=OFF
library="$build_dir/app/libcorvella_app.so"
host="$build_dir/host/corvella"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
cc -O2 -shared -fPIC -o "$work/page_touch_tracer.so" "$here/tools/startup_layout/page_touch_tracer.c"

# Runs the start-up benchmark's cases offscreen, three starts of each (its first start and two counted ones),
# with the given options; shows its output if it fails. What one start reads before its first frame depends on
# what has answered by then (the keyring, the refused network): every start's reads are kept, so that a layout
# does not leave out what a single start happened not to reach.
run_starts() {
    local log="$work/starts-$1.log"
    shift
    if ! "$build_dir/bench/main/bench_startup" --runs 2 --offscreen-only "$@" >"$log" 2>&1; then
        cat "$log" >&2
        exit 1
    fi
}
echo "== the functions the starts run (callgrind; a few minutes)"
# The profile is cut where the app reports its first frame: "<file>.1" holds what ran up to there, and what
# runs after it (until the app has quit) goes to "<file>" and is left out.
first_frame_report=_ZN8corvella16FirstFrameReport12printAndQuitERK10QByteArray
run_starts profiled --app-prefix "valgrind --tool=callgrind --demangle=no --dump-before=$first_frame_report \
    --callgrind-out-file=$work/callgrind.%p"
if ! compgen -G "$work/callgrind.*.1" >/dev/null; then
    echo "startup-layout.sh: no profile was cut at $first_frame_report; has the first-frame report moved?" >&2
    exit 1
fi
echo "== the data the starts read"
# The tracer follows one file at a time: the library in one round of starts, the host program in another.
run_starts traced --app-env "LD_PRELOAD=$work/page_touch_tracer.so" \
    --app-env "CORVELLA_PAGE_TRACE_LIBRARY=$(basename "$library")" --app-env "CORVELLA_PAGE_TRACE_OUTPUT=$work/pages"
run_starts traced-host --app-env "LD_PRELOAD=$work/page_touch_tracer.so" \
    --app-env "CORVELLA_PAGE_TRACE_LIBRARY=/host/$(basename "$host")" \
    --app-env "CORVELLA_PAGE_TRACE_OUTPUT=$work/host-pages"

order="$here/cmake/corvella_startup_order.txt"
# Oldest first: the benchmark starts the signed-out case before the signed-in one.
mapfile -t profiles < <(ls -tr "$work"/callgrind.*.1)
mapfile -t traces < <(ls -tr "$work"/pages.*)
mapfile -t host_traces < <(ls -tr "$work"/host-pages.*)
python3 "$here/tools/startup_layout/startup_order.py" "$library" --callgrind "${profiles[@]}" \
    --pages "${traces[@]}" >"$work/order.txt"
# One list for both: each link takes the names it has, so the host's follow the library's, each name once.
python3 "$here/tools/startup_layout/startup_order.py" "$host" --callgrind "${profiles[@]}" \
    --pages "${host_traces[@]}" >"$work/host-order.txt"
grep -v '^#' "$work/host-order.txt" | awk 'NR == FNR { seen[$0] = 1; next } !seen[$0]++' "$work/order.txt" - \
    >"$work/host-only.txt"
cat "$work/host-only.txt" >>"$work/order.txt"
mv "$work/order.txt" "$order"
echo "Wrote $order ($(grep -vc '^#' "$order") names); rebuild the Release tree to lay the library and the host"
echo "out by it."
