#!/usr/bin/env bash
# Sets up what is missing, builds the program and starts it from the
# repository's root, which holds the pictures folder Obrazki/.
#   scripts/run.sh          the native program (GTK 4)
#   scripts/run.sh --wine   Rachulec.exe under wine
#   scripts/run.sh --web    the page, build/web/page/index.html, in a browser
# Without an X display it runs the program on a virtual one instead, saves a
# screenshot once the first question is shown, and closes the program.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/lib.sh
mode=native
case "${1:-}" in
  "") ;;
  --wine) mode=wine ;;
  --web) mode=web ;;
  *)
    echo "usage: scripts/run.sh [--wine | --web]" >&2
    exit 2
    ;;
esac
bash scripts/setup.sh

if [ "$mode" = web ]; then
  build_preset web rachulec_web
  page="$PWD/build/web/page/index.html"
  if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    # Opened from the file, as from a USB stick: the carried pictures show.
    exec chromium --user-data-dir="$PWD/build/web/chromium-run" "file://$page"
  fi
  shot=build/web/screenshot.png
  node tests/web/screenshot.mjs "file://$page" "$shot" 800 600 "$PWD/build/web/chromium-shot"
  echo "No display here. The page is $page (open it in any browser, or serve"
  echo "build/web/page/ with a static web server). Screenshot of it: $shot"
  exit 0
fi

if [ "$mode" = native ]; then
  build_preset native rachulec
  start=(build/native/app/rachulec)
else
  build_preset windows Rachulec
  start=("$wine_run" build/windows/app/Rachulec.exe)
fi

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  # A desktop has a window manager: under wine, let it frame the window.
  export RACHULEC_WINEPREFIX="$PWD/build/wineprefix-desktop" RACHULEC_WINE_MANAGED=1
  exec "${start[@]}"
fi

start_virtual_display
shot=build/screenshot.png
if [ "$mode" = native ]; then
  # A session bus of its own, so that nothing the program starts outlives it.
  # With no window manager to turn Alt+F4 into a close request, it is ended.
  export GDK_BACKEND=x11 GSK_RENDERER=cairo
  session=(dbus-run-session --) close="kill \$pid"
else
  session=() close="xdotool key alt+F4"
fi
"${session[@]}" bash -c '
  source scripts/lib.sh
  "$@" &
  pid=$!
  wid=$(wait_for_window "Rachulec v1.0")
  xdotool windowfocus --sync "$wid"
  sleep 1
  import -window "$wid" "'"$shot"'"
  '"$close"'
  wait "$pid" || true
' run "${start[@]}" 2>&1 | { grep -v -e "^dbus-daemon\[" -e "^SpiRegistry" || true; }
echo "No display here: Rachulec ran on a virtual one. Screenshot of its window: $shot"
