#!/usr/bin/env bash
# bench/community/run.sh BUILD_DIR [SECONDS] [CONNECTIONS]: tremorlight-community under the load of 10,000
# simulated installations on loopback (bench/community/community_load.cpp), for one instance on SQLite, one on
# PostgreSQL 15 and two instances on one PostgreSQL database; the two instances' counts must agree. Every
# server, and the PostgreSQL cluster (run by nobody when this runs as root), lives in a temporary folder and is
# stopped at the end. Prints one line per case.
set -euo pipefail
build=$(cd "${1:?usage: run.sh BUILD_DIR [SECONDS] [CONNECTIONS]}" && pwd)
seconds=${2:-10}
connections=${3:-32}
server=$build/src/server/tremorlight-community
load=$build/bench/community_load
pgbin=/usr/lib/postgresql/15/bin
work=$(mktemp -d)
chmod 755 "$work" # the PostgreSQL user reaches its folder inside
pids=()
as_pg() { if [ "$(id -u)" = 0 ]; then runuser -u nobody -- "$@"; else "$@"; fi; }
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    [ ! -d "$work/pg" ] || as_pg "$pgbin/pg_ctl" -D "$work/pg/data" -m immediate -w stop >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT

start() { # start NAME DATABASE: the port on stdout
    "$server" --listen 127.0.0.1:0 --database "$2" --address-rate 0 --machine-rate 0 >"$work/$1.out" 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do
        port=$(grep -o 'listening on 127.0.0.1:[0-9]*' "$work/$1.out" | grep -o '[0-9]*$' || true)
        [ -z "$port" ] || { echo "$port"; return; }
        sleep 0.1
    done
    cat "$work/$1.out" >&2
    exit 1
}
whoson() { curl -s "http://127.0.0.1:$1/cgi-bin/tremorlight/control.pl?cmd=whoson&macid=1&AppVersion=328"; }

echo "sqlite, one instance: $("$load" "$(start sqlite "sqlite:$work/community.sqlite")" 10000 "$seconds" "$connections")"

mkdir "$work/pg"
[ "$(id -u)" != 0 ] || chown nobody "$work/pg"
as_pg "$pgbin/initdb" -D "$work/pg/data" -U bench -A trust -E UTF8 --locale=C >/dev/null
as_pg "$pgbin/pg_ctl" -D "$work/pg/data" -l "$work/pg/log" -w \
    -o "-k $work/pg -c listen_addresses='' -c max_connections=50" start >/dev/null
"$pgbin/createdb" -h "$work/pg" -U bench one
"$pgbin/createdb" -h "$work/pg" -U bench two
echo "postgresql, one instance: $("$load" "$(start pg1 "postgresql://bench@/one?host=$work/pg")" 10000 "$seconds" "$connections")"

a=$(start pg2a "postgresql://bench@/two?host=$work/pg")
b=$(start pg2b "postgresql://bench@/two?host=$work/pg")
echo "postgresql, two instances: $("$load" "$a,$b" 10000 "$seconds" "$connections")"
# The last requests of the load may still be on their way in: ask until both answers stay the same.
for _ in $(seq 50); do
    ca=$(whoson "$a")
    cb=$(whoson "$b")
    [ "$ca" != "$cb" ] || [ "$(whoson "$a")" != "$ca" ] || break
    sleep 0.1
done
echo "two instances' whoson: $ca / $cb"
[ "$ca" = "$cb" ] || { echo "FAIL: the two instances disagree"; exit 1; }
