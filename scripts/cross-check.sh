#!/usr/bin/env bash
# The numeric core on other processors, for real: builds it and its Qt-free
# tests with Debian's cross compilers for aarch64 and s390x (big-endian, a
# 128-bit long double), runs the tests under qemu-user, and compares each
# build's output table with the one of this machine's build, byte for byte.
#
#   scripts/cross-check.sh NATIVE_BUILD_DIR [TRIPLE ...]
#
# NATIVE_BUILD_DIR holds an x86-64 build with tests (tests/numeric/numeric_table,
# cli/jorvane-cli).
set -euo pipefail
cd "$(dirname "$0")/.."
native=$1
shift
triples=("$@")
[ ${#triples[@]} -gt 0 ] || triples=(aarch64-linux-gnu s390x-linux-gnu)

work=$(mktemp -d "${TMPDIR:-/tmp}/jorvane-cross.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$native/tests/numeric/numeric_table" > "$work/native.txt"

# jorvane-cli's outputs to compare: plans with events of both methods, a long
# term, combined loans (one paid off early), as CSV, JSON and the table; and
# the dated ledgers of loan files (a combined loan with an LPR part, LPR
# repriced on the anniversary with prepayments, a start from a statement, a
# 公积金 loan from a 41-day first period), read from this tree.
cli_runs=(
  "--loan 100 --months 360 --rate 4.9 --rate-change 12:4.65 --rate-change 24:4.3 --prepay 36:20:shorten --csv"
  "--method 等额本金 --loan 1511.5 --months 259 --rate 5.97 --prepay 100:300:lower --rate-change 100:4.2 --csv"
  "--method equal-principal --loan 100 --months 200000 --rate 3.25 --prepay 50000:10 --rate-change 90000:3.1 --json"
  "--loan 60 --months 360 --rate 3.1 --commercial-loan 40 --commercial-months 240 --commercial-rate 3.5 --commercial-prepay 60:39.5 --csv"
  "--method 等额本金 --loan 30 --months 120 --rate 3.1 --prepay 24:5 --commercial-loan 20 --commercial-months 180 --commercial-rate 4.9 --commercial-rate-change 12:5.5 --json"
  "--loan 10 --months 12 --rate 4.9 --prepay 2:1 --prepay 6:1:减少"
  "--file tests/cli/loans/combined.json --csv"
  "--file tests/cli/loans/combined.json --json"
  "--file tests/cli/loans/lpr-anniversary.json --csv"
  "--file tests/cli/loans/lpr-anniversary.json --json --as-of 2030-06-20"
  "--file tests/cli/loans/statement.json --csv"
  "--file tests/cli/loans/statement.json --json"
  "--file tests/cli/loans/fund-first-period.json --as-of 2025-12-31"
)
cli_out() {  # RUNNER... -- writes each run's output to $1.N
  local prefix=$1 i=0
  shift
  for args in "${cli_runs[@]}"; do
    # shellcheck disable=SC2086
    "$@" $args > "$prefix.$i"
    i=$((i + 1))
  done
}
cli_out "$work/native-cli" "$native/cli/jorvane-cli"

# The tests' own code optimised (cmake/JorvaneTests.cmake): emulated, it
# runs long enough to pay for its compile.
# Each processor's build and runs, both processors at once: the builds are
# mostly one long compile after another and the runs one emulated program
# after another, so together they keep both cores busy.
check() {  # TRIPLE
  local triple=$1 arch=${1%%-*} dir=build-${1%%-*} i
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" \
    -DCMAKE_TOOLCHAIN_FILE=cmake/cross-linux.cmake -DJORVANE_CROSS="$triple" \
    -DJORVANE_NUMERIC_ONLY=ON -DBUILD_TESTING=ON -DJORVANE_WARNINGS_AS_ERRORS=ON \
    -DJORVANE_TEST_OPTIMIZATION=-O1 >/dev/null
  if ! cmake --build "$dir" > "$work/$arch-build.log" 2>&1; then
    cat "$work/$arch-build.log" >&2
    echo "cross-check: the $arch build failed" >&2
    return 1
  fi
  (cd "$dir" && ctest -j2 --output-on-failure --timeout 900)
  qemu-"$arch" -L "/usr/$triple" "$dir/tests/numeric/numeric_table" > "$work/$arch.txt"
  if ! cmp -s "$work/native.txt" "$work/$arch.txt"; then
    echo "cross-check: $arch's table differs from this machine's:" >&2
    diff "$work/native.txt" "$work/$arch.txt" | head -n 20 >&2
    return 1
  fi
  cli_out "$work/$arch-cli" qemu-"$arch" -L "/usr/$triple" "$dir/cli/jorvane-cli"
  for i in "${!cli_runs[@]}"; do
    if ! cmp -s "$work/native-cli.$i" "$work/$arch-cli.$i"; then
      echo "cross-check: $arch's jorvane-cli ${cli_runs[$i]} differs from this machine's:" >&2
      diff "$work/native-cli.$i" "$work/$arch-cli.$i" | head -n 20 >&2
      return 1
    fi
  done
  echo "cross-check: $arch: tests passed, table identical ($(wc -l < "$work/$arch.txt") lines)," \
    "jorvane-cli's ${#cli_runs[@]} outputs identical ($(cat "$work/$arch-cli".* | wc -c) bytes)"
}

pids=()
for triple in "${triples[@]}"; do
  (set -e; check "$triple") > "$work/${triple%%-*}.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!triples[@]}"; do
  wait "${pids[$i]}" || status=1
  cat "$work/${triples[$i]%%-*}.log"
done
exit $status
