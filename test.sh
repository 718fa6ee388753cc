#!/usr/bin/env bash
# Builds everything (installing what it needs) and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh test
start=$(date +%s)

# Every build here treats compiler warnings as errors.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON \
  -DJORVANE_BUILD_BENCHMARKS=ON -DJORVANE_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build build
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 900)
echo "test.sh: normal build and tests done at $(( $(date +%s) - start )) s"

# The numeric core on aarch64 and s390x (cross compilers, qemu-user): its
# tests there, and its output table byte for byte the same as this machine's.
scripts/cross-check.sh build
echo "test.sh: cross-processor checks done at $(( $(date +%s) - start )) s"

# The libraries and every test again under AddressSanitizer and
# UndefinedBehaviorSanitizer, in a build of their own: any report fails the
# test that made it. Leaks are reported at each test's exit; the suppressions
# name only libraries we do not build.
san="-fsanitize=address,undefined"
suppressions=$PWD/tests/sanitizer/lsan.supp
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON \
  -DJORVANE_BUILD_BENCHMARKS=OFF -DJORVANE_WARNINGS_AS_ERRORS=ON \
  -DCMAKE_CXX_FLAGS="$san -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS="$san" -DCMAKE_SHARED_LINKER_FLAGS="$san" >/dev/null
cmake --build build-asan
(cd build-asan &&
  ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1 \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  LSAN_OPTIONS="suppressions=$suppressions" \
  QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 900)
echo "test.sh: sanitizer build and tests done at $(( $(date +%s) - start )) s"

# The two readers of outside input (typed number texts, HTTP responses) under
# libFuzzer, 30 s each from the seed corpora; a finding fails.
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DBUILD_TESTING=OFF -DJORVANE_BUILD_FUZZERS=ON -DJORVANE_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build build-fuzz --target fuzz_number_text fuzz_http_reader
fuzz/run.sh build-fuzz 30

echo "test.sh: all suites green in $(( $(date +%s) - start )) s"
