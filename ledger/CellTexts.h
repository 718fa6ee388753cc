#pragma once
// The ledger's cells as the command line and the window write them:
//   amounts    cents with two decimals, no separators     "1234.50"
//   rates      two to four decimals, a split's joined     "3.65", "3.325", "4.20/3.30"
//   dates      YYYY-MM-DD                                  "2021-07-15"
// and the columns, 期次,日期,偿还本息,偿还利息,偿还本金,剩余本金,年利率,说明 (部分
// first for a combined loan, its cell 公积金 or 商业).

#include <span>
#include <string>
#include <vector>

#include "ledger/Ledger.h"

namespace jorvane::ledger {

std::string CentsText(Cents cents);
std::string RateText(Rate rate);
std::string RatesText(std::span<const Rate> rates);
const char* KindText(PartKind kind);  // 公积金, 商业

std::vector<std::string> LedgerHeader(bool combined);
// The cells of one row of the ledger, in the header's order.
std::vector<std::string> LedgerCells(const LoanLedger& ledger, LoanLedger::Place place);

}  // namespace jorvane::ledger
