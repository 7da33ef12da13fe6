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
if ! grep -qsF '"Comic Sans MS"="Comic Neue"' "$WINEPREFIX/user.reg"; then
  wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Comic Sans MS' /d 'Comic Neue' /f \
    >/dev/null 2>&1
fi
