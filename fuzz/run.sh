#!/usr/bin/env bash
# Runs each fuzz target for a bounded time, starting from a copy of its seed
# corpus in a temporary folder (the seeds in the repository stay as they are),
# and fails on the first finding, printing the input that caused it.
#
#   fuzz/run.sh BUILD_DIR [SECONDS_PER_TARGET]     (default 30)
#
# BUILD_DIR is a clang build configured with -DJORVANE_BUILD_FUZZERS=ON.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
seconds=${2:-30}

work=$(mktemp -d "${TMPDIR:-/tmp}/jorvane-fuzz.XXXXXX")
# A quarantine smaller than the default 256 MiB: the HTTP target allocates
# 64 KiB bodies on every run, and recycling a full quarantine of them made it
# five times slower. Freed memory is still held back long enough to catch a
# use after free within a run.
export ASAN_OPTIONS=halt_on_error=1:quarantine_size_mb=32:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

# One target a core: all run at once, each for the whole time.
run_target() {
  local target=$1 dir=$work/$1
  mkdir -p "$dir/corpus" "$dir/findings"
  cp "$here/corpus/$target/"* "$dir/corpus/"
  # A target's dictionary, where it has one: the words of its format.
  local dict=()
  [ ! -e "$here/$target.dict" ] || dict=(-dict="$here/$target.dict")
  # -malloc_limit_mb=1: no single allocation of 1 MiB or more while an input
  # is read; the readers' limits (64 KiB body, 16 KiB line) keep far below.
  # -timeout: an input taking this long is a hang, reported as a finding.
  "$build/fuzz/$target" "${dict[@]}" -max_total_time="$seconds" -rss_limit_mb=512 -malloc_limit_mb=1 \
    -timeout=20 -print_final_stats=1 -artifact_prefix="$dir/findings/" "$dir/corpus" \
    >"$dir/log" 2>&1
}

report() {
  local target=$1 dir=$work/$1
  final() { sed -n "s/^stat::$1: *//p" "$dir/log"; }
  done_line=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$dir/log" | tail -n 1)
  echo "fuzz: $target ok: $(final number_of_executed_units) executions in ${seconds} s" \
       "($(final average_exec_per_sec)/s), peak RSS $(final peak_rss_mb) MB," \
       "$(sed -E 's/.*(cov: [0-9]+).*(corp: [0-9]+\/[0-9a-zA-Z]+).*/\1, \2/' <<<"$done_line")"
}

failed() {
  local target=$1 dir=$work/$1
  grep -v '^"' "$dir/log" | tail -n 60
  grep -m 5 -E 'property violated|ERROR:|runtime error|SUMMARY' "$dir/log" || true
  for f in "$dir/findings/"*; do
    [ -e "$f" ] || continue
    echo "fuzz: finding $f ($(stat -c %s "$f") bytes):"
    od -A d -c "$f" | head -n 40
  done
  echo "fuzz: $target FAILED; the finding and the log are kept in $dir"
}

targets=(fuzz_number_text fuzz_http_reader fuzz_loan_file)
pids=()
for target in "${targets[@]}"; do
  run_target "$target" &
  pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
  if wait "${pids[$i]}"; then
    report "${targets[$i]}"
  else
    failed "${targets[$i]}"
    status=1
  fi
done
[ $status -eq 0 ] || exit 1
rm -rf "$work"
