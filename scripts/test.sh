#!/usr/bin/env bash
# Builds everything and runs every test headless through CTest.
# Does its own set-up on a fresh Debian 12 machine (see scripts/deps.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh

jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset dev >/dev/null
cmake --build --preset dev -j"$jobs"

export QT_QPA_PLATFORM=offscreen
cd build/dev
ctest --output-on-failure -j"$jobs" "$@"
