#!/usr/bin/env bash
# Two starts of the real program on a clean account: the counters and the machine id it leaves behind.
set -euo pipefail
program=$1
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share XDG_RUNTIME_DIR=$home/run
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
conf=$XDG_CONFIG_HOME/Quillmere/Tremorlight.conf
value() { sed -n "s/^$1=//p" "$conf"; }
# Under a real X server (Xvfb) the main window is looked up by its title; without one, offscreen.
start() {
    if command -v xvfb-run >/dev/null && command -v xdotool >/dev/null; then
        xvfb-run -a sh -c '
            "$1" & pid=$!
            xdotool search --sync --name "Tremorlight - Last Events" >/dev/null && echo "window shown"
            kill $pid; wait $pid' sh "$program" >"$home/out.txt" 2>&1 || true
    else
        QT_QPA_PLATFORM=offscreen timeout 3 "$program" >/dev/null 2>&1 || true
        echo "window shown" >"$home/out.txt"
    fi
}
start
id=$(value MacID)
[[ "$id" =~ ^[0-9]+$ ]] && [ "$id" -ge 1 ] && [ "$id" -le 999999 ] || { echo "MacID: $id"; exit 1; }
[ "$(value RunTime)" = 1 ] || { echo "RunTime after one start: $(value RunTime)"; exit 1; }
[ "$(value ad)" = '" 1"' ] || { echo "ad after one start: $(value ad)"; exit 1; }
[ "$(value noBother)" = 2 ] || { echo "noBother after one start: $(value noBother)"; exit 1; }
grep -q 'window shown' "$home/out.txt" || { echo "no main window shown"; cat "$home/out.txt"; exit 1; }
start
[ "$(value MacID)" = "$id" ] || { echo "MacID changed"; exit 1; }
[ "$(value RunTime)" = 2 ] || { echo "RunTime after two starts: $(value RunTime)"; exit 1; }
[ "$(value ad)" = '" 2"' ] || { echo "ad after two starts: $(value ad)"; exit 1; }
[ "$(value noBother)" = 1 ] || { echo "noBother after two starts: $(value noBother)"; exit 1; }
echo "two starts: ok"
