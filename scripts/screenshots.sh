#!/usr/bin/env bash
# Remakes the README's screenshots from the real program under wine, on a
# virtual display, with the fonts a school PC has:
#   docs/first-question.png  the window as it opens;
#   docs/right-answer.png    after a right answer;
#   docs/windows10-frame.png the window as it opens on the frame of Windows
#                            10 and 11 (22-pixel caption, 4-pixel padded border).
# With --web, only the page's, from Chromium headless:
#   docs/web-desktop.png     the page in a 1024 x 640 desktop window;
#   docs/web-phone.png       the page on a phone held upright (390 x 844).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/lib.sh
bash scripts/setup.sh
if [ "${1:-}" = --web ]; then
  build_preset web rachulec_web
  page="file://$PWD/build/web/page/index.html"
  node tests/web/screenshot.mjs "$page" docs/web-desktop.png 1024 640 "$PWD/build/web/chromium-shots"
  node tests/web/screenshot.mjs "$page" docs/web-phone.png 390 844 "$PWD/build/web/chromium-shots" mobile
  convert docs/web-phone.png -resize 390x844 docs/web-phone.png
  exit 0
fi
build_preset windows Rachulec wintext
exe=build/windows/app/Rachulec.exe
wintext=build/windows/tests/e2e/win32/wintext.exe
run=$wine_run
export RACHULEC_WINEPREFIX="$PWD/build/wineprefix-screenshots"

start_virtual_display

# Frame metrics under HKCU\Control Panel\Desktop\WindowMetrics, in twips when
# negative (15 to a pixel): caption height, padded border width.
frame() {
  local key='HKCU\Control Panel\Desktop\WindowMetrics'
  "$run" reg add "$key" /v CaptionHeight /d "$1" /f >/dev/null 2>&1
  "$run" reg add "$key" /v PaddedBorderWidth /d "$2" /f >/dev/null 2>&1
}
# The text of the n-th child window of the main window (creation order).
child() { "$run" "$wintext" "Rachulec v1.0" | tr -d '\r' | sed -n "${1}p" | cut -f7; }

# Starts the program, waits for its first question and leaves its window id in $wid.
start() {
  "$run" "$exe" &
  pid=$!
  wid=$(wait_for_window "Rachulec v1.0")
  xdotool windowfocus --sync "$wid"
  sleep 1
}
stop() {
  xdotool key alt+F4
  wait "$pid" || true
}

frame 18 0  # the frame wine gives a new prefix
start
import -window "$wid" docs/first-question.png
xdotool type --delay 50 "$(($(child 1) * $(child 3)))"
xdotool key Return
sleep 1
import -window "$wid" docs/right-answer.png
stop

frame -330 -60
start
import -window "$wid" docs/windows10-frame.png
stop
frame 18 0
echo "Remade docs/first-question.png, docs/right-answer.png and docs/windows10-frame.png"
