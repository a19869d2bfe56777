#!/usr/bin/env bash
# Starts of the real program on a clean account under a private X server: the counters and the machine id it
# leaves behind, and one running copy per user (a later start raises that copy and ends; the socket left by a
# killed copy does not stop the next start); then starts on absurd numbers and on a file that cannot be read.
set -euo pipefail
program=$1
for tool in Xvfb xdotool xwininfo timeout flock; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/deps.sh installs it)"; exit 1; }
done
home=$(mktemp -d)
xvfb=""
cleanup() {
    # Only the copies still running (a pid that has ended may belong to someone else by now).
    for p in $(jobs -pr); do [ "$p" = "$xvfb" ] || kill -9 "$p" 2>/dev/null || true; done
    # The X server is asked to end, so that it removes its lock and socket before the next run takes them.
    if [ -n "$xvfb" ] && jobs -pr | grep -qx "$xvfb"; then
        kill "$xvfb" 2>/dev/null || true
        for _ in $(seq 50); do jobs -pr | grep -qx "$xvfb" || break; sleep 0.1; done
        jobs -pr | grep -qx "$xvfb" && kill -9 "$xvfb" 2>/dev/null
    fi
    rm -rf "$home"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    cat "$home/out.txt" 2>/dev/null || true
    [ -s "$home/xvfb.log" ] && { echo "X server (display ${DISPLAY:-none}):"; cat "$home/xvfb.log"; }
    exit 1
}

# The instance socket lives in this run's own runtime folder, so parallel runs never meet.
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share XDG_RUNTIME_DIR=$home/run
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
mkdir -p "$XDG_CONFIG_HOME/Quillmere"
# No outside host: every server is a closed port on loopback.
{
    echo "[Servers]"
    for key in pasadena usgs_wr pnsn aeic utah ceri lcsn neic prsn emsc vendor maps encyclopedia websearch; do
        echo "$key=http://127.0.0.1:9"
    done
    echo "transfer_timeout=2"
    echo "emsc_push=ws://127.0.0.1:9/standing_order/websocket"
} >"$XDG_CONFIG_HOME/Quillmere/Tremorlight-servers.conf"
conf=$XDG_CONFIG_HOME/Quillmere/Tremorlight.conf
main_title="Tremorlight - Last Events"
banner_title="Tremorlight "
socket=$XDG_RUNTIME_DIR/tremorlight.instance
value() { sed -n "s/^$1=//p" "$conf"; }

