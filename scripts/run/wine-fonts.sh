#!/usr/bin/env bash
# Gives the wine prefix in $WINEPREFIX the fonts a school PC has: wine's own
# TrueType fonts (Marlett draws the caption buttons, Tahoma the dialogs), which
# wine reads only from the prefix's Fonts folder, and Comic Sans MS drawn with
# Comic Neue (regular). Costs no wine start when the prefix has them already.
set -euo pipefail
: "${WINEPREFIX:?}"
fonts="$WINEPREFIX/drive_c/windows/Fonts"
mkdir -p "$fonts"
for font in /usr/share/wine/fonts/*.ttf; do
  [ -e "$font" ] || continue
  [ -e "$fonts/${font##*/}" ] || ln -sf "$font" "$fonts/" 2>/dev/null || true
done
# The registry file is written when the wine server ends: it is waited for, so
# that the next start finds the value there, and so that no program starts with
# the desktop this server may have made without a display.
replacement='"Comic Sans MS"="Comic Neue"'
if ! grep -qsF "$replacement" "$WINEPREFIX/user.reg"; then
  flock "$WINEPREFIX/.lock" bash -c 'grep -qsF "$1" "$WINEPREFIX/user.reg" || {
    wine reg add "HKCU\\Software\\Wine\\Fonts\\Replacements" /v "Comic Sans MS" \
      /d "Comic Neue" /f >/dev/null 2>&1
    wineserver -w; }' _ "$replacement"
fi
