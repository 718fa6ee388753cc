#pragma once
// A loan file's bytes for jorvane-cli --file, read with a limit: a file (or
// standard input, "-") is read no further than one byte past the loan
// file's largest size, so that a huge or endless one costs nothing.
//
//   ReadLoanFileBytes("loan.json")   // its bytes, at most 1 MiB
//   ReadLoanFileBytes("/tmp")        // UsageError "/tmp: is a directory"

#include <string>

namespace jorvane::cli {

// How messages name the file: its name as Escape shows it, "standard input"
// for "-".
std::string FileShown(const std::string& path);

// Throws UsageError naming the file for one that does not open or read, a
// directory, or one of more than ledger::kLoanFileMaxBytes.
std::string ReadLoanFileBytes(const std::string& path);

}  // namespace jorvane::cli