# within SECONDS COMMAND...: true as soon as the command succeeds, false when the time is up.
within() {
    local tries=$(($1 * 10))
    shift
    for _ in $(seq "$tries"); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# A private X server on a display number this run holds a lock on until its server has ended, so parallel
# runs never take the same number nor one whose server is still shutting down (xvfb-run -a can do both).
locks=${TMPDIR:-/tmp}/tremorlight-xvfb-locks
mkdir -p "$locks"
display=""
for n in $(seq 400 999); do
    exec 9>"$locks/$n"
    if flock -n 9; then display=$n; break; fi
    exec 9>&-
done
[ -n "$display" ] || fail "no free display number"
Xvfb ":$display" -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$home/display" 2>"$home/xvfb.log" &
xvfb=$!
within 20 test -s "$home/display" || fail "Xvfb did not start on :$display"
export DISPLAY=:$display

shown() { xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
# Which of the two titles is higher in the stacking order (xwininfo lists the top first).
above() {
    xwininfo -root -children | awk -v a="\"$1\":" -v b="\"$2\":" '
        index($0, a) { print "yes"; exit } index($0, b) { print "no"; exit }' | grep -q yes
}
running() { kill -0 "$1" 2>/dev/null; }
one_main_window() { [ "$(xdotool search --name "^$main_title\$" 2>/dev/null | wc -l)" = 1 ]; }
# stop PID: asks the only running copy to end, then makes sure it did and its window is gone.
stop() {
    kill "$1" 2>/dev/null || true
    within 10 eval "! running $1" || kill -9 "$1" 2>/dev/null || true
    { wait "$1"; } 2>/dev/null || true
    within 10 eval "! shown '$main_title'" || fail "the window of a copy that ended stayed"
}
# start: a copy in the background, its pid in $pid, once its main window is on the screen.
start() {
    "$program" >>"$home/out.txt" 2>&1 &
    pid=$!
    within 20 shown "$main_title" || fail "no main window shown"
}

start
stop "$pid"
id=$(value MacID)
[[ "$id" =~ ^[0-9]+$ ]] && [ "$id" -ge 1 ] && [ "$id" -le 999999 ] || fail "MacID: $id"
[ "$(value RunTime)" = 1 ] || fail "RunTime after one start: $(value RunTime)"
[ "$(value ad)" = '" 1"' ] || fail "ad after one start: $(value ad)"
[ "$(value noBother)" = 2 ] || fail "noBother after one start: $(value noBother)"
start
stop "$pid"
[ "$(value MacID)" = "$id" ] || fail "MacID changed"
[ "$(value RunTime)" = 2 ] || fail "RunTime after two starts: $(value RunTime)"
[ "$(value ad)" = '" 2"' ] || fail "ad after two starts: $(value ad)"
[ "$(value noBother)" = 1 ] || fail "noBother after two starts: $(value noBother)"

# A later start while a copy runs: it ends at once, touches no file, and the running copy comes to the front
# (above its own support banner, which opened after it).
start
first=$pid
within 20 shown "$banner_title" || fail "no support banner"
within 10 above "$banner_title" "$main_title" || fail "the banner did not open above the main window"
set +e
timeout 20 "$program" >>"$home/out.txt" 2>&1
rc=$?
set -e
[ $rc -eq 0 ] || fail "a start while a copy runs ended with $rc (124: it kept running)"
[ "$(value RunTime)" = 3 ] || fail "RunTime after a start that found a running copy: $(value RunTime)"
running "$first" || fail "the running copy ended"
within 10 above "$main_title" "$banner_title" || fail "the running copy was not raised"
within 10 one_main_window || fail "more than one main window"

# A copy that was killed leaves its socket behind; the next start still runs.
kill -9 "$first"
{ wait "$first"; } 2>/dev/null || true
within 10 eval "! shown '$main_title'" || fail "the window of the killed copy stayed"
[ -S "$socket" ] || fail "no socket left by the killed copy at $socket"
start
running "$pid" || fail "the start after a killed copy ended"
[ "$(value RunTime)" = 4 ] || fail "RunTime after the start that followed a killed copy: $(value RunTime)"
stop "$pid"

# Starts at the same moment: one of them runs, the others end.
together=()
for _ in 1 2 3 4; do
    "$program" >>"$home/out.txt" 2>&1 &
    together+=($!)
done
alive() {
    local n=0
    for p in "${together[@]}"; do running "$p" && n=$((n + 1)); done
    [ "$n" = "$1" ]
}
within 20 shown "$main_title" || fail "no main window after starts at the same moment"
within 20 alive 1 || fail "starts at the same moment left more than one copy running"
within 10 one_main_window || fail "more than one main window"
[ "$(value RunTime)" = 5 ] || fail "RunTime after starts at the same moment: $(value RunTime)"
for p in "${together[@]}"; do running "$p" && stop "$p"; done
# Absurd numbers in the settings file: the counters start again, nothing overflows.
printf '[General]\nMacID=%s\nRunTime=1e308\nad=-1e308\nlongTop=1e308\n' "$id" >"$conf"
start
stop "$pid"
[ "$(value RunTime)" = 1 ] || fail "RunTime after RunTime=1e308: $(value RunTime)"
[ "$(value ad)" = '" 1"' ] || fail "ad after ad=-1e308: $(value ad)"

# A settings file that cannot be read is kept aside, a fresh one is started, and that is said once.
printf '[General\nMacID=%s\nRunTime=7\n' "$id" >"$conf"
cp "$conf" "$home/unreadable"
: >"$home/out.txt"
start
stop "$pid"
said="tremorlight: Settings file unreadable: kept as Tremorlight.conf.broken, starting fresh"
cmp -s "$conf.broken" "$home/unreadable" || fail "the unreadable file was not kept"
[ "$(grep -cxF "$said" "$home/out.txt")" = 1 ] || fail "not said once"
[ "$(value RunTime)" = 1 ] || fail "RunTime after a fresh start: $(value RunTime)"
: >"$home/out.txt"
start
stop "$pid"
[ "$(value RunTime)" = 2 ] || fail "RunTime after the fresh file's second start: $(value RunTime)"
! grep -qF "Settings file unreadable" "$home/out.txt" || fail "said again on a good file"
echo "two starts: ok"
