#pragma once
// Loans the ledger's tests share. The combined loan of the loan file's
// example: 50 万元 公积金 at the table's rate with 10 万元 prepaid (缩短) on
// 2024-06-15, 80 万元 商业 at LPR − 20 bp with the spread cut to −60 bp on
// 2023-09-25, both over 360 months from 2021-06-15, due on the 15th, the
// file's own LPR month 2026-01 (3.00 / 3.50) and as of 2027-01-02.

#include "ledger/Loan.h"

namespace jorvane::ledger::testing {

inline Loan ExampleCombinedLoan() {
  const auto on = [](const char* text) { return *Date::Parse(text); };
  Loan loan;
  loan.start = on("2021-06-15");
  loan.dueDay = 15;
  loan.firstDue = on("2021-07-15");
  Part fund{PartKind::Fund, 50'000'000, 360, {}, {}, {}};
  fund.rate.kind = RateKind::Fund;
  fund.events.push_back(Event::Prepay(on("2024-06-15"), 10'000'000));
  Part commercial{PartKind::Commercial, 80'000'000, 360, {}, {}, {}};
  commercial.rate.kind = RateKind::Lpr;
  commercial.rate.spreadBp = -20;
  commercial.events.push_back(Event::Spread(on("2023-09-25"), -60));
  loan.parts = {fund, commercial};
  loan.lpr = {LprLine{2026, 1, Rate{30000}, Rate{35000}}};
  loan.asOf = on("2027-01-02");
  return loan;
}

}  // namespace jorvane::ledger::testing
