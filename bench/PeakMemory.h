#pragma once
// The process's memory as Linux reports it, for benchmarks that state what a
// run adds at its peak:
//
//   const long before = ResetPeakKiB();
//   ...                                  // the work measured
//   const long added = PeakKiB() - before;

#include <fstream>
#include <string>

namespace jorvane::bench {

// A line of /proc/self/status, in KiB.
inline long StatusKiB(const std::string& key) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(key, 0) == 0) return std::stol(line.substr(key.size()));
  }
  return 0;
}

// The memory resident now, with the peak reset to it (Linux's clear_refs
// 5), so that each measure starts from here and not from an earlier one's.
inline long ResetPeakKiB() {
  std::ofstream("/proc/self/clear_refs") << "5";
  return StatusKiB("VmRSS:");
}

inline long PeakKiB() { return StatusKiB("VmHWM:"); }

}  // namespace jorvane::bench
