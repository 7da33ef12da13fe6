#!/usr/bin/env bash
# The pictures come from the start folder, never from beside the program.
# The program's own folder holds lying pictures: a Blad.bmp of 4 KiB whose
# header claims 8,000 x 8,000 pixels at 24 bits (the system's loader reads
# beyond the file's end and crashes), and an OK.bmp 16,385 pixels wide,
# beyond the bounds. The start folder, as a shortcut's "Rozpocznij w" gives
# it, holds good ones: green for a right answer, blue for a wrong one, each
# with a magenta lower part, the transparent colour. The program must start,
# show the start folder's pictures and close with exit code 0.
#   two-folders.sh EXE WINTEXT_EXE
set -euo pipefail
exe=$1 wintext=$2
source "$(dirname "${BASH_SOURCE[0]}")/../../../scripts/lib.sh"
run=$wine_run
need_display two-folders

work=$(mktemp -d)
pid=
trap 'kill $pid 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -p "$work/program/Obrazki" "$work/start/Obrazki"
cp "$exe" "$work/program/Rachulec.exe"
# bitmap FILE WIDTH HEIGHT DECLARED_HEIGHT BYTES TOP_COLOUR: a 24-bit bitmap,
# the top half of the rows in TOP_COLOUR (RRGGBB), the rest magenta; the
# header may declare more rows than are written, and the file may be cut to
# BYTES (0: whole).
bitmap() {
  python3 - "$@" <<'PY'
import struct, sys
path, width, height, declared, cut, top = sys.argv[1], *map(int, sys.argv[2:6]), sys.argv[6]
stride = (width * 3 + 3) & ~3
rows = []
for y in range(height):  # bottom-up
    r, g, b = bytes.fromhex(top) if y >= height // 2 else (255, 0, 255)
    rows.append((bytes((b, g, r)) * width).ljust(stride, b"\0"))
pixels = b"".join(rows)
header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
info = struct.pack("<IiiHHIIiiII", 40, width, declared, 1, 24, 0, 0, 2835, 2835, 0, 0)
data = header + info + pixels
open(path, "wb").write(data[:cut] if cut else data)
PY
}
bitmap "$work/program/Obrazki/Blad.bmp" 8000 1 8000 4096 FF0000
bitmap "$work/program/Obrazki/OK.bmp" 16385 2 2 0 FF0000
bitmap "$work/start/Obrazki/OK.bmp" 24 24 24 0 00FF00
bitmap "$work/start/Obrazki/Blad.bmp" 24 24 24 0 0000FF
cd "$work/start"

texts() { "$run" "$wintext" "Rachulec v1.0" | tr -d '\r'; }
on_fail() { echo "--- window:"; texts; }
child() { texts | sed -n "${1}p" | cut -f"$2"; }
# The colour on the screen two pixels into Image1 (child 6), as RRGGBB.
shown() {
  local x y
  x=$(child 6 8) y=$(child 6 9)
  import -window root -crop "1x1+$((x + 2))+$((y + 2))" -depth 8 txt:- |
    sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | tail -n1 | tr a-f A-F
}

# Its output goes nowhere: a crash dialog left behind must not hold the test's own.
"$run" ../program/Rachulec.exe >/dev/null 2>&1 &
pid=$!
wid=$(wait_for_window "Rachulec v1.0") || {
  kill -0 $pid 2>/dev/null && fail "no window after 60 s"
  status=0; wait $pid || status=$?; pid=
  fail "no window; the program ended with exit code $status"; }
xdotool windowfocus --sync "$wid"
sleep 1
f1=$(child 1 7) f2=$(child 3 7)
xdotool type --delay 50 "$((f1 * f2))"
xdotool key Return
sleep 1
[ "$(child 5 7)" = "Dobrze!" ] || fail "no praise"
[ "$(shown)" = 00FF00 ] || fail "the praise picture shows $(shown), not the start folder's green"
xdotool key Return
sleep 1
g1=$(child 1 7) g2=$(child 3 7)
xdotool type --delay 50 "$((g1 * g2 + 1))"
xdotool key Return
sleep 1
[ "$(child 5 7)" = "Wynik: $((g1 * g2))" ] || fail "no result"
[ "$(shown)" = 0000FF ] || fail "the error picture shows $(shown), not the start folder's blue"
xdotool key alt+F4
wait_gone $pid || fail "still running after Alt+F4"
status=0
wait $pid || status=$?
pid=
[ $status -eq 0 ] || fail "exit code $status"
echo "two-folders: 1 passed, 0 failed"
