#!/usr/bin/env bash
# Builds everything and runs every test headless: the QML linter, a short
# bounded fuzzing run of the decoders, the Windows host under Wine, the
# Debian packages installed and started, then every Qt test through CTest
# (its summary is the last thing printed).
# Does its own set-up on a fresh Debian 12 machine (see scripts/deps.sh).
#
#   scripts/test.sh                  # the usual run
#   KALVORA_ASAN=1 scripts/test.sh   # then the whole suite again under ASan
#                                    # and UBSan (scripts/test-asan.sh; long)
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh

jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset dev >/dev/null
cmake --build --preset dev -j"$jobs"

echo "== layers and type scale"
bash scripts/check_layers.sh
bash scripts/check_font_sizes.sh
bash scripts/check_text_format.sh

echo "== qmllint"
lint=$(cmake --build --preset dev --target all_qmllint 2>&1) || { echo "$lint"; exit 1; }
if grep -q '^Warning:' <<<"$lint"; then
  grep -A3 '^Warning:' <<<"$lint"
  echo "qmllint reported warnings" >&2
  exit 1
fi

echo "== fuzzing (bounded)"
KALVORA_FUZZ_SECONDS=${KALVORA_FUZZ_SECONDS:-15} bash scripts/fuzz.sh

# The Win32 host, cross-built and tested under Wine (scripts/windows.sh).
if command -v x86_64-w64-mingw32-g++ >/dev/null && command -v wine >/dev/null; then
  bash scripts/windows.sh
fi

echo "== packages"
bash scripts/package.sh

echo "== tests"
export QT_QPA_PLATFORM=offscreen
(cd build/dev && ctest --output-on-failure -j"$jobs" "$@")

if [[ ${KALVORA_ASAN:-0} == 1 ]]; then
  bash scripts/test-asan.sh "$@"
fi
