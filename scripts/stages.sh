# Stages in the background, for test.sh (sourced; it needs `logs`, a folder
# for the stages' logs, and `say`, which prints a line of progress):
#   begin NAME NICENESS COMMAND...  starts COMMAND (a program or a function)
#                                   at that niceness, its output to a log;
#   finish NAME                     waits for it, prints its log and fails
#                                   the command (exit 1) if it failed;
#   end_stages                      ends the stages still running (the EXIT
#                                   trap's work).
# A stage is many processes (a build's compilers, the fuzzers, emulated test
# runs), so each runs in a process group of its own, and a stage is ended
# by ending its group: ending its first process would leave the rest running.
declare -gA pids
begin() {
  local name=$1 niceness=$2
  shift 2
  say "$name started"
  # Job control gives the next background job a group of its own, the first
  # process's id. It also keeps stdin for it, which without job control a
  # background job reads as /dev/null: that is given here.
  set -m
  ( renice -n "$niceness" -p "$BASHPID" >/dev/null && "$@" ) </dev/null >"$logs/$name.log" 2>&1 &
  pids[$name]=$!
  set +m
}
# Ends stage NAME's group, and forgets the stage: once its group is empty,
# the id may name another program's group.
end_stage() {
  kill -- -"${pids[$1]}" 2>/dev/null || true
  unset "pids[$1]"
}
finish() {
  local name=$1 status=0
  wait "${pids[$name]}" || status=$?
  # Whatever the first process left in the group is not part of the result.
  end_stage "$name"
  cat "$logs/$name.log"
  if [ $status -ne 0 ]; then
    say "$name FAILED"
    exit 1
  fi
  say "$name done"
}
end_stages() {
  local name
  for name in "${!pids[@]}"; do end_stage "$name"; done
}
