#!/usr/bin/env bash
# Today's feeds: pick "World, past hour (USGS)", press R against a loopback server serving a GeoJSON feed at the
# USGS path; the table, history, caption and alert follow, and the world snapshot (GeoJSON source) that the
# refresh timer runs next adds the newest event to the hit map.
source "$(dirname "$0")/lib.sh"
program=$1

python3 - "$work/pages/all_hour.geojson" <<'PY'
import json, sys, time
now_ms = int(time.time() * 1000)
def feature(mag, minutes, place, ident, lon, lat):
    return {"type": "Feature",
            "properties": {"mag": mag, "place": place, "time": now_ms + minutes * 60000,
                           "url": "http://127.0.0.1/earthquakes/eventpage/" + ident},
            "geometry": {"type": "Point", "coordinates": [lon, lat, 8.5]}, "id": ident}
feed = {"type": "FeatureCollection", "metadata": {"title": "USGS All Earthquakes, Past Hour"},
        "features": [feature(4.6, 1, "12 km NE of Ridgecrest, CA", "ci1", -117.5, 35.7),
                     feature(1.2, -20, "5 km W of Cobb, CA", "nc2", -122.8, 38.8)]}
json.dump(feed, open(sys.argv[1], "w"))
PY
start_server "/earthquakes/feed/v1.0/summary/all_hour.geojson all_hour.geojson"
# A short refresh count, so the timer's world snapshot follows the R within seconds.
printf '[General]\nArea="World, past hour (USGS)"\nRefresh=5\nRunTime=4\nad=" 4"\n' > "$settings"

# The timer's world snapshot has fetched the feed again and put the newest event on the hit map.
snapshot_taken() {
    [ "$(count_of '^/earthquakes/feed/v1.0/summary/all_hour.geojson' "$work/requests.log")" -ge 2 ] \
        && grep -q "Ridgecrest" "$hitmap" 2>/dev/null
}
# R refreshes once; A then switches auto refresh on, which takes the world snapshot and starts the timer.
KEYS_AFTER_R=a press_r "$program" "4.6 - Tremorlight - Last Events" snapshot_taken

grep -q "caption ok" "$work/out.txt" || fail "the caption did not become \"4.6 - Tremorlight - Last Events\""
grep -q "alert ok" "$work/out.txt" || fail "no \" Quake Alert\" window"
[ "$(wc -l < "$data_folder/history.dat")" -eq 2 ] || fail "history.dat should hold the feed's two events"
grep -q "Ridgecrest" "$data_folder/history.dat" || fail "the newest event is not in the history"
[ "$(grep -c '^/earthquakes/feed/v1.0/summary/all_hour.geojson' "$work/requests.log")" -ge 2 ] \
    || fail "the world snapshot did not fetch the feed"
[ -f "$hitmap" ] || fail "no hitmap.dat after the world snapshot"
grep -q "Ridgecrest" "$hitmap" || fail "the newest event is not on the hit map"
echo "GeoJSON feed and snapshot: ok"
