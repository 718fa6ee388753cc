// The main of a folder's GoogleTest program, whose units (test_<unit>.cpp)
// are compiled as one source: they share GoogleTest's header and templates,
// which each program of its own compiled and linked again. The first
// argument names the unit, the rest go to GoogleTest as they would to a
// program of its own, its filter included:
//
//   numeric_tests test_schedule                          every test of test_schedule.cpp
//   numeric_tests test_schedule --gtest_filter=*Totals*  those of them that match
//
// A unit's tests are the ones its file defines (TEST's own record of its file).

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/UnitName.h"

using jorvane::testsupport::UnitName;

namespace {

// GoogleTest's pattern: '*' any text, '?' any one character.
bool Matches(std::string_view pattern, std::string_view name) {
  if (pattern.empty()) return name.empty();
  if (pattern[0] == '*') {
    for (std::size_t skip = 0; skip <= name.size(); ++skip) {
      if (Matches(pattern.substr(1), name.substr(skip))) return true;
    }
    return false;
  }
  return !name.empty() && (pattern[0] == '?' || pattern[0] == name[0]) &&
         Matches(pattern.substr(1), name.substr(1));
}

bool MatchesAny(std::string_view patterns, std::string_view name) {
  while (true) {
    const std::size_t colon = patterns.find(':');
    if (Matches(patterns.substr(0, colon), name)) return true;
    if (colon == std::string_view::npos) return false;
    patterns.remove_prefix(colon + 1);
  }
}

// GoogleTest's filter: positive patterns, then after '-' negative ones.
bool Selected(std::string_view filter, std::string_view name) {
  const std::size_t dash = filter.find('-');
  const std::string_view positive = filter.substr(0, dash);
  if (!MatchesAny(positive.empty() ? "*" : positive, name)) return false;
  return dash == std::string_view::npos || !MatchesAny(filter.substr(dash + 1), name);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argv[1][0] == '-') {
    std::fprintf(stderr, "usage: %s UNIT [GoogleTest arguments]\n", argv[0]);
    return 2;
  }
  const std::string unit = argv[1];
  // The unit's own arguments only, as a program of its own would have them.
  std::vector<char*> args{argv[0]};
  for (int i = 2; i < argc; ++i) args.push_back(argv[i]);
  args.push_back(nullptr);
  int count = argc - 1;
  testing::InitGoogleTest(&count, args.data());

  const std::string filter = GTEST_FLAG_GET(filter);
  std::string chosen;
  bool known = false;
  const testing::UnitTest& all = *testing::UnitTest::GetInstance();
  for (int s = 0; s < all.total_test_suite_count(); ++s) {
    const testing::TestSuite& suite = *all.GetTestSuite(s);
    for (int t = 0; t < suite.total_test_count(); ++t) {
      const testing::TestInfo& test = *suite.GetTestInfo(t);
      if (UnitName(test.file()) != unit) continue;
      known = true;
      const std::string name = std::string(suite.name()) + "." + test.name();
      if (!Selected(filter, name)) continue;
      if (!chosen.empty()) chosen += ':';
      chosen += name;
    }
  }
  if (!known) {
    std::fprintf(stderr, "%s: no unit %s\n", argv[0], unit.c_str());
    return 2;
  }
  // None of the unit's tests chosen: GoogleTest runs none.
  GTEST_FLAG_SET(filter, chosen.empty() ? std::string("-*") : chosen);
  return RUN_ALL_TESTS();
}
