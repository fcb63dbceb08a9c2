#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test headless.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/install-deps.sh"
"$here/scripts/build.sh"
build_dir=${CORVELLA_BUILD_DIR:-"$here/build"}
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
# A failed test runs once more before the run counts as failed: a few integration tests against the stand-in
# server have failed intermittently on a heavily loaded machine. Their output stays in the log either way.
ctest --test-dir "$build_dir" --output-on-failure --parallel "$(nproc)" --repeat until-pass:2
