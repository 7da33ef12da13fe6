#!/usr/bin/env bash
# Where the bytes of Rachulec.exe go, for the 64- and the 32-bit build: the
# release file's size and sections, then, from a build that keeps its symbols
# and link map (build/size-<preset>), the library members that take the most
# space and the largest symbols.
#   bench/size.sh [SYMBOLS]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/lib.sh
top=${1:-15}
# Hexadecimal to number, for awks without strtonum.
hex='function hex(s,  i, v) { sub(/^0x/, "", s); v = 0
  for (i = 1; i <= length(s); i++) v = v * 16 + index("0123456789abcdef", tolower(substr(s, i, 1))) - 1
  return v }
'
bash scripts/setup.sh
for preset in windows windows32; do
  case $preset in
    windows) tools=x86_64-w64-mingw32 ;;
    windows32) tools=i686-w64-mingw32 ;;
  esac
  build_preset "$preset" Rachulec >/dev/null
  cmake --preset "$preset" -B "build/size-$preset" -DRACHULEC_LINK_MAP=ON >/dev/null
  cmake --build "build/size-$preset" --target Rachulec -j "$(nproc)" >/dev/null
  exe=build/$preset/app/Rachulec.exe
  full=build/size-$preset/app/Rachulec.exe

  bytes=$(stat -c %s "$exe")
  echo "== $preset: $exe, $bytes bytes ($(((bytes + 1023) / 1024)) KiB)"
  "$tools-size" -A "$exe" | awk 'NR > 2 && $1 ~ /^\./ { printf "  %-10s %8d\n", $1, $2 }'

  echo "-- library members by bytes in code and data"
  awk "$hex"'
    /^Linker script and memory map/ { on = 1; next }
    !on { next }
    /^ \.(text|rdata|data|xdata|pdata|eh_frame)/ {
      if (NF >= 4) { add($3, $4) } else { pending = 1 }
      next
    }
    pending && $1 ~ /^0x/ && NF == 3 { add($2, $3) }
    { pending = 0 }
    function add(size, file) { n = split(file, p, "/"); bytes[p[n]] += hex(size) }
    END { for (f in bytes) if (bytes[f] > 0) printf "%8d  %s\n", bytes[f], f }
  ' "build/size-$preset/app/Rachulec.map" | sort -rn | head -n "$top"

  echo "-- largest symbols"
  "$tools-nm" --size-sort -S -C "$full" | awk '$3 !~ /^[Nn]$/ && $4 !~ /^\.[a-z_]+$/' |
    tail -n "$top" | sort -k2,2r |
    awk "$hex"'{ size = hex($2); $1 = $2 = ""; printf "%8d %s\n", size, substr($0, 3) }'
  echo
done
