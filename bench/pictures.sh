#!/usr/bin/env bash
# A verdict until Image1 has painted: the shipped pictures against a valid
# 4,000 x 3,000 photo, side by side in one run under wine.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/lib.sh
bash scripts/setup.sh
build_preset windows VerdictPaintBench >/dev/null
[ -n "${DISPLAY:-}" ] || start_virtual_display
"$wine_run" build/windows/bench/VerdictPaintBench.exe
