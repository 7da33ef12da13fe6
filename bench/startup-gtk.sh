#!/usr/bin/env bash
# Start-up of the native rachulec against the least GTK 4 program (one entry,
# one button), alternating, in one run; then the CPU each uses while it waits
# for the learner. Both run from the repository's root inside one private
# D-Bus session, so both talk to an accessibility bus as on a desktop.
# rachulec runs as the package installs it, stripped, with its icons under
# share/, which both programs see as a data folder of the desktop, as
# /usr/share is for the package.
#   bench/startup-gtk.sh [RUNS] [SECONDS]
# Start-up is timed by GtkStartupTimer from X events: to the window's map and
# to its first drawing (the question is set before the window is shown, so
# the first drawn frame holds it). Idle CPU is read from /proc/PID/stat.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/lib.sh
runs=${1:-21} seconds=${2:-10}

if [ "${RACHULEC_IN_SESSION:-}" != 1 ]; then
  bash scripts/setup.sh
  build_preset native rachulec MinimalGtkWindow GtkStartupTimer >/dev/null
  RACHULEC_INSTALLED=$(mktemp -d)
  cmake --install build/native --component deb --strip --prefix "$RACHULEC_INSTALLED" >/dev/null
  export RACHULEC_INSTALLED
  # A display of its own (or RACHULEC_DISPLAY's) without a window manager,
  # which would reparent the windows the timer watches.
  on_exit 'rm -rf "$RACHULEC_INSTALLED"'
  start_virtual_display
  # Without the session daemons' chatter.
  RACHULEC_IN_SESSION=1 dbus-run-session -- bash "$0" "$runs" "$seconds" 2>&1 |
    grep -v -e '^dbus-daemon\[' -e '^SpiRegistry'
  exit "${PIPESTATUS[0]}"
fi

export GDK_BACKEND=x11 GSK_RENDERER=${GSK_RENDERER:-cairo}
export XDG_DATA_DIRS=$RACHULEC_INSTALLED/share:${XDG_DATA_DIRS:-/usr/local/share:/usr/share}
b=build/native
rachulec=$RACHULEC_INSTALLED/bin/rachulec minimal=$b/bench/MinimalGtkWindow
echo "start-up, median of $runs alternating runs (GSK_RENDERER=$GSK_RENDERER):"
"$b/bench/GtkStartupTimer" "$runs" "$rachulec" "Rachulec v1.0" "$minimal" "Minimal"

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)
# CPU ticks (user + system) used over $seconds, from now on.
idle() {
  local a
  a=$(ticks "$1")
  sleep "$seconds"
  echo $(($(ticks "$1") - a))
}
# GTK blinks the entry's cursor, drawing each step of it, until
# gtk-cursor-blink-timeout (10 s by default) has passed without input; then
# the program has nothing left to do.
blink_timeout=10
for p in "$rachulec:Rachulec v1.0" "$minimal:Minimal"; do
  program=${p%%:*} title=${p#*:}
  "$program" &
  pid=$!
  wait_for_window "$title" --all --pid "$pid" >/dev/null
  sleep 1
  blinking=$(idle "$pid")
  sleep $((blink_timeout + 1 > seconds + 1 ? blink_timeout + 1 - seconds : 1))
  quiet=$(idle "$pid")
  printf '%-14s idle CPU over %s s: %s ticks while the cursor blinks, %s ticks after (1 tick = %s ms)\n' \
    "$title" "$seconds" "$blinking" "$quiet" $((1000 / hz))
  kill "$pid"
  wait "$pid" 2>/dev/null || true
done
