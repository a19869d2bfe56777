#!/usr/bin/env bash
# The real program against a loopback fixture server: pick "Los Angeles", press R in the Last Events window,
# and check the caption, the alert window, the files it leaves and the requests the server saw.
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
server_pid=""
cleanup() { [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
fail() { echo "FAIL: $*"; [ -f "$work/requests.log" ] && { echo "requests:"; cat "$work/requests.log"; }; exit 1; }

export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
export XDG_RUNTIME_DIR=$work/run XDG_DOCUMENTS_DIR=$work/home/Documents
mkdir -p "$HOME" "$work/pages" && mkdir -m 700 "$XDG_RUNTIME_DIR"

# The newest event is one minute after the program's start, so it qualifies for the alert.
python3 - "$work/pages/la.html" <<'PY'
import datetime, sys
t = datetime.datetime.now() + datetime.timedelta(minutes=1)
older = t - datetime.timedelta(hours=3)
def row(mag, when, place, ident):
    return (' %s  <a href="/recenteqs/Quakes/%s.html">%s %s 34.05N 118.25W   10.0</a> %s\n'
            % (mag, ident, when.strftime('%Y/%m/%d'), when.strftime('%H:%M:%S'), place))
with open(sys.argv[1], 'w') as f:
    f.write('<html><body><pre>\n')
    f.write(row('4.0', t, '5 km NNW of Cobb, CA', 'ci1'))
    f.write(row('2.1', older, '10 km S of Avalon, CA', 'ci2'))
    f.write('</pre></body></html>\n')
PY
echo "/recenteqs/Maps/Los_Angeles.html la.html" > "$work/routes.txt"
python3 "$here/fixture_server.py" "$work/pages" "$work/routes.txt" "$work/requests.log" > "$work/port.txt" &
server_pid=$!
for _ in $(seq 50); do [ -s "$work/port.txt" ] && break; sleep 0.1; done
port=$(head -1 "$work/port.txt")
[ -n "$port" ] || fail "the fixture server did not start"
base=http://127.0.0.1:$port

mkdir -p "$XDG_CONFIG_HOME/Quillmere"
{
    echo "[Servers]"
    for key in pasadena usgs_wr pnsn aeic utah ceri lcsn neic prsn emsc vendor maps encyclopedia websearch; do
        echo "$key=$base"
    done
    echo "transfer_timeout=5"
} > "$XDG_CONFIG_HOME/Quillmere/Tremorlight-servers.conf"
printf '[General]\nArea=Los Angeles\nRunTime=4\nad=" 4"\nEnableLog=1\n' > "$XDG_CONFIG_HOME/Quillmere/Tremorlight.conf"

xvfb-run -a -s "-screen 0 1280x1024x24" sh -c '
    "$1" & pid=$!
    win=$(xdotool search --sync --name "^Tremorlight - Last Events$" | head -1)
    sleep 1
    xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"
    xdotool key --window "$win" r
    for i in $(seq 100); do
        xdotool search --name "^4.0 - Tremorlight - Last Events$" >/dev/null 2>&1 && break
        sleep 0.1
    done
    xdotool search --name "^4.0 - Tremorlight - Last Events$" >/dev/null 2>&1 && echo "caption ok"
    xdotool search --name "^ Quake Alert$" >/dev/null 2>&1 && echo "alert ok"
    sleep 0.5
    kill $pid; wait $pid 2>/dev/null' sh "$program" > "$work/out.txt" 2>&1 || true

grep -q "caption ok" "$work/out.txt" || fail "the caption did not become \"4.0 - Tremorlight - Last Events\""
grep -q "alert ok" "$work/out.txt" || fail "no \" Quake Alert\" window"
macid=$(sed -n 's/^MacID=//p' "$XDG_CONFIG_HOME/Quillmere/Tremorlight.conf")
grep -q "cmd=setonline&macid=$macid&AppVersion=328" "$work/requests.log" || fail "no setonline request"
grep -q "^/recenteqs/Maps/Los_Angeles.html$" "$work/requests.log" || fail "the zone's page was not fetched"
history=$XDG_DOCUMENTS_DIR/Tremorlight/history.dat
[ -f "$history" ] || history=$HOME/Documents/Tremorlight/history.dat
[ -f "$history" ] || fail "no history.dat"
[ "$(wc -l < "$history")" -eq 2 ] || fail "history.dat should hold the page's two rows"
grep -q $'\r$' "$history" || fail "history lines end in CR LF"
log=$(dirname "$history")/quakes.log
[ -f "$log" ] || fail "no quakes.log while logging is on"
echo "refresh and alert: ok"
