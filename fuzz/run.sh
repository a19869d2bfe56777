#!/bin/sh
# fuzz/run.sh SECONDS: builds the fuzz targets (clang 14, ASan, UBSan) in build-fuzz/, runs every target for
# SECONDS in parallel on its corpus in build-fuzz/corpus/<target>/, which the first run starts from the seeds
# in fuzz/seeds/<target>/, and which every run also feeds with the seeds, the test pages and the crash
# reproducers, then minimises that corpus in place. Nothing under fuzz/ or tests/ is written. Logs and any
# crash files land in build-fuzz/fuzz/logs/.
set -eu
seconds=${1:?usage: fuzz/run.sh SECONDS}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-fuzz}
if [ ! -f "$build/build.ninja" ]; then
    CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DTREMORLIGHT_BUILD_FUZZ=ON -DTREMORLIGHT_BUILD_TESTS=OFF -DTREMORLIGHT_BUILD_SERVER=ON >/dev/null
fi
targets="quake_list map_link_list map_cell_list region_table world_list world_snapshot usgs_geojson usgs_geojson_snapshot fdsn_text control_query"
ninja -C "$build" $(for t in $targets; do printf 'fuzz_%s ' "$t"; done) >/dev/null

data=$root/tests/data/scanners
pages_of() {
    case $1 in
        quake_list) echo "$data/quake-list-" ;;
        map_link_list) echo "$data/map-link-list-" ;;
        map_cell_list) echo "$data/map-cell-list-" ;;
        region_table) echo "$data/region-table-" ;;
        world_list | world_snapshot) echo "$data/world-list-" ;;
        usgs_geojson | usgs_geojson_snapshot) echo "$data/usgs-" ;;
        fdsn_text) echo "$data/fdsn-text-" ;;
    esac
}

logs=$build/fuzz/logs
mkdir -p "$logs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for t in $targets; do
    corpus=$build/corpus/$t
    # Read, never written: a copy of the seeds, the test pages and the reproducers.
    inputs=$build/fuzz/inputs/$t
    rm -rf "$inputs" && mkdir -p "$corpus" "$inputs"
    pages=$(pages_of $t)
    cp "$root/fuzz/seeds/$t/"* ${pages:+"$pages"*} "$inputs/"
    for r in "$root/tests/data/fuzz-reproducers/$t-"*; do
        [ ! -f "$r" ] || cp "$r" "$inputs/"
    done
    (cd "$logs" && "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -max_len=65536 -dict="$root/fuzz/scanners.dict" -artifact_prefix="$logs/$t-" \
        "$corpus" "$inputs" >"$logs/$t.log" 2>&1; echo $? >"$logs/$t.rc") &
done
wait
status=0
for t in $targets; do
    rc=$(cat "$logs/$t.rc")
    echo "fuzz_$t: exit $rc, $(grep -E '^#[0-9]+' "$logs/$t.log" | tail -1)"
    [ "$rc" = 0 ] || status=1
    corpus=$build/corpus/$t
    merged=$build/fuzz/merged/$t
    rm -rf "$merged" && mkdir -p "$merged"
    "$build/fuzz/fuzz_$t" -merge=1 -timeout=10 -max_len=65536 "$merged" "$corpus" "$build/fuzz/inputs/$t" \
        >"$logs/$t.merge.log" 2>&1
    rm -rf "$corpus" && mv "$merged" "$corpus"
    echo "  corpus: $(ls "$corpus" | wc -l) files in $corpus"
done
exit $status
