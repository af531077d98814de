#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the application need.
# Quiet and idempotent: apt-get runs only when something is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  clang libclang-rt-14-dev
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools
  qt6-httpserver-dev qt6-websockets-dev qt6-l10n-tools
  libqt6sql6-sqlite libqt6opengl6-dev
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-templates
  qml6-module-qtquick-layouts qml6-module-qtquick-window qml6-module-qtqml-workerscript
  qml6-module-qtqml qml6-module-qtqml-models qml6-module-qtquick-shapes qml6-module-qttest qml6-module-qtquick-dialogs
  qcoro-qt6-dev nlohmann-json3-dev qtkeychain-qt6-dev libsecret-1-dev gnome-keyring dbus
  fonts-noto-core fonts-noto-ui-core fonts-noto-color-emoji fonts-material-design-icons-iconfont
  fontconfig libgl1-mesa-dri xvfb xauth
  libswe-dev libicu-dev tzdata libboost1.81-dev
  libsodium-dev libsqlite3-dev poppler-utils zip unzip
  python3-pyatspi at-spi2-core
  g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64 wine wine64 icoutils
  dpkg-dev fakeroot file
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -gt 0 ]; then
  echo "Installing ${#missing[@]} missing package(s): ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" != 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq >/dev/null
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  fc-cache -f >/dev/null 2>&1 || true
fi
