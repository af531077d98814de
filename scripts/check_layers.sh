#!/usr/bin/env bash
# Keeps the layers of app/ pointing one way: a file may include headers of
# its own folder and of the folders below it in this order, never above.
# The root state (kalvora_app, main) may include every layer. Prints each
# include that breaks the order and fails when there is one.
set -euo pipefail
cd "$(dirname "$0")/../app"

layers=(utils storage i18n store api link theme widgets reading screens)
rank() {
  local i
  for i in "${!layers[@]}"; do
    if [ "${layers[$i]}" = "$1" ]; then echo "$i"; return; fi
  done
  echo root
}

bad=0
while IFS= read -r -d '' file; do
  from=$(rank "${file%%/*}")
  [ "$from" = root ] && continue
  while IFS= read -r target; do
    to=$(rank "${target%%/*}")
    if [ "$to" = root ] || [ "$to" -gt "$from" ]; then
      echo "app/$file includes \"$target\", a layer above its own" >&2
      bad=1
    fi
  done < <(grep -hoE '^\s*(#\s*include|Q_MOC_INCLUDE\()\s*"[^"]+"' "$file" | sed -E 's/.*"([^"]+)"/\1/' || true)
done < <(find . -mindepth 2 -name '*.h' -o -mindepth 2 -name '*.cpp' | sed 's|^\./||' | tr '\n' '\0')

if [ "$bad" = 1 ]; then
  echo "layers: includes point upwards (order: ${layers[*]}, then the root)" >&2
  exit 1
fi
echo "layers: every include points down (${layers[*]})"
