#!/usr/bin/env bash
# Builds and starts ORVELA Family Kalvora together with the local reference
# service, which answers the application on a free loopback port and stops
# when the application exits. With KALVORA_SERVICE_ORIGIN already set, the
# application talks to that origin instead and no local service is started.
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
cmake --build --preset release -j"$jobs" --target kalvora_desktop kalvora_refservice

service_pid=""
stop_service() {
  if [ -n "$service_pid" ] && kill -0 "$service_pid" 2>/dev/null; then
    kill -TERM "$service_pid" 2>/dev/null || true
    wait "$service_pid" 2>/dev/null || true
  fi
}
trap stop_service EXIT INT TERM

if [ -z "${KALVORA_SERVICE_ORIGIN:-}" ]; then
  # The local service signs the update packages it publishes
  # (kalvora_refservice --publish-update) with a key of its own; the
  # application takes it, for this loopback service only.
  if [ -z "${KALVORA_UPDATE_PUBLIC_KEY:-}" ]; then
    KALVORA_UPDATE_PUBLIC_KEY=$(build/release/bin/kalvora_refservice --print-update-key) || KALVORA_UPDATE_PUBLIC_KEY=""
    export KALVORA_UPDATE_PUBLIC_KEY
  fi
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  # KALVORA_NO_PLACEMENTS=1 starts the service without its sample announcements.
  build/release/bin/kalvora_refservice --port 0 ${KALVORA_NO_PLACEMENTS:+--no-placements} >"$fifo" &
  service_pid=$!
  exec 3<"$fifo"
  rm -f "$fifo"
  port=""
  if read -r -t 20 line <&3; then
    port=$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9][0-9]*\)$/\1/p' <<<"$line")
  fi
  # Keep draining its output so the service never blocks on a full pipe.
  cat <&3 >/dev/null &
  if [ -z "$port" ]; then
    echo "The local reference service did not start." >&2
    exit 1
  fi
  export KALVORA_SERVICE_ORIGIN="http://127.0.0.1:$port"
  echo "Local reference service at $KALVORA_SERVICE_ORIGIN"
  echo "To sign in, create an account at $KALVORA_SERVICE_ORIGIN/apps/account/register (or: build/release/bin/kalvora_refservice --add-account LOGIN)"
fi

status=0
build/release/bin/kalvora_desktop "$@" || status=$?
exit "$status"
