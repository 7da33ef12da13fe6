# Sourced: starts a private virtual X display unless one is given in
# RACHULEC_DISPLAY, exports DISPLAY, and stops it again on exit.
start_virtual_display() {
  if [ -n "${RACHULEC_DISPLAY:-}" ]; then
    export DISPLAY="$RACHULEC_DISPLAY"
    return
  fi
  local n
  for n in $(seq 90 140); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || break
  done
  Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  XVFB_PID=$!
  trap 'kill $XVFB_PID 2>/dev/null || true' EXIT
  export DISPLAY=":$n"
  for _ in $(seq 50); do
    xdpyinfo >/dev/null 2>&1 && return
    sleep 0.1
  done
  echo "The virtual display :$n did not start" >&2
  return 1
}
