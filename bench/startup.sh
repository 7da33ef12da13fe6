#!/usr/bin/env bash
# Start-up of Rachulec.exe against the least possible Win32 program, both
# under wine, alternating, until the first question is shown.
#   bench/startup.sh [RUNS]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
runs=${1:-15}
bash scripts/setup.sh
cmake --preset windows >/dev/null
cmake --build --preset windows --target Rachulec MinimalWindow StartupTimer -j "$(nproc)" >/dev/null
source scripts/xvfb.sh
[ -n "${DISPLAY:-}" ] || start_virtual_display
b=build/windows
cmake/wine-run.sh "$b/bench/StartupTimer.exe" "$runs" \
  "Z:$PWD/$b/app/Rachulec.exe" "Rachulec v1.0" "Z:$PWD/$b/bench/MinimalWindow.exe" "Minimal"
