#!/usr/bin/env bash
# Cross-builds the Win32 half of the host with MinGW-w64 into build/windows/
# and checks it under Wine, without Windows:
#   - kalvora_desktop.exe: the Win32 host with its resources around a
#     stand-in view (Qt for Windows is not available here, so the Qt Quick
#     view of the application is not in this build; see README.md for the
#     full Windows build);
#   - test_win32_host.exe: the tests of the Win32 units, which also start
#     kalvora_desktop.exe with arguments in several scripts;
#   - the resources of kalvora_desktop.exe, read back with wrestool and
#     icotool: the seven icon sizes, the manifest and the version block.
#
# Wine runs headless (its null display driver, no X) with a HOME and a
# WINEPREFIX of its own under build/windows/wine/. Making that prefix takes
# half a minute the first time; later runs reuse it. Wine's output goes to
# files, not pipes; the wineserver of the prefix is ended at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/build/windows
mkdir -p "$out"

for tool in x86_64-w64-mingw32-g++ x86_64-w64-mingw32-windres wine wrestool icotool python3; do
  if ! command -v "$tool" >/dev/null; then
    echo "windows.sh: $tool is missing (scripts/deps.sh installs it)" >&2
    exit 1
  fi
done

fail() {
  echo "windows.sh: $*" >&2
  exit 1
}

echo "== windows: cross-build"
cmake -S host/windows -B "$out/build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$root/host/windows/mingw-w64.cmake" -DCMAKE_BUILD_TYPE=Release >"$out/configure.log" \
  || { cat "$out/configure.log"; exit 1; }
cmake --build "$out/build" -j3 >"$out/build.log" 2>&1 || { cat "$out/build.log"; exit 1; }
cp "$out/build/kalvora_desktop.exe" "$out/build/test_win32_host.exe" "$out/"

# The Qt half of the Windows host needs Qt for Windows to be built; here it
# is at least compiled for Windows against the Linux Qt headers (syntax only).
qt=$(pkg-config --variable=includedir Qt6Core 2>/dev/null || true)
if [ -n "$qt" ] && [ -d "$qt/QtQuick" ]; then
  qcoro=/usr/include/qcoro6
  x86_64-w64-mingw32-g++ -std=c++20 -fsyntax-only -w -DUNICODE -D_UNICODE -DQT_NO_KEYWORDS \
    -Ihost/windows -Iapp -I"$qt" -I"$qt/QtCore" -I"$qt/QtGui" -I"$qt/QtQuick" -I"$qt/QtQml" -I"$qt/QtQmlModels" \
    -I"$qt/QtNetwork" -I"$qcoro" -I"$qcoro/qcoro" -I"$qcoro/QCoro" \
    host/windows/qt_host_window.cpp host/windows/main_windows.cpp >"$out/qt_syntax.log" 2>&1 \
    || { cat "$out/qt_syntax.log"; fail "the Qt window of the Windows host does not compile"; }
fi

echo "== windows: resources"
res=$out/resources
rm -rf "$res"
mkdir -p "$res"
exe=$out/kalvora_desktop.exe
wrestool -l "$exe" >"$res/list.txt"
grep -q -- '--type=14 --name=101 ' "$res/list.txt" || fail "no icon group 101: $(cat "$res/list.txt")"
grep -q -- '--type=24 --name=1 ' "$res/list.txt" || fail "no manifest"
grep -q -- '--type=16 --name=1 ' "$res/list.txt" || fail "no version block"
wrestool -x -t 14 -n 101 "$exe" -o "$res/app.ico"
icotool -l "$res/app.ico" >"$res/icons.txt"
for size in 16 24 32 48 64 128 256; do
  grep -q -- "--width=$size --height=$size --bit-depth=32" "$res/icons.txt" || fail "icon size $size missing"
done
[ "$(wc -l <"$res/icons.txt")" -eq 7 ] || fail "expected seven icon images: $(cat "$res/icons.txt")"
wrestool -x --raw -t 24 -n 1 "$exe" -o "$res/manifest.xml"
grep -q 'level="asInvoker"' "$res/manifest.xml" || fail "manifest: no asInvoker"
grep -q '>PerMonitorV2<' "$res/manifest.xml" || fail "manifest: no PerMonitorV2"
grep -q '{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}' "$res/manifest.xml" || fail "manifest: no Windows 10 entry"
wrestool -x --raw -t 16 -n 1 "$exe" -o "$res/version.bin"
python3 - "$res/version.bin" <<'PY' || fail "version block"
import struct, sys
data = open(sys.argv[1], "rb").read()
text = data.decode("utf-16-le", errors="replace")
def field(name):
    at = text.find(name + "\0")
    if at < 0:
        return None
    rest = text[at + len(name) + 1:].lstrip("\0")
    return rest.split("\0", 1)[0]
want = {
    "FileVersion": "1.0.0+1", "ProductVersion": "1.0.0+1",
    "FileDescription": "ORVELA Family Kalvora", "ProductName": "ORVELA Family Kalvora",
    "InternalName": "kalvora_desktop", "OriginalFilename": "kalvora_desktop.exe",
}
bad = [f"{k}={field(k)!r}" for k, v in want.items() if field(k) != v]
if "040904E4" not in text.upper():
    bad.append("no 040904E4 string table")
fixed = data.find(struct.pack("<I", 0xFEEF04BD))
if fixed < 0:
    bad.append("no fixed file info")
else:
    fms, fls, pms, pls = struct.unpack_from("<IIII", data, fixed + 8)
    if (fms, fls, pms, pls) != (0x10000, 1, 0x10000, 1):
        bad.append("numeric version is not 1.0.0.1")
translation = data.find("Translation".encode("utf-16-le"))
if translation < 0 or struct.pack("<HH", 0x409, 0x4E4) not in data[translation:]:
    bad.append("no translation 0409/04E4")
if bad:
    print("version block:", "; ".join(bad))
    sys.exit(1)
PY
echo "icon group 101 (16 24 32 48 64 128 256, 32-bit), manifest and version block: ok"

echo "== windows: tests under Wine"
wine_root=$out/wine
mkdir -p "$wine_root/home"
export HOME=$wine_root/home
export WINEPREFIX=$wine_root/prefix
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree,mshtml="
export WINEDEBUG=-all
# Wine turns the Unix arguments into UTF-16 through the locale.
export LANG=C.UTF-8 LC_ALL=C.UTF-8
export DISPLAY=
unset WAYLAND_DISPLAY
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT

if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "(making the Wine prefix; the first time only)"
  wine wineboot -i >"$wine_root/wineboot.log" 2>&1 || true
  # No X here: windows are made on Wine's null display driver.
  wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /t REG_SZ /d null /f >"$wine_root/reg.log" 2>&1
  # The desktop that wineboot started chose its display driver before the line
  # above: end that Wine session so the next one starts on the null driver.
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
fi
# Dark apps, as a user would choose them.
wine reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize' \
  /v AppsUseLightTheme /t REG_DWORD /d 0 /f >"$wine_root/reg.log" 2>&1 || { cat "$wine_root/reg.log"; exit 1; }

set +e
wine "$out/test_win32_host.exe" --host "$(winepath -w "$exe" 2>/dev/null)" --light-theme 0 \
  --args "नमस्ते" "😀🌸 परिवार" "தமிழ்" "" >"$out/test.out" 2>"$out/test.err"
code=$?
set -e
cat "$out/test.out"
if [ "$code" -ne 0 ]; then
  echo "windows.sh: the Win32 host tests failed (exit $code); Wine said:" >&2
  tail -n 20 "$out/test.err" >&2
  exit 1
fi
