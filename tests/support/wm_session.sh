#!/usr/bin/env bash
# Runs a command on a private X server (Xvfb, 1280x800) under a real window
# manager, once the manager has taken the screen: openbox, or xfwm4 (Xfce's,
# without its compositor, on a private session bus for its settings daemon).
# Qt programs started from the command use the X server.
#   wm_session.sh openbox|xfwm4 COMMAND [ARGS...]
# WM_SESSION_SCREEN gives another screen size (WIDTHxHEIGHT).
set -euo pipefail

wm="${1:-}"
case "$wm" in
  openbox | xfwm4) shift ;;
  *) echo "usage: $0 openbox|xfwm4 COMMAND [ARGS...]" >&2; exit 2 ;;
esac
[ $# -gt 0 ] || { echo "usage: $0 openbox|xfwm4 COMMAND [ARGS...]" >&2; exit 2; }

if [ "${JORVANE_IN_WM_SESSION:-}" != 1 ]; then
  for tool in Xvfb xprop "$wm" dbus-run-session; do
    command -v "$tool" >/dev/null ||
      { echo "wm_session.sh: $tool missing (scripts/deps.sh test installs it)" >&2; exit 1; }
  done
  # shellcheck source=private_xvfb.sh
  . "$(dirname "$0")/private_xvfb.sh"
  private_xvfb wm_session.sh "${WM_SESSION_SCREEN:-1280x800}"
  # The manager's settings and caches stay in the session's own folders.
  export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/home/.config"
  export XDG_CACHE_HOME="$work/home/.cache"
  mkdir -p "$HOME"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
  JORVANE_IN_WM_SESSION=1 dbus-run-session -- "$0" "$wm" "$@"
  exit $?
fi

# Inside the private session bus.
case "$wm" in
  openbox) openbox --sm-disable >"$XDG_RUNTIME_DIR/wm.log" 2>&1 & ;;
  xfwm4) xfwm4 --compositor=off --sm-client-disable >"$XDG_RUNTIME_DIR/wm.log" 2>&1 & ;;
esac
wm_pid=$!
trap 'kill "$wm_pid" 2>/dev/null || true; wait "$wm_pid" 2>/dev/null || true' EXIT
# A manager announces itself on the root window once it manages the screen.
wm_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
for _ in $(seq 300); do
  wm_up && break
  kill -0 "$wm_pid" 2>/dev/null || { cat "$XDG_RUNTIME_DIR/wm.log" >&2; exit 1; }
  sleep 0.1
done
wm_up || { echo "wm_session.sh: $wm did not take the screen" >&2; cat "$XDG_RUNTIME_DIR/wm.log" >&2; exit 1; }

export QT_QPA_PLATFORM=xcb
"$@"
