#!/usr/bin/env bash
# A verdict until Image1 has painted: the shipped pictures against a valid
# 4,000 x 3,000 photo, side by side in one run under wine.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/setup.sh
cmake --preset windows >/dev/null
cmake --build --preset windows --target VerdictPaintBench -j 8 >/dev/null
source scripts/xvfb.sh
[ -n "${DISPLAY:-}" ] || start_virtual_display
cmake/wine-run.sh build/windows/bench/VerdictPaintBench.exe
