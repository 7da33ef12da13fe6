#!/usr/bin/env bash
# Runs a Windows executable under wine with a private, quiet prefix.
# Uses $DISPLAY, else $RACHULEC_DISPLAY, else a virtual display of its own.
# Unless RACHULEC_WINE_MANAGED=1, windows are not left to a window manager:
# there is none on a virtual display, and wine would wait two seconds for one
# each time a window is hidden.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../lib.sh"
export WINEPREFIX="${RACHULEC_WINEPREFIX:-$RACHULEC_ROOT/build/wineprefix}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
if [ ! -f "$WINEPREFIX/.ready" ]; then
  mkdir -p "$WINEPREFIX"
  # One prefix creation at a time when tests start in parallel.
  flock "$WINEPREFIX/.lock" bash -c '[ -f "$WINEPREFIX/.ready" ] || {
    wineboot -i >/dev/null 2>&1
    if [ "${RACHULEC_WINE_MANAGED:-0}" != 1 ]; then
      wine reg add "HKCU\\Software\\Wine\\X11 Driver" /v Managed /d N /f >/dev/null 2>&1
    fi
    wineserver -w
    touch "$WINEPREFIX/.ready"; }'
fi
# On every start, so that a prefix made before gets the fonts too.
"$here/wine-fonts.sh"
if [ -n "${DISPLAY:-}" ]; then
  exec wine "$@"
fi
start_virtual_display
status=0
wine "$@" || status=$?
exit $status
