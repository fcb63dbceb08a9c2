#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test headless.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/install-deps.sh"
"$here/scripts/build.sh"
build_dir=${CORVELLA_BUILD_DIR:-"$here/build"}
export QT_QPA_PLATFORM=offscreen
# A runtime folder of its own where the caller gives none, removed again at the end.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR=$(mktemp -d)
    trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi
export XDG_RUNTIME_DIR
# Twice as many tests as cores, and four more: most tests spend most of their time waiting (on timers, audio played
# in real time, the stand-in backend, other processes), so with two more than the cores a small machine's cores
# still idled for minutes (on two cores, eight side by side took the suite from about 400 to 325 s).
ctest --test-dir "$build_dir" --output-on-failure --parallel "$(($(nproc) * 2 + 4))"
