#!/usr/bin/env bash
# Measures how long the test command takes on a small machine: two fresh clones of HEAD, each running
# scripts/test.sh on the given cores (two by default), the first with an empty compiler cache (cold), the second
# with the cache the first one filled (warm). Prints both wall-clock times; the logs stay in the work folder.
# With --profile the cold run also records each build step's CPU time (tools/build_profile) and prints it by
# phase, folder and target; recording costs a few milliseconds per step.
#   scripts/measure-test-time.sh [--cores 0,1] [--keep] [--profile]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cores=0,1
keep=false
profile=false
while [ $# -gt 0 ]; do
    case "$1" in
        --cores) cores=$2; shift 2 ;;
        --keep) keep=true; shift ;;
        --profile) profile=true; shift ;;
        *) echo "usage: $0 [--cores LIST] [--keep] [--profile]" >&2; exit 2 ;;
    esac
done

"$here/scripts/install-deps.sh"
# Both runs test the commit checked out now, whatever lands in the meantime.
commit=$(git -C "$here" rev-parse HEAD)
work=$(mktemp -d -t corvella-measure.XXXXXX)
$keep || trap 'rm -rf "$work/cold" "$work/warm" "$work/ccache"' EXIT
export CCACHE_DIR="$work/ccache"
# moc's outputs too (tools/moc_cache), whatever the caller's environment names.
export CORVELLA_MOC_CACHE_DIR="$work/ccache/corvella-moc"

run_once() {
    local name=$1
    git clone -q --no-hardlinks "$here" "$work/$name"
    git -C "$work/$name" checkout -q --detach "$commit"
    local start end
    local steps=()
    if $profile && [ "$name" = cold ]; then
        steps=(env CORVELLA_STEP_LOG="$work/$name-steps.tsv")
    fi
    start=$(date +%s)
    if ! taskset -c "$cores" "${steps[@]}" "$work/$name/scripts/test.sh" >"$work/$name.log" 2>&1; then
        echo "$name run failed; see $work/$name.log" >&2
        tail -n 30 "$work/$name.log" >&2
        return 1
    fi
    end=$(date +%s)
    printf '%s: %d min %02d s\n' "$name" $(((end - start) / 60)) $(((end - start) % 60))
    if [ ${#steps[@]} -gt 0 ]; then
        python3 "$here/tools/build_profile/summarise.py" "$work/$name-steps.tsv" "$work/$name/build" \
            | tee "$work/$name-steps.md"
    fi
}

echo "Cores $cores ($(taskset -c "$cores" nproc) usable), commit ${commit:0:12}; logs in $work"
run_once cold
run_once warm
grep -E 'tests passed|tests failed' "$work/cold.log" "$work/warm.log" || true
