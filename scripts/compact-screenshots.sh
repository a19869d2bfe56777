#!/usr/bin/env bash
# Pictures of the short bar, the long tag and the square bar with a fixture event, taken under Xvfb.
# Usage: scripts/compact-screenshots.sh [output folder, default build/screenshots]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/screenshots}
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target compact_shots
xvfb-run -a -s "-screen 0 1280x800x24" build/tools/compact-shots/compact_shots "$out"
