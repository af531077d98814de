#!/usr/bin/env bash
# Builds everything under AddressSanitizer and UndefinedBehaviorSanitizer
# (preset dev-asan, in build/dev-asan) and runs every Qt test through CTest
# under them; CTest's summary is the last thing printed. The sanitizer
# settings the tests run with are those of the dev-asan test preset.
#
# A full sanitizer build takes long on a small machine, so this is the
# nightly run rather than part of scripts/test.sh:
#
#   scripts/test-asan.sh                 # the whole suite
#   scripts/test-asan.sh -R test_api     # further arguments go to ctest
#   KALVORA_ASAN=1 scripts/test.sh       # the usual test command, then this
#
# Does its own set-up on a fresh Debian 12 machine (see scripts/deps.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh

jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset dev-asan >/dev/null
cmake --build --preset dev-asan -j"$jobs"

echo "== tests under ASan and UBSan"
ctest --preset dev-asan -j"$jobs" "$@"
