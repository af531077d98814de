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

# QML: a file may use the QML types of its own folder and of the folders
# below it. Types are the QML files by name and the C++ classes and value
# types registered for QML, each in the layer of its folder.
types=$(mktemp)
trap 'rm -f "$types"' EXIT
while IFS= read -r -d '' file; do
  name=$(basename "$file" .qml)
  # Main.qml is the window's root, loaded by address; its name is a common word.
  [ "$name" = Main ] && continue
  echo "$name ${file%%/*}"
done < <(find . -name '*.qml' -printf '%P\0') >>"$types"
while IFS= read -r -d '' file; do
  awk -v layer="${file%%/*}" '
    /^(class|struct) [A-Za-z_]+/ { name = $2; sub(/[^A-Za-z_].*/, "", name) }
    /QML_ELEMENT|QML_SINGLETON|QML_UNCREATABLE/ && name != "" { print name, layer; name = "" }
    /QML_VALUE_TYPE\(/ { v = $0; sub(/.*QML_VALUE_TYPE\(/, "", v); sub(/\).*/, "", v); print v, layer }
  ' "$file"
done < <(find . -name '*.h' -printf '%P\0') | sort -u >>"$types"
# Each type with the rank of its layer (the root ranks above every layer).
ranked=$(while read -r type layer; do
  to=$(rank "$layer")
  [ "$to" = root ] && to=${#layers[@]}
  echo "$type $to"
done <"$types")
while IFS= read -r -d '' file; do
  from=$(rank "${file%%/*}")
  [ "$from" = root ] && continue
  above=$(awk -v from="$from" '$2 > from { print $1 }' <<<"$ranked")
  used=$(grep -vE '^\s*//' "$file" | grep -owFf <(echo "$above") | sort -u || true)
  for type in $used; do
    echo "app/$file uses $type, a type of a layer above its own" >&2
    bad=1
  done
done < <(find . -mindepth 2 -name '*.qml' -printf '%P\0')

if [ "$bad" = 1 ]; then
  echo "layers: includes point upwards (order: ${layers[*]}, then the root)" >&2
  exit 1
fi
echo "layers: every include and QML type points down (${layers[*]})"
