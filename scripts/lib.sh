# shellcheck shell=bash
# Sourced by the scripts in scripts/, bench/ and tests/: the steps they share.
#   source "$(dirname "${BASH_SOURCE[0]}")/../scripts/lib.sh"   (path as it fits)
# Defines RACHULEC_ROOT, the repository's root, and the functions below; it
# sets no shell options and changes no directory.

RACHULEC_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# The wrappers that run a program for a test: a Windows executable under wine
# (a private prefix), a GTK program on X11 or on a headless Wayland compositor.
wine_run=$RACHULEC_ROOT/scripts/run/wine-run.sh
gtk_run=$RACHULEC_ROOT/scripts/run/gtk-run.sh
wayland_run=$RACHULEC_ROOT/scripts/run/wayland-run.sh

# fail MESSAGE: says MESSAGE on stderr and ends the script with status 1. A
# script that has more to show on a failure (what it read of a window)
# defines on_fail, which is called first, its output going to stderr too.
fail() {
  echo "FAIL: $*" >&2
  if declare -F on_fail >/dev/null; then on_fail >&2 || true; fi
  exit 1
}

# on_exit COMMAND: runs COMMAND when the shell ends, after those added later.
# Handlers belong to the shell that added them: a subshell starts with none,
# so that its exit does not stop what its parent started.
on_exit() {
  if [ "${_on_exit_shell:-}" != "$BASHPID" ]; then
    _on_exit_shell=$BASHPID
    _on_exit=()
  fi
  _on_exit+=("$1")
  trap _run_on_exit EXIT
}
_run_on_exit() {
  local i
  for ((i = ${#_on_exit[@]} - 1; i >= 0; i--)); do eval "${_on_exit[i]}" || true; done
}

# build_preset PRESET [TARGET...]: configures PRESET quietly and builds it
# (only TARGETs when given) with RACHULEC_JOBS jobs, by default one a core.
build_preset() {
  local preset=$1
  shift
  [ "$preset" != web ] || web_environment
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" ${1:+--target "$@"} -j "${RACHULEC_JOBS:-$(nproc)}"
}

# web_environment: what the page's build and its node scripts need.
web_environment() {
  export NODE_PATH=/usr/share/nodejs
}

# start_virtual_display: starts a private virtual X display unless one is
# given in RACHULEC_DISPLAY, exports DISPLAY, and stops it again when the
# shell ends. The server picks the first free display number itself
# (-displayfd), so two started at the same moment never share one.
start_virtual_display() {
  if [ -n "${RACHULEC_DISPLAY:-}" ]; then
    export DISPLAY="$RACHULEC_DISPLAY"
    return
  fi
  local numberFile n=
  numberFile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$numberFile" >/dev/null 2>&1 &
  XVFB_PID=$!
  on_exit "kill $XVFB_PID 2>/dev/null"
  for _ in $(seq 100); do
    n=$(head -n1 "$numberFile")
    [ -n "$n" ] && break
    sleep 0.1
  done
  rm -f "$numberFile"
  if [ -z "$n" ]; then
    echo "The virtual display did not start" >&2
    return 1
  fi
  export DISPLAY=":$n"
  for _ in $(seq 50); do
    xdpyinfo >/dev/null 2>&1 && return
    sleep 0.1
  done
  echo "The virtual display $DISPLAY does not answer" >&2
  return 1
}

# rerun_in_session SCRIPT [ARG...]: outside, runs SCRIPT again on a virtual
# display, inside a D-Bus session of its own (for at most 200 s), and ends
# with its status; inside (the second run), exports that session's
# accessibility bus for everyone in it, not one a display may name for
# another session.
rerun_in_session() {
  if [ "${RACHULEC_IN_SESSION:-}" != 1 ]; then
    start_virtual_display
    local status=0
    RACHULEC_IN_SESSION=1 timeout 200 dbus-run-session -- bash "$@" || status=$?
    exit $status
  fi
  AT_SPI_BUS_ADDRESS=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
    org.a11y.Bus.GetAddress | tr -d ' ')
  export AT_SPI_BUS_ADDRESS
}

# need_display WHAT: ends the script unless there is an X display.
need_display() {
  [ -n "${DISPLAY:-}" ] || {
    echo "$1 needs an X display" >&2
    exit 1
  }
}

# wait_for_window TITLE [XDOTOOL_OPTION...]: waits up to 60 s for a visible
# window titled exactly TITLE (options such as --pid PID narrow the search)
# and prints its id; fails (status 1) when none comes.
wait_for_window() {
  local title=$1 id
  shift
  title=${title//./\\.}
  id=$(timeout 60 xdotool search --sync --onlyvisible "$@" --name "^$title\$" | head -n1)
  [ -n "$id" ] && echo "$id"
}

# wait_gone PID: waits up to 10 s for process PID to end; status 1 if it
# is still running then.
wait_gone() {
  for _ in $(seq 100); do
    kill -0 "$1" 2>/dev/null || return 0
    sleep 0.1
  done
  ! kill -0 "$1" 2>/dev/null
}
