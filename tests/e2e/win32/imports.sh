#!/usr/bin/env bash
# The executable starts on Windows 7 SP1: every function it imports is in the
# table with a minimum version of 6.1 or older, and the PE header asks for no
# newer subsystem or system. And no DLL is looked for beside it: every DLL it
# imports is one of Windows 7's Known DLLs, which Windows takes from the
# system folder only, or comctl32, which the manifest binds to the system's
# side-by-side store. Nothing else fails it: an import the table lists but the
# executable no longer uses is fine.
#   imports.sh OBJDUMP EXE TABLE
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../../scripts/lib.sh"
objdump=$1 exe=$2 table=$3
floor=6.1

# "1 if version $1 is newer than $2"
newer() { awk -v a="$1" -v b="$2" 'BEGIN {
  split(a, x, "."); split(b, y, ".");
  print (x[1] + 0 > y[1] + 0 || (x[1] + 0 == y[1] + 0 && x[2] + 0 > y[2] + 0)) ? 1 : 0 }'; }

# HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\KnownDLLs of Windows 7 SP1.
known=" ADVAPI32 CLBCATQ COMDLG32 DIFXAPI GDI32 IERTUTIL IMAGEHLP IMM32 KERNEL32 LPK MSCTF MSVCRT
  NORMALIZ NSI OLE32 OLEAUT32 PSAPI RPCRT4 SECHOST SETUPAPI SHELL32 SHLWAPI URLMON USER32 USP10
  WININET WLDAP32 WS2_32 COMCTL32 "

declare -A minimum
while read -r dll function version; do
  [[ -z "$dll" || "$dll" == \#* ]] && continue
  minimum["${dll^^} $function"]=$version
done <"$table"

dump=$("$objdump" -p "$exe")
bad=0 count=0
while read -r dll function; do
  count=$((count + 1))
  version=${minimum["$dll $function"]:-}
  if [ -z "$version" ]; then
    echo "FAIL: imports $dll $function, which the table does not list"
    bad=1
  elif [ "$(newer "$version" "$floor")" = 1 ]; then
    echo "FAIL: imports $dll $function, which needs Windows $version"
    bad=1
  fi
done < <(awk -F'\t' '
  /DLL Name:/ { split($2, a, ": "); dll = toupper(a[2]); next }
  dll != "" && NF >= 3 && $2 ~ /^[0-9a-f]+$/ {
    n = split($3, f, " ");
    print dll, (n >= 2 ? f[n] : "ordinal-" f[1]) }' <<<"$dump" | sort -u)
[ $count -gt 0 ] || fail "no imports read from $exe"

while read -r dll; do
  if [[ ! "$(tr '\n' ' ' <<<"$known")" =~ " ${dll%.DLL} " ]]; then
    echo "FAIL: imports $dll, which is not a Known DLL: Windows would look for it beside the exe"
    bad=1
  fi
done < <(awk -F': ' '/DLL Name:/ { print toupper($2) }' <<<"$dump" | sort -u)

for field in Subsystem OSystem; do
  version=$(awk -v f="$field" '$1 == "Major" f "Version" { M = $2 } $1 == "Minor" f "Version" { m = $2 }
    END { print M "." m }' <<<"$dump")
  if [ "$version" = "." ] || [ "$(newer "$version" "$floor")" = 1 ]; then
    echo "FAIL: header asks for $field version '$version'"
    bad=1
  fi
done
[ $bad -eq 0 ] && echo "imports: $count functions, all on Windows 7 SP1"
exit $bad
