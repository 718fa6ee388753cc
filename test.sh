#!/usr/bin/env bash
# Builds everything (installing what it needs) and runs every test, in four
# stages: the normal build and its tests; the numeric core on aarch64 and
# s390x; everything again under AddressSanitizer and UndefinedBehaviorSanitizer;
# the input readers under libFuzzer. Any failure fails the command.
#
# The stages are mostly compiling, which keeps two cores busy only in bursts,
# so they overlap: the fuzzers (which need no Qt) start before the other
# stages' packages are installed, the sanitizer build with the normal one,
# the other processors' builds while the tests run, each at a lower priority
# than the stage the command waits for. Each stage's output goes to a log,
# printed when the stage ends.
set -euo pipefail
cd "$(dirname "$0")"
start=$(date +%s)
logs=$(mktemp -d "${TMPDIR:-/tmp}/jorvane-test.XXXXXX")
elapsed() { echo $(( $(date +%s) - start )); }
say() { echo "test.sh: $* at $(elapsed) s"; }

# Compilers and linkers fault in a few hundred megabytes each, page by page:
# glibc's malloc asking for transparent huge pages (which the kernel gives on
# request where it is set to) takes about 4% off a build's processor time.
# Only the builds ask for them; the tests run with the machine's settings.
export JORVANE_BUILD_TUNABLES="${GLIBC_TUNABLES:+$GLIBC_TUNABLES:}glibc.malloc.hugetlb=1"
cmake_build() { GLIBC_TUNABLES=$JORVANE_BUILD_TUNABLES cmake --build "$@"; }
# Every build here treats compiler warnings as errors.
common=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DJORVANE_WARNINGS_AS_ERRORS=ON)

# Stages in the background: `begin NAME NICENESS COMMAND...`; `finish NAME`
# waits for it, prints its log and fails the command if it failed.
source scripts/stages.sh
on_exit() {
  end_stages
  rm -rf "$logs"
}
trap on_exit EXIT

# The two readers of outside input (typed number texts, HTTP responses) under
# libFuzzer, 30 s each from the seed corpora, both at once; a finding fails.
# They need no Qt, so they build and run first, while the packages of the
# other stages download and install (one core's work at most).
fuzz() {
  cmake -S . -B build-fuzz "${common[@]}" "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" \
    -DCMAKE_CXX_COMPILER=clang++ -DJORVANE_NUMERIC_ONLY=ON -DBUILD_TESTING=OFF \
    -DJORVANE_BUILD_FUZZERS=ON >/dev/null
  cmake_build build-fuzz --target fuzz_number_text fuzz_http_reader
  fuzz/run.sh build-fuzz 30
}
scripts/deps.sh fuzz
begin fuzzing 5 fuzz

# What the builds need comes next; the rest (the X server, the cross
# compilers and qemu, the package tools, ...) is installed while the
# first build compiles.
scripts/deps.sh build
# A stage cannot ask at the terminal; sudo here has the rights just given.
begin packages 0 scripts/deps.sh test

# The normal build makes no debug information (its tests report file and
# line themselves); the others line tables alone, all that the sanitizers'
# and the fuzzers' reports need, and much cheaper to make than the full
# kind. The test programs' own code is unoptimised in both, the libraries
# keep their level (cmake/JorvaneTests.cmake). The gold linker links a test
# program in a quarter of the processor time of the default one. The two
# builds are configured at once.
cmake -S . -B build "${common[@]}" "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g0 -DNDEBUG" \
  -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=gold \
  -DBUILD_TESTING=ON -DJORVANE_BUILD_BENCHMARKS=ON >/dev/null &
configure_normal=$!

# The sanitizer build: the libraries and every test, instrumented, with
# clang (whose sanitizers these are, and whose precompiled header costs next
# to nothing to load), unoptimised, which clang instruments in a third of
# the time (the whole build took 100 s of processor time where -O1 took
# 152, and its tests 130 s where they took 122). The numeric core and the
# command line, whose tests run long loops of months, at -O1, and each
# compiled as one source, as in the other processors' builds (the normal
# build keeps their files apart, as the benchmarks measured them).
# Any report fails the test that made it; leaks are reported at each test's
# exit, and the suppressions name only libraries we do not build.
san="-fsanitize=address,undefined"
cmake -S . -B build-asan "${common[@]}" "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O0 -g1 -DNDEBUG" \
  -DCMAKE_CXX_COMPILER=clang++ -DJORVANE_UNITY_CORE=ON -DJORVANE_CORE_OPTIMIZATION=-O1 -DJORVANE_TEST_OPTIMIZATION=-O0 \
  -DBUILD_TESTING=ON -DJORVANE_BUILD_BENCHMARKS=OFF \
  -DCMAKE_CXX_FLAGS="$san -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS="$san -fuse-ld=gold" -DCMAKE_SHARED_LINKER_FLAGS="$san" >/dev/null
begin sanitizer-build 10 cmake_build build-asan

wait $configure_normal
say "normal build started"
cmake_build build
say "normal build done"
finish packages

# The numeric core on aarch64 and s390x (cross compilers, qemu-user): its
# tests there, and its output table byte for byte the same as this machine's.
begin cross-processor 5 scripts/cross-check.sh build

# Two tests at a time, one a core; none depends on another's timing.
say "normal tests started"
(cd build && QT_QPA_PLATFORM=offscreen ctest -j2 --output-on-failure --timeout 900)
say "normal tests done"

# The sanitizer tests run as on a desktop, with a session bus and the
# accessibility bus running (the normal tests ran on a bare machine): they
# must pass alike.
finish sanitizer-build
say "sanitizer tests started"
(cd build-asan &&
  ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1 \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  LSAN_OPTIONS="suppressions=$PWD/../tests/sanitizer/lsan.supp" \
  QT_QPA_PLATFORM=offscreen ../scripts/desktop-session.sh ctest -j2 --output-on-failure --timeout 900)
say "sanitizer tests done"

finish cross-processor
finish fuzzing
say "all suites green"
