#!/usr/bin/env bash
# Runs a command as on a logged-in Linux desktop with a screen reader on: the
# user's session bus at $XDG_RUNTIME_DIR/bus, where dbus-user-session puts
# it (libdbus finds it there even without DBUS_SESSION_BUS_ADDRESS), and the
# accessibility bus on it, as at-spi2-core starts it. The tests must pass
# alike on such a machine and on a bare one: test.sh runs one of its stages
# inside this, the others outside.
#   scripts/desktop-session.sh COMMAND [ARGS...]
set -euo pipefail

for tool in dbus-daemon dbus-send /usr/libexec/at-spi-bus-launcher; do
  command -v "$tool" >/dev/null ||
    { echo "desktop-session.sh: $tool missing (scripts/deps.sh test installs it)" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/jorvane-desktop.XXXXXX")
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
export DBUS_SESSION_BUS_ADDRESS=unix:path=$XDG_RUNTIME_DIR/bus
unset AT_SPI_BUS_ADDRESS
dbus-daemon --session --nofork --nopidfile --address="$DBUS_SESSION_BUS_ADDRESS" >"$work/bus.log" 2>&1 &
pids+=($!)
bus_has() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner "string:$1" 2>/dev/null | grep -q "boolean true"
}
for _ in $(seq 300); do
  bus_has org.freedesktop.DBus && break
  sleep 0.1
done
bus_has org.freedesktop.DBus || { cat "$work/bus.log" >&2; echo "desktop-session.sh: no session bus" >&2; exit 1; }

/usr/libexec/at-spi-bus-launcher --launch-immediately --a11y=1 >"$work/a11y.log" 2>&1 &
pids+=($!)
for _ in $(seq 300); do
  bus_has org.a11y.Bus && break
  sleep 0.1
done
bus_has org.a11y.Bus || { cat "$work/a11y.log" >&2; echo "desktop-session.sh: no accessibility bus" >&2; exit 1; }

echo "desktop-session.sh: session bus $DBUS_SESSION_BUS_ADDRESS with the accessibility bus on it"
"$@"
