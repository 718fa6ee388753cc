#pragma once
// The unit a test source holds, as the folder programs' mains name it: its
// file name without the folder and the extension.
//
//   UnitName("/src/tests/numeric/test_schedule.cpp")   "test_schedule"

#include <string>
#include <string_view>

namespace jorvane::testsupport {

inline std::string UnitName(std::string_view file) {
  const std::size_t slash = file.find_last_of('/');
  if (slash != std::string_view::npos) file.remove_prefix(slash + 1);
  return std::string(file.substr(0, file.find('.')));
}

}  // namespace jorvane::testsupport
