#!/usr/bin/env bash
# What a screen reader reads of the drill: unpacks the release ZIP, starts its
# Rachulec.exe under wine on the current X display, drives a few rounds with
# real X input (Enter, Space and the mouse for "Dalej") and reads the window
# from another process through the accessibility interface, in each phase and
# as the events that tell readers of changes arrive.
#   reader.sh RELEASE_ZIP WINREADER_EXE
set -euo pipefail
zip=$1 reader=$2
source "$(dirname "${BASH_SOURCE[0]}")/../../../scripts/lib.sh"
run=$wine_run
need_display reader

work=$(mktemp -d)
pid= listener=
trap 'kill $listener $pid 2>/dev/null || true; rm -rf "$work"' EXIT
(cd "$work" && cmake -E tar xf "$zip")
cd "$work"/Rachulec-*-win*

title="Rachulec v1.0"
# The window is read from another process; a read that fails while the
# window is in the middle of a change is tried once more before it counts,
# and a second failure is said, not left to end the script unexplained.
table() {
  local out
  if ! out=$("$run" "$reader" "$title"); then
    echo "reader: reading the window failed; reading it again" >&2
    sleep 0.5
    out=$("$run" "$reader" "$title") || { echo "FAIL: the window could not be read" >&2; return 1; }
  fi
  tr -d '\r' <<<"$out"
}
on_fail() { echo "--- read:"; table; }

# Children in creation order: Label1..Label5, Image1, Label6, Edit1, Button1.
# What is read of each: class, name, description, shown or hidden; the roles
# of the system's own controls are the system's business, the picture's is ours.
reads() { table | cut -f1,3-5; }
expect_read() {  # PHASE F1 F2 VERDICT
  local phase=$1 f1=$2 f2=$3 verdict=$4 shown=hidden button=Sprawdzenie description=
  if [ "$phase" = reviewing ]; then shown=shown button=Dalej description=$verdict; fi
  local want got score
  score=$(table | sed -n 7p | cut -f3)  # the score line is read as it is shown
  want=$(printf '%s\n' \
    "Static	$f1		shown" "Static	*		shown" "Static	$f2		shown" "Static	=		shown" \
    "Static	$verdict		$shown" "OknoImage	$description		$shown" \
    "Static	$score		shown" "Edit	$f1 razy $f2		shown" \
    "Button	$button	$description	shown")
  got=$(reads)
  [ "$got" = "$want" ] || fail "$phase $f1 x $f2 read as"$'\n'"$got"$'\n'"instead of"$'\n'"$want"
  [ "$(table | sed -n 6p | cut -f2)" = graphic ] || fail "the picture is no graphic"
  printf -- '-- %s\n%s\n' "$phase" "$got"
}

# Records the events of the window's controls (focus, name and description
# changes) while the next action happens, in the order they come; heard then
# waits until none has come for a moment and keeps in $events what was read
# on each: KIND CLASS NAME DESCRIPTION.
listen() {
  "$run" "$reader" "$title" record 20 1500 >"$work/events" 2>&1 &
  listener=$!
  for _ in $(seq 200); do grep -q ready "$work/events" && return; sleep 0.05; done
  fail "the listener did not start"
}
heard() {
  wait $listener || fail "no events: $(tr -d '\r' <"$work/events")"
  listener=
  events=$(tr -d '\r' <"$work/events" | grep -v '^ready$')
  printf -- '-- events\n%s\n' "$events"
}
# What a reader hears of one step: one focus event, on CLASS as READING
# (name, tab, description), the control taking the focus renamed at most once
# (its focus reads it), the texts of other controls before it. With LEFT, the
# class of the control the focus leaves: a reader takes a change of the
# focused control for news of it, so nothing of LEFT comes before the focus
# and after it only LEFT's new texts, read as LEFT_NAME. Without, the focus
# is the last.
expect_focus_moved() {  # CLASS READING [LEFT LEFT_NAME]
  [ "$(grep -c '^focus' <<<"$events")" = 1 ] || fail "not one focus event: $events"
  [ "$(grep -c "^name	$1	" <<<"$events")" -le 1 ] || fail "$1 renamed more than once: $events"
  local before after
  before=$(sed '/^focus/,$d' <<<"$events")
  after=$(sed '1,/^focus/d' <<<"$events")
  [ "$(grep '^focus' <<<"$events")" = "focus	$1	$2" ] || fail "the focus not on $1 as $2: $events"
  if [ $# -lt 3 ]; then
    [ -z "$after" ] || fail "heard after the focus: $events"
    return
  fi
  ! cut -f2 <<<"$before" | grep -qxF "$3" || fail "$3 changed before the focus left it: $events"
  [ -n "$after" ] && ! cut -f2,3 <<<"$after" | grep -vqxF "$3	$4" ||
    fail "after the focus, not $3's new texts (as $4) alone: $events"
}


"$run" Rachulec.exe &
pid=$!
wid=$(wait_for_window "Rachulec v1.0") || fail "no window"
xdotool windowfocus --sync "$wid"
sleep 1

factor() { table | sed -n "${1}p" | cut -f3; }
f1=$(factor 1) f2=$(factor 3)
[[ "$f1" =~ ^([1-9]|10)$ && "$f2" =~ ^([1-9]|10)$ ]] || fail "factors '$f1' '$f2'"
expect_read answering "$f1" "$f2" ""

# A right answer, judged with Enter: the focus lands on the button, and what
# is read there is already its new caption with the verdict.
xdotool type --delay 50 "$((f1 * f2))"
listen
xdotool key Return
heard
expect_focus_moved Button "Dalej	Dobrze!"
grep -qx "name	OknoImage	Dobrze!	" <<<"$events" || fail "picture: $events"
expect_read reviewing "$f1" "$f2" "Dobrze!"

# "Dalej" with Space: a new question (the pair is mastered), the verdict gone.
listen
xdotool key space
heard
g1=$(factor 1) g2=$(factor 3)
[ "$g1 $g2" != "$f1 $f2" ] || fail "the mastered pair came again"
expect_focus_moved Edit "$g1 razy $g2	" Button Sprawdzenie
expect_read answering "$g1" "$g2" ""

# A wrong answer: the product is what is heard.
xdotool type --delay 50 "$((g1 * g2 + 1))"
listen
xdotool key Return
heard
expect_focus_moved Button "Dalej	Wynik: $((g1 * g2))"
expect_read reviewing "$g1" "$g2" "Wynik: $((g1 * g2))"

# "Dalej" with the mouse, at the middle of the button as the reader places it.
read -r left top right bottom < <(table | sed -n 9p | cut -f6-9)
listen
xdotool mousemove $(((left + right) / 2)) $(((top + bottom) / 2)) click 1
heard
h1=$(factor 1) h2=$(factor 3)
expect_focus_moved Edit "$h1 razy $h2	" Button Sprawdzenie
expect_read answering "$h1" "$h2" ""

# Right again, and "Dalej" with Enter.
xdotool type --delay 50 "$((h1 * h2))"
listen
xdotool key Return
heard
expect_focus_moved Button "Dalej	Dobrze!"
expect_read reviewing "$h1" "$h2" "Dobrze!"
listen
xdotool key Return
heard
k1=$(factor 1) k2=$(factor 3)
expect_focus_moved Edit "$k1 razy $k2	" Button Sprawdzenie
expect_read answering "$k1" "$k2" ""

xdotool key alt+F4
wait_gone $pid || fail "still running after Alt+F4"
echo "reader: 1 passed, 0 failed"
