#!/usr/bin/env bash
# The leak suppressions of the sanitizer run hide only leaks inside libraries
# we do not build: a leak of ours, its stack running through Qt's event loop,
# is still reported with them in force, and every rule names one library
# module other than Qt's or ours, with a comment saying why.
#   test_lsan_suppressions.sh LEAK_HELPER SUPPRESSIONS
set -uo pipefail
helper=$1
supp=$2
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# The rules themselves.
previous=""
while IFS= read -r line; do
  case "$line" in
    "" | "#"*) ;;
    leak:*)
      module=${line#leak:}
      [[ "$module" =~ ^lib[A-Za-z0-9_+-]+\.so$ ]] || fail "rule '$line' is not one library module (leak:libNAME.so)"
      [[ "$module" =~ ^lib(Qt|jorvane) ]] && fail "rule '$line' names Qt or our own code, which every test's stack passes through"
      [[ "$previous" == "#"* ]] || fail "rule '$line' has no comment above it"
      ;;
    *) fail "unknown line in $supp: '$line'" ;;
  esac
  previous=$line
done <"$supp"

export LSAN_OPTIONS="suppressions=$supp"
out=$("$helper" none 2>&1)
status=$?
if [ $status -ne 0 ] || grep -q LeakSanitizer <<<"$out"; then
  fail "a program that frees what it allocates was reported (exit $status):"
  echo "$out"
fi

out=$("$helper" ours 2>&1)
status=$?
if [ $status -eq 0 ] || ! grep -q "LeakSanitizer: detected memory leaks" <<<"$out" ||
    ! grep -q LeakFromOurCode <<<"$out"; then
  fail "our own leak was not reported with the suppressions in force (exit $status):"
  echo "$out"
fi

[ $failed -eq 0 ] && echo "suppressions: our leaks reported, rules sound"
exit $failed
