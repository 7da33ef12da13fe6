#!/usr/bin/env bash
# End to end for the native program: starts it on an X display (or, with
# RACHULEC_WAYLAND=1, under a headless sway of its own) inside a private
# D-Bus session, drives it from another process (drive.py: AT-SPI
# and real key presses), closes it through its close button and wants exit
# code 0. Afterwards no daemon of that session may still be running.
#   gtk-e2e.sh MODE PROGRAM FOLDER
# MODE is drive.py's (drill, first or orca); FOLDER becomes the current
# directory. In orca mode (X11) the screen reader Orca listens instead of
# listen.py, with its settings and log in $RACHULEC_ORCA_HOME (orca.sh).
set -euo pipefail
mode=$1 program=$(realpath "$2") folder=$3
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../../../scripts/lib.sh"

if [ "${RACHULEC_IN_SESSION:-}" != 1 ]; then
  leftover=$(mktemp)
  status=0
  if [ "${RACHULEC_WAYLAND:-}" = 1 ]; then
    RACHULEC_IN_SESSION=1 RACHULEC_LEFTOVER=$leftover \
      timeout 120 bash "$wayland_run" bash "$0" "$@" || status=$?
  else
    start_virtual_display
    RACHULEC_IN_SESSION=1 RACHULEC_LEFTOVER=$leftover \
      timeout 120 dbus-run-session -- bash "$0" "$@" || status=$?
  fi
  # The session's daemons end with its bus; give them a moment to go.
  still_running() {
    local pid name
    while read -r pid name; do
      if [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = "$name" ]; then echo "$pid $name"; fi
    done < <(sort -u "$leftover")
  }
  alive=
  for _ in $(seq 50); do
    alive=$(still_running)
    [ -z "$alive" ] && break
    sleep 0.1
  done
  rm -f "$leftover"
  if [ -n "$alive" ]; then
    fail "still running after the session ended: $(tr '\n' ' ' <<<"$alive")"
  fi
  exit $status
fi

# Inside the session.
wayland=${RACHULEC_WAYLAND:-}
[ "$wayland" = 1 ] || export GDK_BACKEND=x11 GSK_RENDERER=cairo
# The title bar's buttons are found by their untranslated names; every other
# locale category stays as it was given.
if [ -n "${LC_ALL:-}" ]; then
  export LANG=$LC_ALL
  unset LC_ALL
fi
export LC_MESSAGES=C.UTF-8 LANGUAGE=
pid=
# The daemons started for this session: its bus (a child of
# dbus-run-session, our parent), the accessibility bus and the registry, which
# carry this session's address.
session_daemons() {
  local p
  {
    pgrep -P "$PPID" -x dbus-daemon | sed 's/$/ dbus-daemon/'
    for p in /proc/[0-9]*; do
      case "$(cat "$p/comm" 2>/dev/null)" in
        at-spi*|dbus-daemon) ;;
        *) continue ;;
      esac
      if tr '\0' '\n' <"$p/environ" 2>/dev/null | grep -qxF "DBUS_SESSION_BUS_ADDRESS=$DBUS_SESSION_BUS_ADDRESS"; then
        echo "${p#/proc/} $(cat "$p/comm")"
      fi
    done
  } | sort -u >>"$RACHULEC_LEFTOVER"
}
listener=
source "$here/orca.sh"
cleanup() {
  session_daemons
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  [ -n "$listener" ] && kill "$listener" 2>/dev/null || true
  stop_orca
}
trap cleanup EXIT

if [ "$mode" = orca ]; then
  # What Orca says from the program's start on (drive.py).
  start_orca "${RACHULEC_ORCA_HOME:?the folder for Orca}" || exit 1
  export RACHULEC_ORCA_LOG=$orca_log RACHULEC_ORCA_FROM=$(stat -c %s "$orca_log")
elif [ "$wayland" != 1 ]; then
  # A reader that runs before the program starts hears the first question
  # without a key (listen.py). Not under the headless sway: there, with a
  # reader listening from before the start and the machine busy, the window
  # was now and then never activated (even when asked to by swaymsg), so
  # nothing told the focus; seen in about one start in five with fifteen
  # started at once, never without the reader.
  ready=$(mktemp -u)
  /usr/bin/python3 "$here/listen.py" "$ready" &
  listener=$!
  for _ in $(seq 200); do
    [ -e "$ready" ] && break
    sleep 0.05
  done
  rm -f "$ready"
fi
cd "$folder"
"$program" &
pid=$!
if [ -n "$listener" ]; then
  wait "$listener" || exit 1
  listener=
fi
# On Wayland: the window's app_id and title as sway knows them.
sway_window() {
  swaymsg -t get_tree | /usr/bin/python3 -c '
import json, sys
def walk(n):
    yield n
    for c in n.get("nodes", []) + n.get("floating_nodes", []):
        yield from walk(c)
for n in walk(json.load(sys.stdin)):
    if n.get("pid") == int(sys.argv[1]) and n.get("name") == "Rachulec v1.0":
        print(n.get("app_id"))' "$1"
}
if [ "$wayland" = 1 ]; then
  app_id=
  for _ in $(seq 300); do
    app_id=$(sway_window "$pid")
    [ -n "$app_id" ] && break
    sleep 0.1
  done
  [ -n "$app_id" ] || fail "no window titled 'Rachulec v1.0'"
  [ "$app_id" = pl.rachulec.Rachulec ] || fail "app_id $app_id"
  window=-
else
  window=$(wait_for_window "Rachulec v1.0" --all --pid "$pid") || fail "no window titled 'Rachulec v1.0'"
  # Its identity: the window class the desktop entry names, the application
  # id, and the icon where the program's tree has one beside it.
  xprop -id "$window" WM_CLASS | grep -qxF 'WM_CLASS(STRING) = "Rachulec", "Rachulec"' ||
    fail "$(xprop -id "$window" WM_CLASS)"
  xprop -id "$window" _GTK_APPLICATION_ID | grep -qF '= "pl.rachulec.Rachulec"' ||
    fail "$(xprop -id "$window" _GTK_APPLICATION_ID)"
  # The icon, and the application's name on the session bus, come once the
  # first frame is drawn: a moment after the window shows.
  has_property() {
    local _
    for _ in $(seq 100); do
      xprop -id "$window" "$1" | grep -q "^$1(" && return
      sleep 0.05
    done
    return 1
  }
  has_property _GTK_UNIQUE_BUS_NAME || fail "not registered on the session bus"
  if [ -d "$(dirname "$program")/../share/icons" ]; then
    has_property _NET_WM_ICON || fail "the window has no icon"
  fi
  if [ "$mode" = drill ]; then
    # A second start is a second window of its own, the first one untouched.
    "$program" &
    second=$!
    wait_for_window "Rachulec v1.0" --pid "$second" >/dev/null ||
      { kill "$second"; fail "a second start shows no window of its own"; }
    kill "$second"
    wait "$second" 2>/dev/null || true
  fi
fi
/usr/bin/python3 "$here/drive.py" "$pid" "$window" "$mode"
session_daemons

wait_gone "$pid" || fail "still running 10 s after its close button was clicked"
status=0
wait "$pid" || status=$?
pid=
[ $status -eq 0 ] || fail "exit code $status"
stop_orca
echo "gtk e2e ($mode): passed"
