// The main of a folder's Qt Test program: runs the unit its first argument
// names (QtTestMain.h).

#include "tests/support/QtTestMain.h"

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/UnitName.h"

namespace jorvane::testsupport {
namespace {

struct Entry {
  std::string name;
  UnitMain run;
};

// Filled while the program's statics are made, before main.
std::vector<Entry>& Units() {
  static std::vector<Entry> units;
  return units;
}

int Usage(const char* program) {
  std::fprintf(stderr, "usage: %s UNIT [Qt Test arguments]\nunits:", program);
  for (const Entry& unit : Units()) std::fprintf(stderr, " %s", unit.name.c_str());
  std::fprintf(stderr, "\n");
  return 2;
}

}  // namespace

QtTestUnit::QtTestUnit(const char* file, UnitMain run) { Units().push_back({UnitName(file), run}); }

}  // namespace jorvane::testsupport

int main(int argc, char** argv) {
  using jorvane::testsupport::Units;
  if (argc < 2) return jorvane::testsupport::Usage(argv[0]);
  for (const auto& unit : Units()) {
    if (unit.name != argv[1]) continue;
    // The unit sees its own arguments only, its name in the program's place.
    std::vector<char*> args;
    args.push_back(argv[0]);
    for (int i = 2; i < argc; ++i) args.push_back(argv[i]);
    args.push_back(nullptr);
    QCoreApplication::setApplicationName(QString::fromStdString(unit.name));
    return unit.run(argc - 1, args.data());
  }
  std::fprintf(stderr, "%s: no unit %s\n", argv[0], argv[1]);
  return jorvane::testsupport::Usage(argv[0]);
}
