#!/usr/bin/env bash
# The imports check itself fails where it must: on an import the table does
# not list, on one it dates after Windows 7 SP1, and on a DLL Windows would
# look for beside the exe (a program importing msimg32, listed in the table
# for the purpose); rows the executable does not import change nothing.
#   imports-check.sh OBJDUMP EXE TABLE MSIMG32_EXE
set -euo pipefail
objdump=$1 exe=$2 table=$3 msimg32Exe=$4
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
row='^KERNEL32\.DLL +GetLastError '  # imported by every build

grep -Ev "$row" "$table" >"$work/unlisted"
sed -E "s/($row+)[0-9.]+$/\16.2/" "$table" >"$work/newer"
{ cat "$table"; echo "USER32.DLL    SomeFunctionNobodyImports          10.0"; } >"$work/extra"
{ cat "$table"; echo "MSIMG32.DLL   TransparentBlt                    5.0"; } >"$work/msimg32"

bad=0
expect() {
  local want=$1 name=$2 program=${3:-$exe} reason=${4:-GetLastError} out status=0
  out=$(bash "$here/imports.sh" "$objdump" "$program" "$work/$name" 2>&1) || status=$?
  if [ "$want" = fail ] && { [ $status -eq 0 ] || ! grep -q "$reason" <<<"$out"; }; then
    echo "FAIL: the check passed with the table $name: $out"
    bad=1
  elif [ "$want" = pass ] && [ $status -ne 0 ]; then
    echo "FAIL: the check failed with the table $name: $out"
    bad=1
  fi
}
expect fail unlisted
expect fail newer
expect pass extra
expect fail msimg32 "$msimg32Exe" "MSIMG32.DLL, which is not a Known DLL"
[ $bad -eq 0 ] && echo "imports-check: 4 passed, 0 failed"
exit $bad
