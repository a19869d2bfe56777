#!/usr/bin/env bash
# Every zone of the zone list with the default settings (today's event services), zone by zone: the real
# program presses R against a loopback server that plays the event services (GeoJSON where the USGS service is
# asked, the text format elsewhere); each zone's rows reach the list and the history.
source "$(dirname "$0")/lib.sh"
program=$1
zones_source=$2
shared=$(cd "$e2e_here/../data" && pwd)

# The zone names as the zone table holds them, headings left out.
mapfile -t zones < <(sed -n 's/^    {"\([^"*][^"]*\)", .*/\1/p' "$zones_source")
[ "${#zones[@]}" -ge 30 ] || fail "read ${#zones[@]} zones from $zones_source"

cp "$shared/scanners/usgs-summary-all_hour-2017.geojson" "$work/pages/usgs.geojson"
cp "$shared/fdsn/emsc-text-2016.txt" "$work/pages/fdsn.txt"
# The USGS summary feeds of the today's-feeds zones are the same GeoJSON. Every service, the event services
# too, at the fixture server, with the default zones setting (today's services).
extra_servers="usgs_events geonet ingv geofon" feed_zones=today \
    start_server "/fdsnws/event/1/query?format=geojson usgs.geojson" "/fdsnws/event/1/query fdsn.txt" \
    "/earthquakes/feed/v1.0/summary/all_hour.geojson usgs.geojson" \
    "/earthquakes/feed/v1.0/summary/2.5_day.geojson usgs.geojson" \
    "/earthquakes/feed/v1.0/summary/4.5_week.geojson usgs.geojson" \
    "/earthquakes/feed/v1.0/summary/significant_month.geojson usgs.geojson"

# One zone: a fresh account on that zone, R, and the caption a refresh with rows gives.
one_zone_in_x() {
    local program=$1 pid win
    start_program "$program" || return
    timeout 10 xdotool windowfocus --sync "$win" || echo "the window did not take the focus"
    xdotool key --window "$win" r
    wait_until 30 has_window "^[0-9.]* - Tremorlight - Last Events\$" && echo "caption ok"
    wait_until 10 test -s "$data_folder/history.dat" && echo "history ok"
    stop_program "$pid"
}

for zone in "${zones[@]}"; do
    rm -rf "$data_folder" "$work/out.txt"
    printf '[General]\nArea="%s"\nRunTime=4\nad=" 4"\nAlert=10\n' "$zone" > "$settings"
    : > "$work/requests.log"
    in_x 60 one_zone_in_x "$program" > "$work/out.txt" 2>&1 || true
    grep -q "caption ok" "$work/out.txt" || fail "$zone: no refresh with rows"
    grep -q "history ok" "$work/out.txt" || fail "$zone: nothing written to history.dat"
    # Zones with a region ask the event service, never a 2007 page.
    if grep -q '^/recenteqs\|^/eqcenter\|^/req2webdir\|^/LCSN' "$work/requests.log"; then
        fail "$zone: a 2007 page was asked for"
    fi
    echo "$zone: $(wc -l < "$data_folder/history.dat") rows"
done
echo "every zone: ok (${#zones[@]} zones)"
