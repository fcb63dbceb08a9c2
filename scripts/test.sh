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
# Two tests more than there are cores: most tests spend more than half their time waiting (on timers, the stand-in
# backend, other processes), which left a small machine's cores idle for minutes.
ctest --test-dir "$build_dir" --output-on-failure --parallel "$(($(nproc) + 2))"
