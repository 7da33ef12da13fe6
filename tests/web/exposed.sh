#!/usr/bin/env bash
# exposed.mjs on a virtual display of its own, in a D-Bus session of its own
# (the accessibility bus is that session's).
#   exposed.sh NODE ENGINE PAGE_DIR WORK
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
if [ "${RACHULEC_IN_SESSION:-}" != 1 ]; then
  source "$here/../../scripts/xvfb.sh"
  start_virtual_display
  status=0
  RACHULEC_IN_SESSION=1 timeout 200 dbus-run-session -- bash "$0" "$@" || status=$?
  exit $status
fi
# This session's accessibility bus for everyone in it, not one a display
# may name for another session.
AT_SPI_BUS_ADDRESS=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
  org.a11y.Bus.GetAddress | tr -d ' ')
export AT_SPI_BUS_ADDRESS
export GDK_BACKEND=x11 GSK_RENDERER=cairo
"$1" --experimental-websocket "$here/exposed.mjs" "$2" "$3" "$4"
