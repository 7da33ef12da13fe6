#!/usr/bin/env bash
# Gives the wine prefix in $WINEPREFIX the window font of a school PC:
# Comic Sans MS is drawn with Comic Neue (regular). Checks the prefix's
# registry file first, so a prefix that has it costs no wine start.
set -euo pipefail
: "${WINEPREFIX:?}"
if ! grep -qsF '"Comic Sans MS"="Comic Neue"' "$WINEPREFIX/user.reg"; then
  wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Comic Sans MS' /d 'Comic Neue' /f \
    >/dev/null 2>&1
fi
