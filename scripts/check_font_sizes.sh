#!/usr/bin/env bash
# Keeps text sizes on the type scale: a QML file under app/ sets
# font.pixelSize from Theme.type (or a size handed in), never from a number
# of its own. Prints each line that does and fails when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

# A number in the value of font.pixelSize, comments left out; a digit inside
# a name (labelSize2) does not count.
found=$(grep -rnE --include='*.qml' '(^|[^A-Za-z0-9_.])font\.pixelSize[[:space:]]*:' app |
  sed -E 's#//.*$##' |
  grep -E 'font\.pixelSize[[:space:]]*:.*(^|[^A-Za-z0-9_.])[0-9]+(\.[0-9]+)?([^A-Za-z0-9_]|$)' || true)

if [ -n "$found" ]; then
  echo "$found" >&2
  echo "font sizes: use a Theme.type size instead of a number" >&2
  exit 1
fi
echo "font sizes: every font.pixelSize comes from the type scale"
