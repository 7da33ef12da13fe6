#!/usr/bin/env bash
# Runs a GTK program for a test on Wayland: a headless sway of its own (as
# the unprivileged user nobody, since sway refuses root; no Xwayland; every
# window floats at the size it asks for), the software renderer, and a
# session bus of its own. The program connects as root through the
# compositor's socket; keys come from wtype.
#   wayland-run.sh PROGRAM [ARGS...]
set -euo pipefail
dir=$(mktemp -d /tmp/rachulec-wayland.XXXXXX)
chown nobody: "$dir"
chmod 700 "$dir"
cat >"$dir/config" <<'CONF'
xwayland disable
output HEADLESS-1 resolution 1024x768
default_border none
default_floating_border none
for_window [title=".*"] floating enable
CONF
chmod 644 "$dir/config"
XDG_RUNTIME_DIR=$dir HOME=$dir WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
  WLR_RENDERER=pixman setpriv --reuid=nobody --regid=nogroup --clear-groups \
  sway -c "$dir/config" >"$dir/sway.log" 2>&1 &
sway=$!
trap 'kill $sway 2>/dev/null || true; wait $sway 2>/dev/null || true; rm -rf "$dir"' EXIT
for _ in $(seq 100); do
  socket=$(find "$dir" -maxdepth 1 -name 'wayland-*' -type s | head -n1)
  [ -n "$socket" ] && break
  sleep 0.05
done
[ -n "$socket" ] || { cat "$dir/sway.log" >&2; echo "sway did not start" >&2; exit 1; }
SWAYSOCK=$(find "$dir" -maxdepth 1 -name 'sway-ipc.*.sock' -type s | head -n1)
# GDK wants a runtime folder of the client's own, beside the socket's.
client=$(mktemp -d /tmp/rachulec-client.XXXXXX)
trap 'kill $sway 2>/dev/null || true; wait $sway 2>/dev/null || true; rm -rf "$dir" "$client"' EXIT
export SWAYSOCK WAYLAND_DISPLAY=$socket XDG_RUNTIME_DIR=$client GDK_BACKEND=wayland GSK_RENDERER=cairo
export GTK_A11Y="${GTK_A11Y:-atspi}"
unset DISPLAY
status=0
dbus-run-session -- "$@" || status=$?
exit $status
