#!/usr/bin/env bash
# Makes the Debian packages with CPack under build/packages/ and checks them:
#   kalvora             the program, its application library, the desktop
#                       entry and the icon in the hicolor theme
#   kalvora-refservice  the local reference reading service
# The check unpacks both into a throw-away root (dpkg -x; no root rights, no
# container), looks at their contents and declared dependencies, and starts
# the installed program from there (under xvfb-run when there is one,
# offscreen otherwise) until its first frame is on screen.
#
#   scripts/package.sh             # packages the dev build (build/dev)
#   scripts/package.sh --release   # builds the release preset first
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

build=build/dev
if [[ ${1:-} == --release ]]; then
  cmake --preset release >/dev/null
  cmake --build --preset release -j3
  build=build/release
fi
[ -f "$build/CPackConfig.cmake" ] || { echo "package.sh: configure and build $build first" >&2; exit 1; }

out=$root/build/packages
rm -rf "$out"
mkdir -p "$out"
(cd "$build" && cpack -G DEB -B "$out" >"$out/cpack.log" 2>&1) || { cat "$out/cpack.log"; exit 1; }
rm -rf "$out/_CPack_Packages"

fail() {
  echo "package.sh: $*" >&2
  exit 1
}

desktop_deb=$(ls "$out"/kalvora_*.deb 2>/dev/null | head -n 1)
service_deb=$(ls "$out"/kalvora-refservice_*.deb 2>/dev/null | head -n 1)
[ -n "$desktop_deb" ] || fail "no kalvora package in $out"
[ -n "$service_deb" ] || fail "no kalvora-refservice package in $out"
echo "made $(basename "$desktop_deb") and $(basename "$service_deb")"

# Declared dependencies: the shared libraries found by dpkg-shlibdeps and
# what is loaded at run time.
depends=$(dpkg-deb -f "$desktop_deb" Depends)
for dep in libqt6quick6 libqt6core6 qml6-module-qtquick-controls libqt6sql6-sqlite fonts-noto-core \
  fonts-noto-color-emoji; do
  grep -q "$dep" <<<"$depends" || fail "kalvora does not depend on $dep: $depends"
done
grep -q "kalvora" <<<"$(dpkg-deb -f "$service_deb" Depends)" && fail "the service must not need the program"

tmp=$(mktemp -d)
service_pid=
cleanup() {
  if [ -n "$service_pid" ]; then kill "$service_pid" 2>/dev/null || true; fi
  rm -rf "$tmp"
}
trap cleanup EXIT
inst=$tmp/root
dpkg-deb -x "$desktop_deb" "$inst"
dpkg-deb -x "$service_deb" "$tmp/service-root"

for file in usr/bin/kalvora_desktop usr/lib/x86_64-linux-gnu/kalvora/libkalvora_app.so \
  usr/share/applications/kalvora.desktop; do
  [ -e "$inst/$file" ] || [ -e "$inst/${file/x86_64-linux-gnu\//}" ] || fail "kalvora lacks /$file"
done
for size in 16 24 32 48 64 128 256; do
  png=$inst/usr/share/icons/hicolor/${size}x${size}/apps/kalvora.png
  [ -f "$png" ] || fail "no ${size}px icon"
  file "$png" | grep -q "$size x $size" || fail "icon $png is not ${size}px: $(file "$png")"
done
grep -q '^Icon=kalvora$' "$inst/usr/share/applications/kalvora.desktop" || fail "desktop entry names another icon"
[ -x "$tmp/service-root/usr/bin/kalvora_refservice" ] || fail "kalvora-refservice lacks its program"
[ ! -e "$inst/usr/bin/kalvora_refservice" ] || fail "the service is in the program's package"

# The program finds its library beside it, not in the build tree.
rpath=$(readelf -d "$inst/usr/bin/kalvora_desktop" | grep -E 'RUNPATH|RPATH' || true)
grep -q '\$ORIGIN' <<<"$rpath" || fail "no \$ORIGIN run path: $rpath"
grep -q "$root" <<<"$rpath" && fail "run path points into the build tree: $rpath"
ldd "$inst/usr/bin/kalvora_desktop" | grep -q "$inst/.*libkalvora_app.so" \
  || fail "the installed program does not load the installed library: $(ldd "$inst/usr/bin/kalvora_desktop")"

# The installed service answers.
"$tmp/service-root/usr/bin/kalvora_refservice" --port 0 --data "$tmp/service-data" >"$tmp/service.out" 2>&1 &
service_pid=$!
for _ in $(seq 1 100); do
  grep -q 'listening on' "$tmp/service.out" && break
  sleep 0.1
done
port=$(grep -o 'listening on 127.0.0.1:[0-9]*' "$tmp/service.out" | head -n 1 | cut -d: -f2)
[ -n "$port" ] || fail "the installed service did not start: $(cat "$tmp/service.out")"

# The installed program comes up against it and shows its first frame; the
# test hook then closes the window as a user would, which ends it with 0.
mkdir -p "$tmp/home" "$tmp/runtime"
chmod 700 "$tmp/runtime"
run=(env -i PATH="$PATH" HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/runtime" LANG=C.UTF-8
  KALVORA_SERVICE_ORIGIN="http://127.0.0.1:$port" KALVORA_CLOSE_AFTER_FIRST_FRAME=1)
if command -v xvfb-run >/dev/null; then
  run+=(QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1600x900x24")
else
  run+=(QT_QPA_PLATFORM=offscreen)
fi
set +e
timeout 90 "${run[@]}" "$inst/usr/bin/kalvora_desktop" >"$tmp/app.out" 2>&1
code=$?
set -e
[ "$code" -eq 0 ] || { cat "$tmp/app.out"; fail "the installed program ended with $code"; }
echo "installed packages: contents, dependencies, service and program start: ok"
