#!/usr/bin/env bash
# Runs walk.py on a private session bus and a virtual X display, as a screen
# reader would meet the application: Qt's offscreen platform has no
# accessibility bridge, so the application runs on xcb.
#
#   tests/accessibility/run.sh BIN_DIR [walk.py options]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=$(cd "$1" && pwd)
shift
# Nothing from the caller's desktop session: a bus, a display, a home (for
# what the bus starts, such as a keyring) and a language of our own.
unset DBUS_SESSION_BUS_ADDRESS DISPLAY WAYLAND_DISPLAY XDG_RUNTIME_DIR AT_SPI_BUS_ADDRESS
unset XDG_DATA_HOME XDG_CONFIG_HOME XDG_CACHE_HOME
export LANG=C.UTF-8 LC_ALL=C.UTF-8
HOME=$(mktemp -d)
export HOME
trap 'rm -rf "$HOME"' EXIT
dbus-run-session -- xvfb-run -a -s "-screen 0 1400x900x24 -nolisten tcp" \
  /usr/bin/python3 "$here/walk.py" --bin "$bin" "$@" 2> >(grep -v -e '^dbus-daemon' -e '^GNOME_KEYRING' >&2)
