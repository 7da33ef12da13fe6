#!/usr/bin/env bash
# exposed.mjs on a virtual display of its own, in a D-Bus session of its own
# (the accessibility bus is that session's).
#   exposed.sh NODE ENGINE PAGE_DIR WORK
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../../../scripts/lib.sh"
rerun_in_session "$0" "$@"
export GDK_BACKEND=x11 GSK_RENDERER=cairo
"$1" --experimental-websocket "$here/exposed.mjs" "$2" "$3" "$4"
