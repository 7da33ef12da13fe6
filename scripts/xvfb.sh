# Sourced: starts a private virtual X display unless one is given in
# RACHULEC_DISPLAY, exports DISPLAY, and stops it again on exit. The server
# picks the first free display number itself (-displayfd), so two started at
# the same moment never share one.
start_virtual_display() {
  if [ -n "${RACHULEC_DISPLAY:-}" ]; then
    export DISPLAY="$RACHULEC_DISPLAY"
    return
  fi
  local numberFile n=
  numberFile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$numberFile" >/dev/null 2>&1 &
  XVFB_PID=$!
  trap 'kill $XVFB_PID 2>/dev/null || true' EXIT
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
