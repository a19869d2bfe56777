#!/usr/bin/env bash
# The real program under Xvfb with `vendor` pointed at a real tremorlight-community: the tenth start's first
# refresh registers the installation and reports it on line, so the service then counts 1 on line of 1
# registered, under the program's own machine id, and the main window shows "Users Online: 1/1" (read over the
# accessibility bus, as a screen reader would).
# Usage: community_server.sh PROGRAM COMMUNITY-SERVER
source "$(dirname "$0")/lib.sh"
program=$1
community=$2
for tool in dbus-run-session gdbus /usr/libexec/at-spi-bus-launcher; do
    command -v "$tool" >/dev/null || fail "missing $tool (scripts/deps.sh test installs it)"
done
export accessible_names=$e2e_here/accessible_names.py

python3 - "$work/pages/la.html" <<'PY'
import datetime, sys
t = datetime.datetime.now() + datetime.timedelta(minutes=1)
with open(sys.argv[1], 'w') as f:
    f.write('<html><body><pre>\n')
    f.write(' 4.0  <a href="/recenteqs/Quakes/ci1.html">%s %s 34.05N 118.25W   10.0</a> 5 km NNW of Cobb, CA\n'
            % (t.strftime('%Y/%m/%d'), t.strftime('%H:%M:%S')))
    f.write('</pre></body></html>\n')
PY
start_server "/recenteqs/Maps/Los_Angeles.html la.html"

# The check below asks every tenth of a second: no rate limits here (their own tests are in tests/server).
"$community" --listen 127.0.0.1:0 --database "sqlite:$work/community.sqlite" --address-rate 0 --machine-rate 0 \
    >"$work/community.txt" 2>&1 &
community_pid=$!
trap 'kill "$community_pid" 2>/dev/null; e2e_cleanup' EXIT
wait_until 20 grep -q "listening on" "$work/community.txt" || fail "the community service did not start"
cport=$(grep -o 'listening on 127.0.0.1:[0-9]*' "$work/community.txt" | grep -o '[0-9]*$')
sed -i "s#^vendor=.*#vendor=http://127.0.0.1:$cport#" "$XDG_CONFIG_HOME/Quillmere/Tremorlight-servers.conf"
# The ninth start was the last: this one is the tenth, which registers.
printf '[General]\nArea=Los Angeles\nRunTime=9\nad=" 4"\n' > "$settings"

ask() { python3 -c 'import sys, urllib.request; print(urllib.request.urlopen(sys.argv[1], timeout=5).read().decode())' \
    "http://127.0.0.1:$cport/cgi-bin/tremorlight/control.pl?$1" 2>/dev/null || echo "no answer"; }
export cport
counted() { [ "$(ask 'cmd=whoson&macid=1&AppVersion=328')" = "ok|1|1" ]; }
# The users-on-line line is hidden until U is pressed; F asks for the count again, and only a line that
# changes after it was shown reaches the accessibility bus.
shown() { python3 "$accessible_names" "$A11Y_ADDRESS" > "$work/names.txt" && grep -qx "Users Online: 1/1" "$work/names.txt"; }
counted_and_shown() { counted && shown; }
# a11y_address: asks the session bus for the accessibility bus's address (the first call starts that bus) and
# sets A11Y_ADDRESS; false while there is none.
a11y_address() {
    A11Y_ADDRESS=$(gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
        --method org.a11y.Bus.GetAddress 2>/dev/null | sed -n 's/^(.\(.*\).,)$/\1/p')
    [ -n "$A11Y_ADDRESS" ]
}
# press_r_in_x on a session bus of its own, whose accessibility bus the program then serves.
accessible_press_r_in_x() {
    dbus-run-session -- bash -c "$(declare -f)"$'\n''
        wait_until 5 a11y_address || echo "no accessibility bus within 5 s"
        export A11Y_ADDRESS QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
        press_r_in_x "$@"' bash "$@"
}
KEYS_AFTER_R="u f" in_x 100 accessible_press_r_in_x "$program" "4.0 - Tremorlight - Last Events" counted_and_shown \
    > "$work/out.txt" 2>&1 || true

grep -q "caption ok" "$work/out.txt" || fail "the caption did not become \"4.0 - Tremorlight - Last Events\""
grep -qx "Users Online: 1/1" "$work/names.txt" 2>/dev/null \
    || fail "the main window does not show \"Users Online: 1/1\": $(tr '\n' '|' < "$work/names.txt" 2>/dev/null)"
answer=$(ask 'cmd=whoson&macid=1&AppVersion=328')
[ "$answer" = "ok|1|1" ] || fail "whoson answers \"$answer\", not ok|1|1"
macid=$(sed -n 's/^MacID=//p' "$settings")
[ -n "$macid" ] || fail "no MacID in the settings"
# The machine the service counts is the program's own: its id is registered, so add is not counted twice.
[ "$(ask "cmd=add&macid=$macid")" = ok ] && [ "$(ask 'cmd=whoson&macid=1&AppVersion=328')" = "ok|1|1" ] \
    || fail "the registered machine is not $macid"
echo "program and community service: ok"
