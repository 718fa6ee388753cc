#!/usr/bin/env bash
# test.sh's stages (scripts/stages.sh) leave nothing running once the command
# has exited: a stage that fails while a child of it runs on, and a stage
# still at work when another one fails, end with all of their processes.
#
#   test_stage_groups.sh SOURCE_ROOT
set -euo pipefail
root=$(cd "$1" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/jorvane-stages.XXXXXX")
cleanup() {
  local f
  for f in "$work"/*.pid; do [ -e "$f" ] && kill "$(cat "$f")" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# A pid names a live process unless it is gone or only waits to be reaped.
alive() { [ -r "/proc/$1/stat" ] && [ "$(sed 's/.*) \(.\).*/\1/' "/proc/$1/stat" 2>/dev/null)" != Z ]; }

cat >"$work/command.sh" <<'SCRIPT'
set -euo pipefail
work=$1
logs=$work/logs
mkdir -p "$logs"
say() { echo "command: $*"; }
source "$2/scripts/stages.sh"
trap end_stages EXIT
# The first process fails and leaves a child behind (a fuzzer, a compiler).
leaves_a_child() { sleep 300 & echo $! >"$work/failed.pid"; echo "some output"; return 3; }
# Still compiling when the other stage fails.
busy() { sleep 300 & echo $! >"$work/busy.pid"; wait; }
begin busy 0 busy
begin failing 0 leaves_a_child
while [ ! -s "$work/failed.pid" ] || [ ! -s "$work/busy.pid" ]; do sleep 0.05; done
finish failing
say "not reached"
SCRIPT

status=0
output=$(timeout 60 bash "$work/command.sh" "$work" "$root" </dev/null) || status=$?
expected='command: busy started
command: failing started
some output
command: failing FAILED'
if [ "$status" -ne 1 ] || [ "$output" != "$expected" ]; then
  printf 'the command exited with %s and printed:\n%s\n' "$status" "$output" >&2
  exit 1
fi
failed=0
for stage in failed busy; do
  pid=$(cat "$work/$stage.pid")
  for _ in $(seq 50); do alive "$pid" || break; sleep 0.1; done
  if alive "$pid"; then
    echo "the $stage stage's child $pid still runs after the command exited" >&2
    failed=1
  fi
done
[ $failed -eq 0 ] && echo "no stage's process outlived the command"
exit $failed
