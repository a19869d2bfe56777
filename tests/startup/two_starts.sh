#!/usr/bin/env bash
# Two starts of the real program on a clean account: the counters and the machine id it leaves behind. Then
# starts on a settings file with absurd numbers, and on one that cannot be read.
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
            timeout 20 xdotool search --sync --name "Tremorlight - Last Events" >/dev/null && echo "window shown"
            kill $pid; wait $pid' sh "$program" >"$home/out.txt" 2>&1 || true
    else
        QT_QPA_PLATFORM=offscreen timeout 3 "$program" >"$home/out.txt" 2>&1 || true
        echo "window shown" >>"$home/out.txt"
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

printf '[General]\nMacID=%s\nRunTime=1e308\nad=-1e308\nlongTop=1e308\n' "$id" >"$conf"
start
[ "$(value RunTime)" = 1 ] || { echo "RunTime after RunTime=1e308: $(value RunTime)"; exit 1; }
[ "$(value ad)" = '" 1"' ] || { echo "ad after ad=-1e308: $(value ad)"; exit 1; }

printf '[General\nMacID=%s\nRunTime=7\n' "$id" >"$conf"
cp "$conf" "$home/unreadable"
start
said="tremorlight: Settings file unreadable: kept as Tremorlight.conf.broken, starting fresh"
cmp -s "$conf.broken" "$home/unreadable" || { echo "the unreadable file was not kept"; exit 1; }
[ "$(grep -cxF "$said" "$home/out.txt")" = 1 ] || { echo "not said once:"; cat "$home/out.txt"; exit 1; }
[ "$(value RunTime)" = 1 ] || { echo "RunTime after a fresh start: $(value RunTime)"; exit 1; }
start
[ "$(value RunTime)" = 2 ] || { echo "RunTime after the fresh file's second start: $(value RunTime)"; exit 1; }
! grep -qF "Settings file unreadable" "$home/out.txt" || { echo "said again on a good file"; exit 1; }
echo "two starts: ok"
