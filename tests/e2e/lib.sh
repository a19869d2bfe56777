# Shared steps of the end-to-end checks: a clean account in a temporary folder, the fixture server, the
# servers file pointing every host at it, and a run of the real program under Xvfb that presses R.
# Every wait has a limit, so a window that never comes fails the check instead of hanging it.
set -euo pipefail
e2e_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# The tools are part of the test set (scripts/deps.sh test installs them): without them the check fails.
missing=()
for tool in xvfb-run Xvfb xauth xdotool python3 timeout; do
    found=$(command -v "$tool" || true)
    [ -n "$found" ] && [ -x "$found" ] || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "FAIL: missing ${missing[*]} (scripts/deps.sh test installs them)"
    exit 1
fi

work=$(mktemp -d)
export work
server_pid=""
e2e_cleanup() { [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null; rm -rf "$work"; }
trap e2e_cleanup EXIT
fail() {
    echo "FAIL: $*"
    [ -f "$work/out.txt" ] && cat "$work/out.txt"
    [ -f "$work/requests.log" ] && { echo "requests:"; cat "$work/requests.log"; }
    exit 1
}

export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
export XDG_RUNTIME_DIR=$work/run
mkdir -p "$HOME/Documents" "$work/pages" "$XDG_CONFIG_HOME/Quillmere" && mkdir -m 700 "$XDG_RUNTIME_DIR"
export settings=$XDG_CONFIG_HOME/Quillmere/Tremorlight.conf
export data_folder=$HOME/Documents/Tremorlight
export hitmap=$XDG_DATA_HOME/Quillmere/Tremorlight/hitmap.dat
# The program runs on the virtual X server, whatever platform the caller's environment names.
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY

# wait_until SECONDS COMMAND...: runs COMMAND until it succeeds; false when SECONDS pass first.
wait_until() {
    local limit=$(($1 * 10))
    shift
    for _ in $(seq "$limit"); do
        "$@" && return 0
        sleep 0.1
    done
    "$@"
}

# running PID: the process is there and has not ended (an ended child stays as a zombie until waited for).
running() { [ -e "/proc/$1" ] && ! grep -q '^State:[[:space:]]*Z' "/proc/$1/status" 2>/dev/null; }
# stop_program PID: asks the program to end, and ends it outright when it has not within five seconds.
stop_program() {
    kill "$1" 2>/dev/null || true
    wait_until 5 eval "! running $1" || kill -9 "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

# has_window NAME-PATTERN: a window of that name is on the X server.
has_window() { xdotool search --name "$1" >/dev/null 2>&1; }

# in_x SECONDS COMMAND...: runs COMMAND (a shell function of these scripts too) on a virtual X server of its
# own, for at most SECONDS. The functions go along as text: xvfb-run's shell drops exported ones. The server
# does not reset when its last client leaves: a stop request that comes during such a reset is lost, and the
# server would be left running.
in_x() {
    local limit=$1
    shift
    timeout -k 5 "$limit" xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
        bash -c "$(declare -f)"$'\n''"$@"' bash "$@"
}

# A push address where nothing listens: real-time events stay on the machine.
closed_push=ws://127.0.0.1:9/standing_order/websocket

# start_server "PATH FILE" ...: serves the files of $work/pages at those paths and writes the servers file
# that points every host at it. extra_servers (keys beyond the 2007 hosts) and feed_zones (the [Feeds] zones
# value, "pages" unless given) change that file for a check that needs today's event services.
start_server() {
    printf '%s\n' "$@" > "$work/routes.txt"
    python3 "$e2e_here/fixture_server.py" "$work/pages" "$work/routes.txt" "$work/requests.log" > "$work/port.txt" &
    server_pid=$!
    wait_until 20 test -s "$work/port.txt" || fail "the fixture server did not start"
    port=$(head -1 "$work/port.txt")
    base=http://127.0.0.1:$port
    {
        echo "[Servers]"
        for key in pasadena usgs_wr pnsn aeic utah ceri lcsn neic prsn emsc vendor maps encyclopedia websearch \
                   ${extra_servers:-}; do
            echo "$key=$base"
        done
        echo "transfer_timeout=5"
        # The real-time events: a push server of the check's own (push_address), else a closed port.
        echo "emsc_push=${push_address:-$closed_push}"
        # The fixture server serves the 2007 pages, unless the check says otherwise.
        echo "[Feeds]"
        echo "zones=${feed_zones:-pages}"
    } > "$XDG_CONFIG_HOME/Quillmere/Tremorlight-servers.conf"
}

# start_program PROGRAM: starts the program in the background and waits (at most 30 s) for its Last Events
# window; sets pid and win (the caller declares them local). Without the window it says so, stops the program
# and is false.
start_program() {
    "$1" &
    pid=$!
    win=$(timeout 30 xdotool search --sync --onlyvisible --name "^Tremorlight - Last Events$" | head -1) || true
    [ -n "$win" ] && return 0
    echo "no Last Events window within 30 s"
    stop_program "$pid"
    return 1
}

# press_r PROGRAM CAPTION DONE: starts the program, presses R in the Last Events window, waits for the
# caption, looks for the alert window, then waits (at most 30 s) until the shell function DONE is true, for
# the work the program does after the refresh.
press_r_in_x() {
    local program=$1 caption=$2 done=$3 pid win
    start_program "$program" || return
    timeout 10 xdotool windowfocus --sync "$win" || echo "the window did not take the focus"
    xdotool key --window "$win" r
    wait_until 30 has_window "^$caption\$" && echo "caption ok"
    wait_until 10 has_window "^ Quake Alert\$" && echo "alert ok"
    # Keys after the refresh (KEYS_AFTER_R, e.g. "a": auto refresh on).
    [ -n "${KEYS_AFTER_R:-}" ] && xdotool windowfocus --sync "$win" && xdotool key --window "$win" $KEYS_AFTER_R
    xdotool getwindowname "$win"
    wait_until 30 "$done" || echo "still not done after 30 s: $done"
    stop_program "$pid"
}
press_r() {
    in_x 100 press_r_in_x "$@" > "$work/out.txt" 2>&1 || true
}

# lines_of FILE: its number of lines, 0 when it is missing.
lines_of() { if [ -f "$1" ]; then wc -l < "$1"; else echo 0; fi; }
# count_of PATTERN FILE: the number of its lines that match PATTERN, 0 when it is missing.
count_of() {
    local n
    n=$(grep -c -- "$1" "$2" 2>/dev/null) || true
    echo "${n:-0}"
}

# start_notification_service RECORDER: a session bus of the check's own (no service files, nothing of the
# machine on it) with the recording notification service on it; sets bus_pid and recorder_pid (the caller's
# trap ends them) and DBUS_SESSION_BUS_ADDRESS. What the service receives goes to $work/notifications.txt.
start_notification_service() {
    cat > "$work/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=$work/bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
    dbus-daemon --config-file="$work/bus.conf" --nofork --nopidfile 2> "$work/bus.txt" &
    bus_pid=$!
    wait_until 10 test -S "$work/bus" || fail "the session bus did not start"
    export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/bus
    "$1" "$work/notifications.txt" > "$work/recorder.txt" &
    recorder_pid=$!
    wait_until 10 grep -q ready "$work/recorder.txt" || fail "the notification service did not start"
}
