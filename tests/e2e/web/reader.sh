#!/usr/bin/env bash
# What the screen reader Orca says of the page in a browser with a window on
# a virtual display, inside a D-Bus session of its own (Orca speaking only
# into its debug log, as tests/e2e/gtk/orca.sh sets it up).
#   reader.sh NODE ENGINE PAGE_DIR WORK
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
node=$1 engine=$2 page=$3 work=$4

source "$here/../../../scripts/lib.sh"
rerun_in_session "$0" "$@"
# Orca's own words, not the machine's language.
export LC_MESSAGES=C.UTF-8 LANGUAGE=
source "$here/../gtk/orca.sh"
on_exit stop_orca
mkdir -p "$work"
start_orca "$work/orca" || exit 1
export RACHULEC_ORCA_LOG=$orca_log RACHULEC_ORCA_FROM=$(stat -c %s "$orca_log")
"$node" --experimental-websocket "$here/reader.mjs" "$engine" "$page" "$work"
