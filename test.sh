#!/usr/bin/env bash
# Builds everything (installing what it needs) and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
start=$(date +%s)
stage() { echo "test.sh: $1 done at $(( $(date +%s) - start )) s"; }

# What the first build needs comes first; the rest (the X server, the cross
# compilers and qemu, clang, the package tools, ...) is installed while that
# build compiles.
scripts/deps.sh build
deps_log=$(mktemp "${TMPDIR:-/tmp}/jorvane-deps.XXXXXX")
scripts/deps.sh test >"$deps_log" 2>&1 &
deps=$!

# Every build here treats compiler warnings as errors. Line tables are all
# the debug information the tests' reports need, and much cheaper to make.
flags=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
       -DJORVANE_WARNINGS_AS_ERRORS=ON)
cmake -S . -B build "${flags[@]}" -DBUILD_TESTING=ON -DJORVANE_BUILD_BENCHMARKS=ON >/dev/null
cmake --build build
if ! wait "$deps"; then
  cat "$deps_log" >&2
  echo "test.sh: installing the test command's packages failed" >&2
  exit 1
fi
cat "$deps_log"
rm -f "$deps_log"
stage "normal build"
# Two tests at a time, one a core; none depends on another's timing.
(cd build && QT_QPA_PLATFORM=offscreen ctest -j2 --output-on-failure --timeout 900)
stage "normal tests"

# The numeric core on aarch64 and s390x (cross compilers, qemu-user): its
# tests there, and its output table byte for byte the same as this machine's.
scripts/cross-check.sh build
stage "cross-processor checks"

# The libraries and every test again under AddressSanitizer and
# UndefinedBehaviorSanitizer, in a build of their own: any report fails the
# test that made it. Leaks are reported at each test's exit; the suppressions
# name only libraries we do not build. These tests run as on a desktop, with
# a session bus and the accessibility bus running (the ones above on a bare
# machine): they must pass alike.
san="-fsanitize=address,undefined"
suppressions=$PWD/tests/sanitizer/lsan.supp
cmake -S . -B build-asan "${flags[@]}" -DBUILD_TESTING=ON -DJORVANE_BUILD_BENCHMARKS=OFF \
  -DCMAKE_CXX_FLAGS="$san -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS="$san" -DCMAKE_SHARED_LINKER_FLAGS="$san" >/dev/null
cmake --build build-asan
stage "sanitizer build"
(cd build-asan &&
  ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1 \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  LSAN_OPTIONS="suppressions=$suppressions" \
  QT_QPA_PLATFORM=offscreen ../scripts/desktop-session.sh ctest -j2 --output-on-failure --timeout 900)
stage "sanitizer tests"

# The two readers of outside input (typed number texts, HTTP responses) under
# libFuzzer, 30 s each from the seed corpora, both at once; a finding fails.
cmake -S . -B build-fuzz "${flags[@]}" -DCMAKE_CXX_COMPILER=clang++ \
  -DBUILD_TESTING=OFF -DJORVANE_BUILD_FUZZERS=ON >/dev/null
cmake --build build-fuzz --target fuzz_number_text fuzz_http_reader
fuzz/run.sh build-fuzz 30

echo "test.sh: all suites green in $(( $(date +%s) - start )) s"
