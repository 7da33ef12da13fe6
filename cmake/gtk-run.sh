#!/usr/bin/env bash
# Runs a GTK program for a test: on X11 with the software renderer (a virtual
# display has no GL), inside a session bus of its own so that neither it nor
# the accessibility bus outlives the test. Uses $DISPLAY, else
# $RACHULEC_DISPLAY, else a virtual display of its own.
set -euo pipefail
export GDK_BACKEND=x11 GSK_RENDERER=cairo
export GTK_A11Y="${GTK_A11Y:-atspi}"
[ -z "${DISPLAY:-}" ] && [ -n "${RACHULEC_DISPLAY:-}" ] && export DISPLAY="$RACHULEC_DISPLAY"
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" dbus-run-session -- "$@"
fi
exec dbus-run-session -- "$@"
