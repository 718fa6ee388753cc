#pragma once
// The texts of ledger/data/lpr.tsv and gjj.tsv, compiled in by the build so
// that no program needs to find a data folder at run time.

namespace jorvane::ledger::data {

extern const char* const kLprTable;
extern const char* const kGjjTable;

}  // namespace jorvane::ledger::data
