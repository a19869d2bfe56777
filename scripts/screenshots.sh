#!/usr/bin/env bash
# The pictures of the README and the help document, taken under a virtual X server: the Last Events window after
# one refresh of a fixture page served on loopback, the alert window and the desktop notification that refresh
# raised (sent over a session bus of the program's own, drawn from what the service recorded), the tray menu, the
# Settings dialog and its Alerts part, the hit map, the three compact displays, the About window, the support
# banner, the "About you" window and the Local Area Graph.
# The pictures are taken twice: in scale1/ on a 1366×768 screen, in scale2/ on a 1920×1080 screen with
# QT_SCALE_FACTOR=2 (the windows' pixels doubled).
# Usage: scripts/screenshots.sh [build folder, default build] [output folder, default docs/screenshots]
#        Set DARK=1 for a dark desktop palette in the main pictures, ZOOM=1 for magnified copies of the
#        compact displays (both for looking, not for the README).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
out=${2:-$root/docs/screenshots}
[ -f "$build/build.ninja" ] || cmake -S "$root" -B "$build" -G Ninja -DTREMORLIGHT_BUILD_TESTS=ON >/dev/null
cmake --build "$build" --target screenshot_windows compact_shots tremorlight-info-shots
mkdir -p "$out"
out=$(cd "$out" && pwd)

# A home of its own, so nothing of the user's settings is read or written.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share XDG_RUNTIME_DIR=$home/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
export LC_ALL=C.UTF-8
# The pictures come from the virtual X server, whatever platform the caller's environment names.
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY

# Each program has two minutes; one that hangs stops the script instead of holding it.
# The server does not reset when its last client leaves, so the stop request at the end is never lost.
shoot() { timeout -k 5 120 xvfb-run -a -s "-screen 0 $screen -noreset" "$@"; }
for run in "1 1366x768x24" "2 1920x1080x24"; do
    read -r scale screen <<<"$run"
    dir=$out/scale$scale
    mkdir -p "$dir"
    export QT_SCALE_FACTOR=$scale
    shoot "$build/tests/gui/main/screenshot_windows" "$root/tests/gui/main/data/los-angeles.html" "$dir" \
        ${DARK:+dark}
    shoot "$build/tools/compact-shots/compact_shots" "$dir" ${ZOOM:+zoom}
    shoot "$build/tools/info-shots/tremorlight-info-shots" "$dir"
done
# Fewer colours, much smaller files; the pictures look the same (scripts/deps.sh test installs pngquant).
if command -v pngquant >/dev/null; then
    pngquant --force --skip-if-larger --quality 80-98 --ext .png "$out"/scale*/*.png || true
fi
