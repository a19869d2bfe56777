#!/usr/bin/env bash
# The real program on a feed whose second row is an M 6.3 near home: over three refreshes exactly one alert
# window and one desktop notification (on a bus and a notification service of the check's own), and none
# after a restart.
source "$(dirname "$0")/lib.sh"
program=$1
recorder=$2
command -v dbus-daemon >/dev/null || fail "no dbus-daemon (scripts/deps.sh test installs dbus)"

# A small event newest, the strong one second; both after the program's start.
python3 - "$work/pages/la.html" <<'PY'
import datetime, sys
now = datetime.datetime.now()
def row(mag, when, place, ident):
    return (' %s  <a href="/recenteqs/Quakes/%s.html">%s %s 34.05N 118.25W   10.0</a> %s\n'
            % (mag, ident, when.strftime('%Y/%m/%d'), when.strftime('%H:%M:%S'), place))
with open(sys.argv[1], 'w') as f:
    f.write('<html><body><pre>\n')
    f.write(row('1.9', now + datetime.timedelta(minutes=2), '3 km N of Pasadena, CA', 'ci9'))
    f.write(row('6.3', now + datetime.timedelta(minutes=1), '5 km NNW of Cobb, CA', 'ci1'))
    f.write('</pre></body></html>\n')
PY
start_server "/recenteqs/Maps/Los_Angeles.html la.html"
printf '[General]\nArea=Los Angeles\nRunTime=4\nad=" 4"\nAlert=4\nHomeLatitude=34.0\nHomeLongitude=-118.3\nAlertWithinKm=500\n' > "$settings"

bus_pid=""
recorder_pid=""
trap 'kill $recorder_pid $bus_pid 2>/dev/null; e2e_cleanup' EXIT
start_notification_service "$recorder"

page_fetches() { count_of "^/recenteqs/Maps/Los_Angeles.html$" "$work/requests.log"; }

# refreshes_in_x PROGRAM N: starts the program, presses R N times (each after the last refresh is over),
# closes the alert window after each refresh that raised it, and counts the alert windows it saw.
refreshes_in_x() {
    local program=$1 n=$2 pid win
    start_program "$program" || return
    local alerts=0
    for i in $(seq "$n"); do
        local before
        before=$(page_fetches)
        timeout 10 xdotool windowfocus --sync "$win" || true
        xdotool key --window "$win" r
        wait_until 30 eval '[ "$(page_fetches)" -gt "$before" ]' || echo "refresh $i did not fetch the page"
        # The alert comes right after the page is read.
        if wait_until 5 has_window "^ Quake Alert\$"; then
            alerts=$((alerts + 1))
            for a in $(xdotool search --name "^ Quake Alert\$"); do xdotool windowclose "$a" 2>/dev/null || true; done
            wait_until 10 eval '! has_window "^ Quake Alert\$"' || echo "the alert window did not close"
        fi
    done
    echo "alert windows: $alerts"
    stop_program "$pid"
}

in_x 150 refreshes_in_x "$program" 3 > "$work/out.txt" 2>&1 || true
grep -q "alert windows: 1$" "$work/out.txt" || fail "three refreshes should raise exactly one alert window (notifications: $(cat "$work/notifications.txt" 2>/dev/null))"
wait_until 10 test -s "$work/notifications.txt" || fail "no notification"
[ "$(wc -l < "$work/notifications.txt")" -eq 1 ] || fail "three refreshes should send exactly one notification"
grep -q $'^M 6.3 \xe2\x80\x94 5 km NNW of Cobb, CA\t2\t' "$work/notifications.txt" || fail "the notification: $(cat "$work/notifications.txt")"

# A restart: the same feed, the same event, no alert.
in_x 100 refreshes_in_x "$program" 1 > "$work/out.txt" 2>&1 || true
grep -q "alert windows: 0$" "$work/out.txt" || fail "the event alerted again after a restart"
[ "$(wc -l < "$work/notifications.txt")" -eq 1 ] || fail "a notification came again after a restart"
echo "one alert, once: ok"
