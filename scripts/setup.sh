#!/usr/bin/env bash
# Installs, with apt-get, whatever the build and the tests need and is missing
# on a Debian 12 machine. Does nothing when everything is there.
set -euo pipefail

packages=(
  cmake make g++ googletest libgtest-dev libbenchmark-dev
  g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64
  g++-mingw-w64-i686 binutils-mingw-w64-i686
  wine wine64 wine32:i386 xvfb xauth xdotool x11-utils imagemagick
  fonts-wine fonts-comic-neue fonts-urw-base35
  clang libclang-rt-14-dev clang-format
  libgtk-4-dev pkg-config libx11-dev libxdamage-dev fonts-comic-neue locales
  dbus dbus-daemon dbus-x11 at-spi2-core python3-pyatspi gir1.2-atspi-2.0 orca
  dpkg-dev desktop-file-utils procps lintian appstream groff-base librsvg2-common
  sway wtype grim
  wixl msitools osslsigncode faketime openssl
  emscripten binaryen zopfli woff2 fonttools chromium zip unzip firefox-esr webkit2gtk-driver
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
if [ ${#missing[@]} -gt 0 ]; then
  # The 32-bit build's tests run under wine's 32-bit half.
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    $sudo dpkg --add-architecture i386
  fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The score line's comma is tested under a Polish locale.
if ! locale -a 2>/dev/null | grep -qi '^pl_PL\.utf-\?8$'; then
  echo "Generating the pl_PL.UTF-8 locale"
  $sudo sed -i 's/^# *\(pl_PL.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^pl_PL.UTF-8 UTF-8' /etc/locale.gen || echo 'pl_PL.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
  $sudo locale-gen >/dev/null
fi
