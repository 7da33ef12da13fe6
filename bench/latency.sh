#!/usr/bin/env bash
# Answer latency and the pool's worst pick, in-process under wine.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/lib.sh
bash scripts/setup.sh
build_preset windows LatencyBench >/dev/null
[ -n "${DISPLAY:-}" ] || start_virtual_display
"$wine_run" build/windows/bench/LatencyBench.exe
ls -l build/windows/app/Rachulec.exe | awk '{printf "Rachulec.exe: %d bytes (%.0f KiB)\n", $5, $5/1024}'
