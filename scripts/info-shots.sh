#!/usr/bin/env bash
# Screenshots of the information windows and of the Local Area Graph under Xvfb.
# Usage: scripts/info-shots.sh [build dir] [output dir]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=${2:-$build/shots}
cmake --build "$build" --target tremorlight-info-shots
xvfb-run -a -s "-screen 0 1280x800x24" "$build/tools/info-shots/tremorlight-info-shots" "$out"
