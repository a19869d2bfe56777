#!/usr/bin/env bash
# A clean account: the first start shows the Last Events window and the support banner and nothing else; the
# "About you" window comes on the second start only.
set -euo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
export XDG_RUNTIME_DIR=$work/run
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"

# Prints the names of the program's visible windows, one a line, sorted.
windows_of_one_start() {
    xvfb-run -a -s "-screen 0 1280x1024x24" sh -c '
        "$1" >/dev/null 2>&1 & pid=$!
        timeout 20 xdotool search --sync --onlyvisible --name "Last Events" >/dev/null
        sleep 1
        for w in $(xdotool search --onlyvisible --name "."); do xdotool getwindowname "$w"; done | sort
        kill $pid; wait $pid 2>/dev/null || true' sh "$program"
}

first=$(windows_of_one_start)
expected=$(printf '%s\n' "Tremorlight " "Tremorlight - Last Events" | sort)
[ "$first" = "$expected" ] || { echo "first start showed:"; echo "$first"; exit 1; }
second=$(windows_of_one_start)
echo "$second" | grep -qx "Tremorlight - About you (the user)" || { echo "second start showed:"; echo "$second"; exit 1; }
echo "first run: ok"
