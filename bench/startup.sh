#!/usr/bin/env bash
# Start-up of Rachulec.exe until the first question has painted, under wine,
# against the same first screen written straight against Win32
# (FirstScreenWindow.exe) and against the least Win32 program, a window with
# an edit and a button (MinimalWindow.exe); the three take turns in one run.
#   bench/startup.sh [RUNS]            the 64-bit build
#   PRESET=windows32 bench/startup.sh  the 32-bit build
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
runs=${1:-31}
source scripts/lib.sh
bash scripts/setup.sh
preset=${PRESET:-windows}
build_preset "$preset" Rachulec FirstScreenWindow MinimalWindow StartupTimer >/dev/null
[ -n "${DISPLAY:-}" ] || start_virtual_display
b=build/$preset
export RACHULEC_WINEPREFIX="${RACHULEC_WINEPREFIX:-$PWD/$b/wineprefix}"
"$wine_run" "$b/bench/StartupTimer.exe" "$runs" \
  "Z:$PWD/$b/app/Rachulec.exe" "Rachulec v1.0" \
  "Z:$PWD/$b/bench/FirstScreenWindow.exe" "Rachulec v0.0" \
  "Z:$PWD/$b/bench/MinimalWindow.exe" "Minimal"
