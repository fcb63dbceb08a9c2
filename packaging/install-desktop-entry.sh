#!/usr/bin/env bash
# Installs the desktop entry and icon under the user's XDG data folder, so that the app can be started from
# the desktop's launcher. The entry starts the run command of this checkout. Safe to run again.
# Usage: packaging/install-desktop-entry.sh [build dir]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${1:-${CORVELLA_BUILD_DIR:-"$here/build"}}

bundle_id=$(sed -n 's/^CORVELLA_BUNDLE_ID:STRING=//p' "$build_dir/CMakeCache.txt" 2>/dev/null | head -n 1 || true)
bundle_id=${bundle_id:-app.corvella.desktop}
data_home=${XDG_DATA_HOME:-$HOME/.local/share}
apps_dir="$data_home/applications"
icon_dir="$data_home/icons/hicolor/scalable/apps"
mkdir -p "$apps_dir" "$icon_dir"

# Exec values are quoted, with the characters the desktop entry format reserves escaped.
exec_path="$here/scripts/run.sh"
escaped=$(printf '%s' "$exec_path" | sed -e 's/\\/\\\\\\\\/g' -e 's/"/\\\\"/g' -e 's/`/\\\\`/g' -e 's/\$/\\\\$/g')
install -m 0644 "$here/packaging/corvella.svg" "$icon_dir/$bundle_id.svg"
entry=$(<"$here/packaging/corvella.desktop.in")
# Quoted replacements: no character of the path is taken as a pattern or a back-reference.
entry=${entry//@EXEC@/"\"$escaped\""}
entry=${entry//@ICON@/"$bundle_id"}
entry=${entry//@WMCLASS@/corvella}
tmp=$(mktemp "$apps_dir/.corvella.XXXXXX")
printf '%s\n' "$entry" >"$tmp"
chmod 0644 "$tmp"
mv -f "$tmp" "$apps_dir/$bundle_id.desktop"
if command -v update-desktop-database >/dev/null 2>&1; then
    update-desktop-database -q "$apps_dir" 2>/dev/null || true
fi
# The app opens its own links (corvella://...), handed to the running app when one is open.
if command -v xdg-mime >/dev/null 2>&1; then
    xdg-mime default "$bundle_id.desktop" x-scheme-handler/corvella 2>/dev/null || true
fi
