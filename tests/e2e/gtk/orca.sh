# Sourced by gtk-e2e.sh, inside its D-Bus session and on its display: the
# screen reader Orca, speaking only into its debug log (no speech server, no
# braille, no sound), with settings, home and log of its own in a folder that
# is made anew.
#   start_orca FOLDER   starts it and waits until it listens; sets orca_log
#   stop_orca           ends it
source "$(dirname "${BASH_SOURCE[0]}")/../../../scripts/lib.sh"
orca= orca_isolated= orca_log=

start_orca() {
  local home=$1
  rm -rf "$home"
  mkdir -p "$home/prefs"
  # A settings file makes this a later start, not the first one.
  cat >"$home/prefs/user-settings.conf" <<'EOF'
{"general": {"speechServerFactory": "", "enableBraille": false, "enableSound": false,
             "enableMouseReview": false},
 "profiles": {"default": {"profile": ["Default", "default"]}},
 "pronunciations": {}, "keybindings": {}}
EOF
  # Orca writes its log in blocks; line by line it can be followed as it
  # speaks. Idle, it waits in C, where its handler of SIGTERM does not run:
  # a signal wakes it up. SIGUSR1 writes where its threads are into its log.
  cat >"$home/prefs/orca-customizations.py" <<'EOF'
import faulthandler
import os
import signal
from gi.repository import GLib
from orca import debug
if debug.debugFile:
    debug.debugFile.reconfigure(line_buffering=True)
    faulthandler.register(signal.SIGUSR1, file=debug.debugFile, all_threads=True)
woken, wake = os.pipe()
os.set_blocking(wake, False)
signal.set_wakeup_fd(wake)
GLib.io_add_watch(woken, GLib.PRIORITY_HIGH, GLib.IOCondition.IN,
                  lambda fd, condition: bool(os.read(fd, 64)))
EOF
  orca_log=$home/debug.out
  # Orca does not start beside another Orca of the same user, wherever that
  # runs: in a process namespace of its own it sees none.
  local isolate=(unshare --pid --fork --mount-proc)
  if "${isolate[@]}" true 2>/dev/null; then orca_isolated=1; else isolate=(); fi
  HOME=$home XDG_CONFIG_HOME=$home/config XDG_CACHE_HOME=$home/cache XDG_DATA_HOME=$home/data \
    GSETTINGS_BACKEND=memory "${isolate[@]}" /usr/bin/orca -u "$home/prefs" \
    --debug-file "$orca_log" >"$home/orca.out" 2>&1 &
  orca=$!
  # It listens once its event loop runs.
  for _ in $(seq 600); do
    grep -qF 'ORCA: Starting registry' "$orca_log" 2>/dev/null && return 0
    kill -0 "$orca" 2>/dev/null || break
    sleep 0.1
  done
  echo "FAIL: Orca did not start; it wrote: $(cat "$home/orca.out")" >&2
  tail -n 20 "$orca_log" >&2 2>/dev/null || true
  return 1
}

stop_orca() {
  [ -n "$orca" ] || return 0
  local target=$orca
  # In its namespace it is the child of unshare, which passes on no signal.
  [ -n "$orca_isolated" ] && target=$(pgrep -P "$orca" || echo "$orca")
  kill -TERM "$target" 2>/dev/null || true
  if ! wait_gone "$orca"; then
    echo "Orca still running 10 s after it was asked to end; killed" >&2
    kill -USR1 "$target" 2>/dev/null || true
    sleep 0.2
    kill -KILL "$target" "$orca" 2>/dev/null || true
  fi
  wait "$orca" 2>/dev/null || true
  orca=
}
