#!/usr/bin/env bash
# The numeric core on other processors, for real: builds it and its Qt-free
# tests with Debian's cross compilers for aarch64 and s390x (big-endian, a
# 128-bit long double), runs the tests under qemu-user, and compares each
# build's output table with the one of this machine's build, byte for byte.
#
#   scripts/cross-check.sh NATIVE_BUILD_DIR [TRIPLE ...]
#
# NATIVE_BUILD_DIR holds an x86-64 build with tests (tests/numeric/numeric_table).
set -euo pipefail
cd "$(dirname "$0")/.."
native=$1
shift
triples=("$@")
[ ${#triples[@]} -gt 0 ] || triples=(aarch64-linux-gnu s390x-linux-gnu)

work=$(mktemp -d "${TMPDIR:-/tmp}/jorvane-cross.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$native/tests/numeric/numeric_table" > "$work/native.txt"

# Both processors' builds at once: each is mostly one long compile after
# another, so together they keep both cores busy.
pids=()
for triple in "${triples[@]}"; do
  arch=${triple%%-*}
  dir=build-$arch
  (
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" \
      -DCMAKE_TOOLCHAIN_FILE=cmake/cross-linux.cmake -DJORVANE_CROSS="$triple" \
      -DJORVANE_NUMERIC_ONLY=ON -DBUILD_TESTING=ON -DJORVANE_WARNINGS_AS_ERRORS=ON >/dev/null
    cmake --build "$dir"
  ) > "$work/$arch-build.log" 2>&1 &
  pids+=($!)
done
for i in "${!triples[@]}"; do
  arch=${triples[$i]%%-*}
  if ! wait "${pids[$i]}"; then
    cat "$work/$arch-build.log" >&2
    echo "cross-check: the $arch build failed" >&2
    exit 1
  fi
done

for triple in "${triples[@]}"; do
  arch=${triple%%-*}
  dir=build-$arch
  (cd "$dir" && ctest -j2 --output-on-failure --timeout 900)
  qemu-"$arch" -L "/usr/$triple" "$dir/tests/numeric/numeric_table" > "$work/$arch.txt"
  if ! cmp -s "$work/native.txt" "$work/$arch.txt"; then
    echo "cross-check: $arch's table differs from this machine's:" >&2
    diff "$work/native.txt" "$work/$arch.txt" | head -n 20 >&2
    exit 1
  fi
  echo "cross-check: $arch: tests passed, table identical ($(wc -l < "$work/$arch.txt") lines)"
done
