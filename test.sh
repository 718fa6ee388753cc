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
# printed when the stage ends. On two cores with the packages present the
# command took 330 s so and 353 s with each stage run to its end before the
# next (on a bare machine the installs overlap the first builds as well).
set -euo pipefail
cd "$(dirname "$0")"
start=$(date +%s)
logs=$(mktemp -d "${TMPDIR:-/tmp}/jorvane-test.XXXXXX")
elapsed() { echo $(( $(date +%s) - start )); }
say() { echo "test.sh: $* at $(elapsed) s"; }

# The builds are CMakePresets.json's ci presets (warnings are errors in
# each).

# Stages in the background: `begin NAME NICENESS COMMAND...`; `finish NAME`
# waits for it, prints its log and fails the command if it failed.
source scripts/stages.sh
on_exit() {
  end_stages
  rm -rf "$logs"
}
trap on_exit EXIT

# The three readers of outside input (typed number texts, HTTP responses,
# loan files) under libFuzzer, 30 s each from the seed corpora, all at once; a
# finding fails.
# They need no Qt, so they build and run first, while the packages of the
# other stages download and install (one core's work at most).
fuzz() {
  cmake --preset ci-fuzz >/dev/null
  cmake --build --preset ci-fuzz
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

# The normal build (preset ci) is Release at -O2 and makes no debug
# information: its tests report file and line themselves. The test programs'
# own code is unoptimised, the libraries keep their level
# (cmake/JorvaneTests.cmake).
cmake --preset ci >/dev/null

# The sanitizer build (preset ci-sanitizer): the libraries and every test,
# instrumented, with clang (whose sanitizers these are, and whose
# precompiled header costs next to nothing to load), unoptimised, which
# clang instruments in far less time (the build took 52 s on two cores where
# -O1 throughout took 86 s; its tests ran in about the same time), with line
# tables alone, all that the sanitizers' reports need. The numeric core and
# the command line, whose tests run long loops of months, at -O1. Every
# source compiles on its own here, no unity build, so that a source that
# leaves out a header of ours that it uses fails to build (the Qt classes of
# the precompiled header are there for every source). Any report fails the
# test that made it; leaks are reported at each test's exit, and the
# suppressions name only libraries we do not build.
cmake --preset ci-sanitizer >/dev/null
begin sanitizer-build 10 cmake --build --preset ci-sanitizer

say "normal build started"
cmake --build --preset ci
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
