#!/usr/bin/env bash
# Every C++ file of ours is as clang-format leaves it (the style in
# .clang-format, Debian 12's clang-format 14); fails naming the files and
# lines that are not.
#
#   test_format.sh SOURCE_ROOT
set -euo pipefail
cd "$1"
command -v clang-format >/dev/null || { echo "clang-format is not installed (scripts/deps.sh test)" >&2; exit 1; }
if [ -d .git ]; then
  mapfile -t files < <(git ls-files '*.cpp' '*.h')
else
  mapfile -t files < <(find numeric ledger cli platform assets schedule forms charts dialogs calc update shell tests bench fuzz packaging \
    -name '*.cpp' -o -name '*.h')
fi
clang-format --dry-run --Werror "${files[@]}"
echo "${#files[@]} files formatted as .clang-format says"
