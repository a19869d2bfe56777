#!/usr/bin/env bash
# The community service's systemd unit as systemd reads it: any complaint (an unknown key, a value it cannot
# parse and would ignore) fails. The unit's program is pointed at the build's.
# Usage: community_unit.sh SOURCE_DIR PROGRAM
set -euo pipefail
src=$1
program=$2
command -v systemd-analyze >/dev/null || { echo "FAIL: systemd-analyze is missing (scripts/deps.sh test installs it)"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sed "s#^ExecStart=/usr/bin/tremorlight-community#ExecStart=$program#" \
    "$src/packaging/tremorlight-community.service" >"$work/tremorlight-community.service"
grep -q "^ExecStart=$program " "$work/tremorlight-community.service" || { echo "FAIL: no ExecStart"; exit 1; }
out=$(SYSTEMD_LOG_LEVEL=notice systemd-analyze verify "$work/tremorlight-community.service" 2>&1) || {
    echo "$out"; echo "FAIL: systemd-analyze verify"; exit 1; }
[ -z "$out" ] || { echo "$out"; echo "FAIL: systemd complains about the unit"; exit 1; }
for key in DynamicUser=yes ProtectSystem=strict StateDirectory=tremorlight-community NoNewPrivileges=yes; do
    grep -qx "$key" "$work/tremorlight-community.service" || { echo "FAIL: no $key"; exit 1; }
done
echo "unit ok"
