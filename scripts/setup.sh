#!/usr/bin/env bash
# Installs, with apt-get, whatever the build and the tests need and is missing
# on a Debian 12 machine. Does nothing when everything is there.
set -euo pipefail

packages=(
  cmake make g++ googletest libgtest-dev libbenchmark-dev
  g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64
  wine wine64 xvfb xauth xdotool x11-utils imagemagick
  clang libclang-rt-14-dev clang-format
)

# --- The native GTK 4 program: its build, its Debian package, its end-to-end
# test (a private D-Bus session, AT-SPI read from Debian's Python) and its
# start-up benchmark; and the comma locale pl_PL.UTF-8 for its tests.
packages+=(
  libgtk-4-dev pkg-config libx11-dev libxdamage-dev
  dbus dbus-x11 at-spi2-core python3-pyatspi gir1.2-atspi-2.0
  dpkg-dev desktop-file-utils xdotool fonts-comic-neue procps
)
if ! locale -a 2>/dev/null | grep -qix 'pl_PL\.utf-\?8'; then
  as_root=""
  [ "$(id -u)" -ne 0 ] && as_root="sudo"
  if ! dpkg-query -W -f='${Status}' locales 2>/dev/null | grep -q "install ok installed"; then
    $as_root apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $as_root apt-get install -y -qq --no-install-recommends locales >/dev/null
  fi
  echo "Generating the locale pl_PL.UTF-8"
  $as_root sed -i 's/^# *\(pl_PL\.UTF-8 UTF-8\)$/\1/' /etc/locale.gen
  grep -qx 'pl_PL.UTF-8 UTF-8' /etc/locale.gen ||
    echo 'pl_PL.UTF-8 UTF-8' | $as_root tee -a /etc/locale.gen >/dev/null
  $as_root locale-gen >/dev/null
fi
# --- end of the native GTK 4 block

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
