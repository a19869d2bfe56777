#!/usr/bin/env bash
# The real program with real-time events on, against a push server and a feed server of the check's own on
# loopback: a pushed event near home shows the alert window and sends the desktop notification at once; an event
# pushed below the threshold and then revised above it alerts once; the next refresh, which lists both, adds
# no alert and one history record each.
source "$(dirname "$0")/lib.sh"
program=$1
recorder=$2
pusher=$3
command -v dbus-daemon >/dev/null || fail "no dbus-daemon (scripts/deps.sh test installs dbus)"
here=$(cd "$(dirname "$0")" && pwd)
export recorded=$here/../data/push/create-western-turkey.json close_window=$here/close_window.py

mkdir -p "$work/outbox"
"$pusher" "$work/outbox" > "$work/push.txt" 2>&1 &
push_pid=$!
wait_until 20 grep -q '^port ' "$work/push.txt" || fail "the push server did not start"
export push_address=ws://127.0.0.1:$(sed -n 's/^port //p' "$work/push.txt")/standing_order/websocket

# feed LISTED...: the event service's page, an old small event and the listed pushed events (id:magnitude).
feed() {
    python3 - "$work/pages/fdsn.txt" "$@" <<'PY'
import datetime, sys
now = datetime.datetime.now(datetime.timezone.utc)
lines = ['#EventID|Time|Latitude|Longitude|Depth/km|Author|Catalog|Contributor|ContributorID|MagType|Magnitude|MagAuthor|EventLocationName']
for arg in sys.argv[2:]:
    ident, mag, offset = arg.split(':')
    when = now + datetime.timedelta(seconds=int(offset))
    lines.append('%s|%s|40.115|28.5381|7.0|AFAD|EMSC-RTS|AFAD|1|ml|%s|AFAD|WESTERN TURKEY'
                 % (ident, when.strftime('%Y-%m-%d %H:%M:%S.0'), mag))
lines.append('e2e_old|%s|38.0|27.0|5.0|AFAD|EMSC-RTS|AFAD|2|ml|2.0|AFAD|WESTERN TURKEY'
             % (now - datetime.timedelta(hours=1)).strftime('%Y-%m-%d %H:%M:%S.0'))
open(sys.argv[1], 'w').write('\n'.join(lines) + '\n')
PY
}
# message FILE ACTION ID MAG SECONDS: the recorded message as ACTION of event ID, magnitude MAG, its origin
# SECONDS from now (the times of the check's start: the origin time of the message written to $work/origins).
message() {
    python3 - "$recorded" "$@" <<'PY'
import datetime, json, sys
src, out, action, ident, mag, offset = sys.argv[1:7]
m = json.load(open(src))
p = m['data']['properties']
now = datetime.datetime.now(datetime.timezone.utc)
p['unid'] = ident
p['mag'] = float(mag)
p['time'] = (now + datetime.timedelta(seconds=int(offset))).strftime('%Y-%m-%dT%H:%M:%S.0Z')
p['lastupdate'] = now.strftime('%Y-%m-%dT%H:%M:%S.%fZ')
m['action'] = action
json.dump(m, open(out + '.part', 'w'))
PY
    mv "$1.part" "$1"
}

feed
start_server "/fdsnws/event/1/query fdsn.txt"
printf '[General]\nArea="World, past day (EMSC)"\nRunTime=4\nad=" 4"\nAlert=5\nHomeLatitude=40.9\nHomeLongitude=28.9\nAlertWithinKm=500\nRealTimeEvents=1\n' > "$settings"

bus_pid=""
recorder_pid=""
trap 'kill $recorder_pid $bus_pid $push_pid 2>/dev/null; e2e_cleanup' EXIT
start_notification_service "$recorder"

notifications() { lines_of "$work/notifications.txt"; }
feed_fetches() { count_of "^/fdsnws/event/1/query" "$work/requests.log"; }
in_history() { count_of "unid=$1" "$data_folder/history.dat"; }
# close_alerts: closes every alert window and waits until none is left.
close_alerts() {
    # As the close box does: the program hears of the close and makes a new window for the next alert.
    python3 "$close_window" $(xdotool search --name "^ Quake Alert\$") || true
    wait_until 10 eval '! has_window "^ Quake Alert\$"' || echo "the alert window did not close"
}

push_in_x() {
    local program=$1 pid win
    start_program "$program" || return
    wait_until 20 grep -q '^client' "$work/push.txt" || { echo "the program did not connect"; stop_program "$pid"; return; }
    local windows=0

    # A strong event near home.
    message "$work/outbox/1.json" create e2e_0000001 5.6 5
    wait_until 10 has_window "^ Quake Alert\$" && windows=$((windows + 1)) && echo "pushed create alerted"
    wait_until 10 eval '[ "$(notifications)" -ge 1 ]' || echo "no notification for the pushed create"
    close_alerts

    # Below the threshold first, then revised above it.
    message "$work/outbox/2.json" create e2e_0000002 4.8 6
    wait_until 10 grep -q '^sent 2.json' "$work/push.txt" || echo "the second create was not sent"
    message "$work/outbox/3.json" update e2e_0000002 5.7 6
    wait_until 10 has_window "^ Quake Alert\$" && windows=$((windows + 1)) && echo "pushed update alerted"
    wait_until 10 eval '[ "$(notifications)" -ge 2 ]' || echo "no notification for the pushed update"
    close_alerts

    # The next refresh lists both.
    feed e2e_0000001:5.6:5 e2e_0000002:5.7:6
    local before
    before=$(feed_fetches)
    timeout 10 xdotool windowfocus --sync "$win" || true
    xdotool key --window "$win" r
    wait_until 30 eval '[ "$(feed_fetches)" -gt "$before" ]' || echo "the refresh did not fetch the feed"
    wait_until 30 eval '[ "$(in_history e2e_0000002)" -ge 1 ]' || echo "the refresh did not write the history"
    wait_until 3 has_window "^ Quake Alert\$" && windows=$((windows + 1)) && echo "the refresh alerted again"
    echo "alert windows: $windows"
    stop_program "$pid"
}

in_x 150 push_in_x "$program" > "$work/out.txt" 2>&1 || true
grep -q "pushed create alerted" "$work/out.txt" || fail "the pushed create showed no alert window"
grep -q "pushed update alerted" "$work/out.txt" || fail "the update above the threshold showed no alert window (notifications: $(cat "$work/notifications.txt" 2>/dev/null))"
grep -q "alert windows: 2$" "$work/out.txt" || fail "two events should raise exactly two alert windows"
[ "$(notifications)" -eq 2 ] || fail "two events should send exactly two notifications: $(cat "$work/notifications.txt" 2>/dev/null)"
sed -n 1p "$work/notifications.txt" | grep -q $'^M 5.6 \xe2\x80\x94 WESTERN TURKEY\t' || fail "the first notification: $(cat "$work/notifications.txt")"
sed -n 2p "$work/notifications.txt" | grep -q $'^M 5.7 \xe2\x80\x94 WESTERN TURKEY\t' || fail "the second notification: $(cat "$work/notifications.txt")"
for id in e2e_0000001 e2e_0000002; do
    [ "$(in_history $id)" -eq 1 ] || fail "history.dat should hold $id once: $(cat "$data_folder/history.dat" 2>/dev/null)"
done
echo "pushed events alert at once, once: ok"
