#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks in a Release tree of their own (build-bench/, never the test
# build), runs every benchmark program, or those whose name contains FILTER, and ends with one table of goal
# rows. The same rows go to build-bench/bench-results.json, to compare one run with the next.
# Usage: scripts/bench.sh [FILTER]        (bench/README.md says how a benchmark reports its rows)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
filter=${1:-}
# lld 16 packs the app library's relocations (cmake/CorvellaPackedRelocations.cmake).
"$here/scripts/install-deps.sh" lld-16
export CORVELLA_BUILD_DIR=${CORVELLA_BENCH_BUILD_DIR:-"$here/build-bench"}
export CORVELLA_BUILD_TYPE=Release
build_dir=$CORVELLA_BUILD_DIR
"$here/scripts/build.sh" -DCORVELLA_BUILD_BENCH=ON -DCORVELLA_BUILD_TESTS=OFF

# Benchmarks that need a QGuiApplication run headless; the start-up benchmark chooses its own platforms, and
# those that draw with both renderers start their xcb run on an X server of their own when Xvfb is installed.
export QT_QPA_PLATFORM=offscreen
# A runtime folder of its own where the caller gives none, removed again at the end.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR=$(mktemp -d)
    trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi
export XDG_RUNTIME_DIR

rows="$build_dir/bench-rows.tsv"
: >"$rows"
# Runs a program could not make here (an OpenGL run without Xvfb), named under the table.
skipped="$build_dir/bench-skipped.txt"
: >"$skipped"
failed=()
while IFS= read -r program; do
    [ -n "$program" ] || continue
    name=$(basename "$program")
    case "$name" in *"$filter"*) ;; *) continue ;; esac
    echo "== $name"
    output="$build_dir/$name.out"
    # Its input is not the list this loop reads.
    if ! "$program" </dev/null | tee "$output"; then
        failed+=("$name")
    fi
    # Each goal row is one line: corvella-goal, then measured, ours, anchor, unit, ratio, goal, and met, missed
    # or (a figure that was not measured) missing. A program without a row, or with a missing one, has failed.
    awk -F '\t' -v OFS='\t' -v name="$name" '$1 == "corvella-goal" { $1 = name; print }' "$output" >>"$rows"
    awk -F '\t' -v name="$name" '$1 == "corvella-skipped" { print name ": " $2 " left out: " $3 }' "$output" >>"$skipped"
    if ! grep -q '^corvella-goal' "$output"; then
        echo "$name reported no goal row" >&2
        failed+=("$name")
    elif awk -F '\t' '$1 == "corvella-goal" && $8 == "missing" { found = 1 } END { exit !found }' "$output"; then
        failed+=("$name")
    fi
done <"$build_dir/bench/benchmarks.txt"

echo
awk -F '\t' '
    BEGIN { heads = "Measured\tOurs\tAnchor\tRatio\tGoal\tResult"; n = split(heads, head, "\t")
            for (c = 1; c <= n; c++) { cells[0, c] = head[c]; width[c] = length(head[c]) } }
    { r = NR
      cells[r, 1] = $2; cells[r, 2] = ($3 == "-" ? "-" : $3 " " $5); cells[r, 3] = ($4 == "-" ? "-" : $4 " " $5); cells[r, 4] = ($6 == "-" ? "-" : $6 "x")
      cells[r, 5] = $7; cells[r, 6] = $8
      for (c = 1; c <= n; c++) if (length(cells[r, c]) > width[c]) width[c] = length(cells[r, c]) }
    END { for (r = 0; r <= NR; r++) {
              line = ""
              for (c = 1; c <= n; c++) line = line sprintf(c == 1 ? "%-" width[c] "s" : "  %" width[c] "s", cells[r, c])
              print line
              if (r == 0) { rule = line; gsub(/./, "-", rule); print rule }
          } }' "$rows"
if [ -s "$skipped" ]; then
    echo
    cat "$skipped"
fi

results="$build_dir/bench-results.json"
commit=$(git -C "$here" rev-parse --short HEAD 2>/dev/null || echo unknown)
awk -F '\t' -v date="$(date -u +%Y-%m-%dT%H:%M:%SZ)" -v commit="$commit" -v filter="$filter" '
    function text(s) { gsub(/\\/, "\\\\", s); gsub(/"/, "\\\"", s); return "\"" s "\"" }
    function num(s) { return s == "-" ? "null" : s }
    BEGIN { printf "{\n  \"date\": %s,\n  \"commit\": %s,\n  \"filter\": %s,\n  \"rows\": [", text(date), text(commit), text(filter) }
    { printf "%s\n    {\"benchmark\": %s, \"measured\": %s, \"ours\": %s, \"anchor\": %s, \"unit\": %s, \"ratio\": %s, \"goal\": %s, \"result\": %s}",
             (NR > 1 ? "," : ""), text($1), text($2), num($3), num($4), text($5), num($6), text($7), text($8) }
    END { printf "\n  ]\n}\n" }' "$rows" >"$results"
echo
echo "Rows written to $results"

# A program that failed in more than one way is named once.
if [ ${#failed[@]} -gt 0 ]; then
    mapfile -t failed < <(printf '%s\n' "${failed[@]}" | awk '!seen[$0]++')
    echo "Benchmarks that failed: ${failed[*]}" >&2
    exit 1
fi
