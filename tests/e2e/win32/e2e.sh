#!/usr/bin/env bash
# End to end: unpacks the release ZIP, starts its Rachulec.exe under wine on
# the current X display from the unpacked folder, types into it with real X
# keyboard input and reads its windows from outside.
#   e2e.sh RELEASE_ZIP WINTEXT_EXE SCREENSHOT
set -euo pipefail
zip=$1 wintext=$2 screenshot=$3
source "$(dirname "${BASH_SOURCE[0]}")/../../../scripts/lib.sh"
run=$wine_run
need_display e2e

work=$(mktemp -d)
pid=
trap 'kill $pid 2>/dev/null || true; rm -rf "$work"' EXIT
(cd "$work" && cmake -E tar xf "$zip")
folder=$(basename "$zip" .zip)
cd "$work/$folder" || fail "the ZIP does not unpack into $folder"
[ -f Obrazki/OK.bmp ] && [ -f Obrazki/Blad.bmp ] || fail "pictures missing from the release"
[ -s CZYTAJ.txt ] || fail "the note CZYTAJ.txt missing from the release"

on_fail() { echo "--- window:"; texts; }
texts() { "$run" "$wintext" "Rachulec v1.0" | tr -d '\r'; }
# The text of the n-th child window (creation order), 1-based.
child() { texts | sed -n "${1}p" | cut -f7; }
field() { texts | sed -n "${1}p" | cut -f"$2"; }
# A pick may take up to half a second when the drawn pair is already mastered.
settle() { sleep 1; }

"$run" Rachulec.exe some arguments that make no difference &
pid=$!
wid=$(wait_for_window "Rachulec v1.0") || fail "no window"
# Without a window manager the window needs the X focus given to it.
xdotool windowfocus --sync "$wid"
settle

# Children in creation order: Label1..Label5, Image1, Label6, Edit1, Button1.
f1=$(child 1) f2=$(child 3)
[[ "$f1" =~ ^([1-9]|10)$ && "$f2" =~ ^([1-9]|10)$ ]] || fail "factors '$f1' '$f2'"
[ "$(child 2)" = "*" ] && [ "$(child 4)" = "=" ] || fail "signs"
[ "$(field 5 2)" = 0 ] || fail "verdict shown before an answer"
[ "$(child 7)" = '[ODPOWIEDZI]\nwszystkie: 0\npoprawne: 0' ] || fail "score line at start"
[ "$(field 8 4)" = 1 ] || fail "entry field not focused at start"
[ "$(child 9)" = "Sprawdzenie" ] || fail "button caption at start"

# Right answer, keyboard only.
xdotool type --delay 50 "$((f1 * f2))"
xdotool key Return
settle
[ "$(child 5)" = "Dobrze!" ] || fail "no praise"
[ "$(field 5 2)" = 1 ] || fail "verdict hidden"
[ "$(child 9)" = "Dalej" ] && [ "$(field 9 4)" = 1 ] || fail "button not focused as Dalej"
[ "$(field 8 3)" = 0 ] || fail "entry field still enabled"
[ "$(field 6 2)" = 1 ] || fail "verdict picture hidden"
[ "$(child 7)" = '[ODPOWIEDZI]\nwszystkie: 1\npoprawne: 1 (100%)' ] || fail "score after right"
import -window root "$screenshot" 2>/dev/null || true

# Next question, then a wrong answer.
xdotool key Return
settle
g1=$(child 1) g2=$(child 3)
[ "$(child 9)" = "Sprawdzenie" ] && [ "$(field 8 4)" = 1 ] || fail "not back to answering"
[ "$(field 5 2)" = 0 ] || fail "verdict still shown"
xdotool type --delay 50 "$((g1 * g2 + 1))"
xdotool key Return
settle
[ "$(child 5)" = "Wynik: $((g1 * g2))" ] || fail "wrong answer verdict"
score=$(child 7)
[ "$score" = '[ODPOWIEDZI]\nwszystkie: 2\npoprawne: 1 (50%)' ] || fail "score after wrong: $score"

# Closing the window ends the program, with exit code 0.
xdotool key alt+F4
wait_gone $pid || fail "still running after Alt+F4"
status=0
wait $pid || status=$?
[ $status -eq 0 ] || fail "exit code $status"
echo "e2e: 1 passed, 0 failed"
