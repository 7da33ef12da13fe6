#!/usr/bin/env bash
# No DLL is looked for beside the program. A DLL of each name the executable
# imports is left in its folder; each ends the process with exit code 77 once
# loaded. Wine is told to prefer the program's folder for each of them that
# Windows would look for there: all but Windows 7's Known DLLs and comctl32,
# which the manifest binds to the side-by-side store (wine itself keeps no
# Known DLLs: told so, it loads a planted kernel32.dll). The program must
# start, answer and close with exit code 0.
# Two controls show that the test sees a planted DLL: a program importing
# msimg32, as Rachulec.exe once did, is ended by the planted msimg32.dll; and
# LoadLibrary("msimg32.dll") takes the planted one unless the program's first
# call has confined the search to the system folder.
#   planted-dlls.sh OBJDUMP EXE PLANTED_DLL PROBE_EXE DLL_SEARCH_PROBE_EXE
set -euo pipefail
objdump=$1 exe=$2 planted=$3 probe=$4 searchProbe=$5
source "$(dirname "${BASH_SOURCE[0]}")/../../../scripts/lib.sh"
run=$wine_run
need_display planted-dlls
known=" advapi32 clbcatq comdlg32 difxapi gdi32 iertutil imagehlp imm32 kernel32 lpk msctf msvcrt"
known+=" normaliz nsi ole32 oleaut32 psapi rpcrt4 sechost setupapi shell32 shlwapi urlmon user32"
known+=" usp10 wininet wldap32 ws2_32 comctl32 "

work=$(mktemp -d)
pid=
trap 'kill $pid 2>/dev/null || true; rm -rf "$work"' EXIT
cp "$exe" "$work/Rachulec.exe"
cp "$probe" "$work/probe.exe"
cp "$searchProbe" "$work/search-probe.exe"
cp -r "$RACHULEC_ROOT/Obrazki" "$work/"
cd "$work"

imported() { "$objdump" -p "$1" | awk -F': ' '/DLL Name:/ { print tolower($2) }' | sed 's/\.dll$//' | sort -u; }
# Plants a DLL of each name the executable imports; prints the overrides
# that make wine look beside it first where Windows would.
plant() {
  local name overrides=
  for name in $(imported "$1"); do
    cp "$planted" "$name.dll"
    [[ "$known" == *" $name "* ]] || overrides+="${overrides:+,}$name"
  done
  echo "mscoree,mshtml=${overrides:+;$overrides=n,b}"
}
exited() { local status=0; WINEDLLOVERRIDES=$1 "$run" "${@:2}" || status=$?; echo $status; }

[ "$(exited "$(plant probe.exe)" probe.exe)" = 77 ] || fail "the control importing msimg32 ran without the planted DLL"
rm -f ./*.dll
cp "$planted" msimg32.dll
[ "$(exited "mscoree,mshtml=;msimg32=n,b" search-probe.exe -)" = 77 ] || fail "LoadLibrary did not take the planted DLL"
[ "$(exited "mscoree,mshtml=;msimg32=n,b" search-probe.exe)" = 0 ] || fail "the planted DLL was loaded after the search was confined to the system folder"
rm -f ./*.dll

overrides=$(plant Rachulec.exe)
echo "planted: $(imported Rachulec.exe | tr '\n' ' ')(WINEDLLOVERRIDES=$overrides)"
WINEDLLOVERRIDES=$overrides "$run" Rachulec.exe &
pid=$!
wid=$(wait_for_window "Rachulec v1.0") || {
  status=0; wait $pid || status=$?
  fail "no window; the program ended with exit code $status (77: a planted DLL ran)"; }
xdotool windowfocus --sync "$wid"
sleep 1
# An answer, so that a verdict picture is drawn with its transparency.
xdotool type --delay 50 0
xdotool key Return
sleep 1
xdotool key alt+F4
wait_gone $pid || fail "still running after Alt+F4"
status=0
wait $pid || status=$?
pid=
[ $status -eq 0 ] || fail "exit code $status (77: a planted DLL ran)"
echo "planted-dlls: 1 passed, 0 failed"
