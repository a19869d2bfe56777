#!/usr/bin/env bash
# The real program against a loopback fixture server: pick "Los Angeles", press R in the Last Events window,
# and check the caption, the alert window, the files it leaves and the requests the server saw.
source "$(dirname "$0")/lib.sh"
program=$1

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
start_server "/recenteqs/Maps/Los_Angeles.html la.html"
printf '[General]\nArea=Los Angeles\nRunTime=4\nad=" 4"\nEnableLog=1\n' > "$settings"

# The refresh has left its files and its requests.
refreshed() {
    [ "$(lines_of "$data_folder/history.dat")" -eq 2 ] && [ -f "$data_folder/quakes.log" ] \
        && grep -q "cmd=setonline" "$work/requests.log" 2>/dev/null
}
press_r "$program" "4.0 - Tremorlight - Last Events" refreshed

grep -q "caption ok" "$work/out.txt" || fail "the caption did not become \"4.0 - Tremorlight - Last Events\""
grep -q "alert ok" "$work/out.txt" || fail "no \" Quake Alert\" window"
macid=$(sed -n 's/^MacID=//p' "$settings")
grep -q "cmd=setonline&macid=$macid&AppVersion=328" "$work/requests.log" || fail "no setonline request"
grep -q "^/recenteqs/Maps/Los_Angeles.html$" "$work/requests.log" || fail "the zone's page was not fetched"
history=$data_folder/history.dat
[ -f "$history" ] || fail "no history.dat"
[ "$(wc -l < "$history")" -eq 2 ] || fail "history.dat should hold the page's two rows"
grep -q $'\r$' "$history" || fail "history lines end in CR LF"
[ -f "$data_folder/quakes.log" ] || fail "no quakes.log while logging is on"
[ "$(grep -c "cmd=setonline" "$work/requests.log")" -eq 1 ] || fail "one R, one refresh: one setonline"
echo "refresh and alert: ok"
