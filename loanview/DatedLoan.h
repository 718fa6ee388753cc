#pragma once
// A loan of the calculator's windows, in month numbers, as a dated loan: the
// starting point the loan window opens on from a schedule table. No Qt.
//
// Each part keeps its kind, amount, term and rate (fixed), the method is the
// first part's, and 放款日 is `start`. An event after month k becomes events
// on the loan's k-th due date: its prepayment (amount and choice), then its
// new rate, which 分段计息 applies from period k + 1, as the plan does after
// month k. What has no dated form is left out for the user to correct: a
// prepayment of nothing, an amount beyond whole cents' range, a rate below 0,
// a due date past the calendar's end.
//
//   DatedLoan({{Fund, {EqualInstallment, 240, 50, 3.25, {{36, PlanPrepayment{10, ShortenTerm}, 3.1}}}}},
//             2025-03-10)
//   -> parts[0]: 公积金, 50000000 cents, 240 months, fixed 3.25 %,
//      events Prepay(2028-03-10, 10000000, 缩短), NewRate(2028-03-10, 3.10 %)

#include "dialogs/TableLoan.h"
#include "ledger/Date.h"
#include "ledger/Loan.h"

namespace jorvane::loanview {

ledger::Loan DatedLoan(const dialogs::TableLoan& parts, ledger::Date start);

}  // namespace jorvane::loanview
