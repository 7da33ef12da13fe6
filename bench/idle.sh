#!/usr/bin/env bash
# CPU time Rachulec.exe uses while it waits for the learner: started under
# wine, left alone for 10 seconds once its window shows, measured from /proc.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
seconds=${1:-10}
source scripts/lib.sh
bash scripts/setup.sh
build_preset windows Rachulec >/dev/null
[ -n "${DISPLAY:-}" ] || start_virtual_display
"$wine_run" build/windows/app/Rachulec.exe &
wait_for_window "Rachulec v1.0" >/dev/null
sleep 1
pid=$(pgrep -f 'Rachulec\.exe' | while read -r p; do
  [ "$(cat /proc/$p/comm)" = "Rachulec.exe" ] && echo "$p"; done | head -n1)
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)
a=$(ticks "$pid")
sleep "$seconds"
b=$(ticks "$pid")
echo "idle CPU over ${seconds} s: Rachulec.exe used $(( (b - a) * 1000 / hz )) ms (resolution $(( 1000 / hz )) ms)"
kill "$pid"
