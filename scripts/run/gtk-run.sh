#!/usr/bin/env bash
# Runs a GTK program for a test: on X11 with the software renderer (a virtual
# display has no GL), inside a session bus of its own so that neither it nor
# the accessibility bus outlives the test. Uses $DISPLAY, else
# $RACHULEC_DISPLAY, else a virtual display of its own.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
export GDK_BACKEND=x11 GSK_RENDERER=cairo
export GTK_A11Y="${GTK_A11Y:-atspi}"
if [ -n "${DISPLAY:-}" ]; then
  exec dbus-run-session -- "$@"
fi
start_virtual_display
status=0
dbus-run-session -- "$@" || status=$?
exit $status
