#!/usr/bin/env bash
# on_x_screen.sh WIDTHxHEIGHT PROGRAM [ARG...]: runs a window test on a private virtual X server with a screen
# of that size (the size the windows must fit). The server picks a free display itself, so runs side by side
# never meet; it is stopped when the program ends, and the program has at most four minutes.
set -euo pipefail
size=$1
shift
command -v Xvfb >/dev/null || { echo "FAIL: Xvfb is missing (scripts/deps.sh test installs it)"; exit 1; }
work=$(mktemp -d)
xvfb=""
cleanup() {
    if [ -n "$xvfb" ]; then
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
xvfb=$!
exec 3>&-
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.1
done
if [ ! -s "$work/display" ]; then
    echo "FAIL: the X server did not start"
    cat "$work/xvfb.log"
    exit 1
fi
export DISPLAY=:$(head -1 "$work/display")
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
export XDG_RUNTIME_DIR=$work/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
timeout -k 5 240 "$@"
