# Shared steps of the end-to-end checks: a clean account in a temporary folder, the fixture server, the
# servers file pointing every host at it, and a run of the real program under Xvfb that presses R.
set -euo pipefail
e2e_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d)
server_pid=""
e2e_cleanup() { [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null; rm -rf "$work"; }
trap e2e_cleanup EXIT
fail() { echo "FAIL: $*"; cat "$work/out.txt"; [ -f "$work/requests.log" ] && { echo "requests:"; cat "$work/requests.log"; }; exit 1; }

export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
export XDG_RUNTIME_DIR=$work/run
mkdir -p "$HOME/Documents" "$work/pages" "$XDG_CONFIG_HOME/Quillmere" && mkdir -m 700 "$XDG_RUNTIME_DIR"
settings=$XDG_CONFIG_HOME/Quillmere/Tremorlight.conf
data_folder=$HOME/Documents/Tremorlight
hitmap=$XDG_DATA_HOME/Quillmere/Tremorlight/hitmap.dat

# start_server "PATH FILE" ...: serves the files of $work/pages at those paths.
start_server() {
    printf '%s\n' "$@" > "$work/routes.txt"
    python3 "$e2e_here/fixture_server.py" "$work/pages" "$work/routes.txt" "$work/requests.log" > "$work/port.txt" &
    server_pid=$!
    for _ in $(seq 50); do [ -s "$work/port.txt" ] && break; sleep 0.1; done
    port=$(head -1 "$work/port.txt")
    [ -n "$port" ] || fail "the fixture server did not start"
    base=http://127.0.0.1:$port
    {
        echo "[Servers]"
        for key in pasadena usgs_wr pnsn aeic utah ceri lcsn neic prsn emsc vendor maps encyclopedia websearch; do
            echo "$key=$base"
        done
        echo "transfer_timeout=5"
    } > "$XDG_CONFIG_HOME/Quillmere/Tremorlight-servers.conf"
}

# press_r PROGRAM CAPTION SECONDS: starts the program, presses R in the Last Events window, waits for the
# caption, looks for the alert window, then keeps it running SECONDS more (for the timer's later work).
press_r() {
    xvfb-run -a -s "-screen 0 1280x1024x24" sh -c '
        "$1" & pid=$!
        win=$(xdotool search --sync --name "^Tremorlight - Last Events$" | head -1)
        sleep 1
        xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"
        xdotool key --window "$win" r
        for i in $(seq 100); do
            xdotool search --name "^$2\$" >/dev/null 2>&1 && break
            sleep 0.1
        done
        xdotool search --name "^$2\$" >/dev/null 2>&1 && echo "caption ok"
        xdotool search --name "^ Quake Alert\$" >/dev/null 2>&1 && echo "alert ok"
        xdotool getwindowname "$win"
        sleep "$3"
        kill $pid; wait $pid 2>/dev/null' sh "$1" "$2" "$3" > "$work/out.txt" 2>&1 || true
}
