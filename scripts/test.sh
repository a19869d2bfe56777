#!/usr/bin/env bash
# Builds Tremorlight with its tests (installing what they need) and runs the whole suite.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTREMORLIGHT_BUILD_TESTS=ON >/dev/null
cmake --build build
cd build
ctest --output-on-failure -j "$(nproc)" "$@"
