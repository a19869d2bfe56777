#!/usr/bin/env bash
# A clean account: the first start shows the Last Events window and the support banner and nothing else; the
# "About you" window comes on the second start only.
source "$(dirname "$0")/lib.sh"
program=$1

visible_windows() {
    for w in $(xdotool search --onlyvisible --name "." 2>/dev/null); do xdotool getwindowname "$w"; done | sort
}
# windows_in_x PROGRAM LAST: starts the program, waits for the window it shows last (a name pattern) and
# prints the names of its visible windows, one a line, sorted. The start shows its windows at once; a list
# that stays the same for a second says that no other follows.
windows_in_x() {
    "$1" >/dev/null 2>&1 & local pid=$!
    timeout 30 xdotool search --sync --onlyvisible --name "$2" >/dev/null || echo "(no \"$2\" within 30 s)"
    local seen="" now
    for _ in $(seq 30); do
        now=$(visible_windows)
        [ "$now" = "$seen" ] && break
        seen=$now
        sleep 1
    done
    echo "$now"
    stop_program "$pid"
}

first=$(in_x 100 windows_in_x "$program" "^Tremorlight \$")
expected=$(printf '%s\n' "Tremorlight " "Tremorlight - Last Events" | sort)
[ "$first" = "$expected" ] || { echo "first start showed:"; echo "$first"; exit 1; }
second=$(in_x 100 windows_in_x "$program" "^Tremorlight - About you \\(the user\\)\$")
grep -qx "Tremorlight - About you (the user)" <<<"$second" || { echo "second start showed:"; echo "$second"; exit 1; }
echo "first run: ok"
