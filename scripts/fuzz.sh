#!/usr/bin/env bash
# Fuzzes the readers of outside input with libFuzzer: configures a clang build of its own (build-fuzz/, never
# the test build) with -DCORVELLA_FUZZ=ON, builds the targets of tests/fuzz, runs each for SECONDS (default 60)
# over a working copy of its corpus, and ends with one line per target: executions, new inputs, crashes, and
# the file of any crashing input. New inputs worth keeping are in build-fuzz/corpus/<target>; an input that
# crashed is copied to tests/fuzz/corpus/<target> once its cause is fixed, so the test run replays it.
# Usage: scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
shift || true
"$here/scripts/install-deps.sh" clang-14 libclang-rt-14-dev

build_dir=${CORVELLA_FUZZ_BUILD_DIR:-"$here/build-fuzz"}
launcher=()
if command -v ccache >/dev/null 2>&1; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    # A cache of its own: the instrumented objects would only push the test build's out of the shared one.
    export CCACHE_DIR="$build_dir/.ccache" CCACHE_MAXSIZE=2G
    export CCACHE_BASEDIR="$here" CCACHE_NOHASHDIR=true CCACHE_COMPILERCHECK=content
fi
cmake -S "$here" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
    -DCORVELLA_FUZZ=ON -DCORVELLA_BUILD_TESTS=OFF "${launcher[@]}" >/dev/null
mapfile -t all_targets <"$build_dir/fuzz-targets.txt"
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${all_targets[@]}")
cmake --build "$build_dir" --parallel "$(nproc)" --target "${targets[@]}"

export QT_QPA_PLATFORM=offscreen
# Leaks are reported at the end of each input; Qt's process-wide caches are made by the first inputs and kept.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
summary=()
status=0
for target in "${targets[@]}"; do
    corpus="$build_dir/corpus/$target"
    artifacts="$build_dir/crashes/$target/"
    mkdir -p "$corpus" "$artifacts"
    log="$build_dir/$target.log"
    echo "== $target ($seconds s)"
    set +e
    # Every input must finish within a second; the seeds of the project come first, new inputs go to the
    # working corpus.
    "$build_dir/tests/fuzz/$target" "$corpus" "$here/tests/fuzz/corpus/$target" -max_total_time="$seconds" \
        -timeout=1 -rss_limit_mb=4096 -max_len=65536 -artifact_prefix="$artifacts" -print_final_stats=1 >"$log" 2>&1
    code=$?
    set -e
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    new=$(sed -n 's/^stat::new_units_added: *//p' "$log" | tail -1)
    crash_files=$(find "$artifacts" -type f | sort | tr '\n' ' ')
    crashes=$(find "$artifacts" -type f | wc -l)
    if [ "$code" -ne 0 ] && [ "$crashes" -eq 0 ]; then
        crashes=1
        crash_files="(see $log)"
    fi
    [ "$crashes" -eq 0 ] || status=1
    summary+=("$(printf '%-28s %10s runs %6s new %3s crashes %s' "$target" "${runs:-?}" "${new:-?}" "$crashes" "$crash_files")")
done
echo
printf '%s\n' "${summary[@]}"
exit $status
