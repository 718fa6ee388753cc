#pragma once
// What a window's schedule table holds, for the entries its opener adds to
// the table's menu: the loan's parts as the numeric core took them, each
// with the events of the months on view. No Qt, so that what the entries
// make of it can be tested alone.
//
//   {{Fund, {EqualInstallment, 240, 50, 3.25, {{36, PlanPrepayment{10, ShortenTerm}, {}}}}}}

#include <vector>

#include "numeric/CombinedLoan.h"
#include "numeric/LoanPlan.h"

namespace jorvane::dialogs {

struct TablePart {
  numeric::LoanPart kind = numeric::LoanPart::Fund;
  numeric::LoanInputs loan;  // with its events, in month order
};

// None while the table holds no completed loan; else one part, or the 公积金
// part and the 商业 part.
using TableLoan = std::vector<TablePart>;

}  // namespace jorvane::dialogs
