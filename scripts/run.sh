#!/usr/bin/env bash
# Sets up what is missing, builds Rachulec.exe and starts it under wine from
# the repository's root, which holds the pictures folder Obrazki/.
# Without an X display it runs the program on a virtual one instead, saves a
# screenshot once the first question is shown, and closes the program.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/setup.sh
cmake --preset windows >/dev/null
cmake --build --preset windows --target Rachulec -j "$(nproc)"
exe=build/windows/app/Rachulec.exe

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  # A desktop has a window manager: let it frame the window.
  export RACHULEC_WINEPREFIX="$PWD/build/wineprefix-desktop" RACHULEC_WINE_MANAGED=1
  exec cmake/wine-run.sh "$exe"
fi

source scripts/xvfb.sh
start_virtual_display
cmake/wine-run.sh "$exe" &
pid=$!
wid=$(timeout 60 xdotool search --sync --name '^Rachulec v1\.0$' | head -n1)
xdotool windowfocus --sync "$wid"
sleep 1
shot=build/screenshot.png
import -window "$wid" "$shot"
echo "No display here: Rachulec ran on a virtual one. Screenshot of its window: $shot"
xdotool key alt+F4
wait "$pid" || true
