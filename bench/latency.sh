#!/usr/bin/env bash
# Answer latency and the pool's worst pick, in-process under wine.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/setup.sh
cmake --preset windows >/dev/null
cmake --build --preset windows --target LatencyBench -j "$(nproc)" >/dev/null
source scripts/xvfb.sh
[ -n "${DISPLAY:-}" ] || start_virtual_display
cmake/wine-run.sh build/windows/bench/LatencyBench.exe
ls -l build/windows/app/Rachulec.exe | awk '{printf "Rachulec.exe: %d bytes (%.0f KiB)\n", $5, $5/1024}'
