# Sourced by the session scripts of the tests (atspi_session.sh,
# wm_session.sh): a private X server of their own.
#   private_xvfb NAME SCREEN   (SCREEN as WIDTHxHEIGHT)
# starts Xvfb on a free display, waits until it accepts clients and exports
# DISPLAY; sets $work, a folder of the session's own, and removes both at
# the script's exit. NAME prefixes the messages.
private_xvfb() {
  local name=$1 screen=$2
  work=$(mktemp -d)
  xvfb_pid=""
  cleanup() {
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
    rm -rf "$work"
  }
  trap cleanup EXIT

  # Xvfb takes a free display and writes its number once it accepts clients.
  # It must not reset when its last client leaves: a session's helpers (the
  # accessibility bus's launcher, a manager's) connect and leave first, and a
  # client connecting during the reset is turned away.
  Xvfb -displayfd 3 -noreset -screen 0 "${screen}x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 300); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log" >&2; exit 1; }
    sleep 0.1
  done
  [ -s "$work/display" ] || { echo "$name: Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$(head -n 1 "$work/display")"
}
