#!/usr/bin/env bash
# The executable imports nothing but DLLs every Windows has.
#   imports.sh OBJDUMP EXE
set -euo pipefail
objdump=$1 exe=$2
allowed='^(KERNEL32|USER32|GDI32|COMCTL32|MSIMG32|ADVAPI32|msvcrt)\.dll$'
bad=0
while read -r dll; do
  if [[ ! "$dll" =~ $allowed ]]; then
    echo "FAIL: imports $dll"
    bad=1
  fi
done < <("$objdump" -p "$exe" | sed -n 's/^\s*DLL Name: //p')
[ $bad -eq 0 ] && echo "imports: 1 passed, 0 failed"
exit $bad
