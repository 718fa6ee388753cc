#!/usr/bin/env bash
# Runs a command as on a desktop with a screen reader running: a private X
# server (Xvfb), a private session bus (dbus-run-session) and on it the
# accessibility bus (at-spi-bus-launcher; the bus starts at-spi2-registryd
# when a client first asks for it). Qt programs started from the command use
# the X server and always talk to the accessibility bus.
#   atspi_session.sh COMMAND [ARGS...]
set -euo pipefail

if [ "${JORVANE_IN_ATSPI_SESSION:-}" != 1 ]; then
  for tool in Xvfb dbus-run-session dbus-send /usr/libexec/at-spi-bus-launcher; do
    command -v "$tool" >/dev/null ||
      { echo "atspi_session.sh: $tool missing (scripts/deps.sh test installs it)" >&2; exit 1; }
  done
  # shellcheck source=../support/private_xvfb.sh
  . "$(dirname "$0")/../support/private_xvfb.sh"
  private_xvfb atspi_session.sh 1280x800
  export XDG_RUNTIME_DIR="$work/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  # No bus of the caller's may leak in.
  unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
  JORVANE_IN_ATSPI_SESSION=1 dbus-run-session -- "$0" "$@"
  exit $?
fi

# Inside the private session bus.
/usr/libexec/at-spi-bus-launcher --launch-immediately --a11y=1 &
launcher_pid=$!
trap 'kill "$launcher_pid" 2>/dev/null || true; wait "$launcher_pid" 2>/dev/null || true' EXIT
bus_up() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q "boolean true"
}
for _ in $(seq 300); do
  bus_up && break
  kill -0 "$launcher_pid" 2>/dev/null || { echo "atspi_session.sh: the accessibility bus ended" >&2; exit 1; }
  sleep 0.1
done
bus_up || { echo "atspi_session.sh: no accessibility bus" >&2; exit 1; }

export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
"$@"
