#!/usr/bin/env bash
# Builds and starts ORVELA Family Kalvora.
# Does its own set-up on a fresh Debian 12 machine (see scripts/deps.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != offscreen ]; then
  echo "No display found: run it under a virtual display with: xvfb-run -a -s '-screen 0 1920x1080x24' scripts/run.sh" >&2
  exit 1
fi

bash scripts/deps.sh

jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset release >/dev/null
cmake --build --preset release -j"$jobs" --target kalvora_desktop

exec build/release/bin/kalvora_desktop "$@"
