#!/bin/sh
# Grabs the Last Events window (after one refresh of a fixture page) and the Settings dialog as PNG files.
# Usage: scripts/screenshot-main.sh [build folder] [output folder] [dark]
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$here/build"}
out=${2:-"$here/docs/screenshots"}
tool="$build/tests/windows/screenshot_windows"
[ -x "$tool" ] || { echo "build first: $tool is missing" >&2; exit 1; }
mkdir -p "$out"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
# A home of its own, so nothing of the user's settings is read or written.
HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
    xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$tool" "$here/tests/windows/data/los-angeles-rows.txt" "$out" ${3:-}
ls -l "$out"/last-events.png "$out"/settings.png
