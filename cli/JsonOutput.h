#pragma once
// --json: one object with the loan without events ("original") and the plan
// ("plan"); amounts as strings of their amount texts, months as numbers.
//
//   {"method": "等额本息",
//    "original": {"last_month": 12, "payment": "8556.17", "interest": "2673.99",
//                 "total": "102673.99"},
//    "plan": {"last_month": 11, "interest": "2172.85", "total": "102172.85",
//             "saved_months": 1, "saved_interest": "501.14", "payoff_month": null,
//             "segments": [{"first_month": 1, "last_month": 2, "rate": "4.9",
//                           "payment": "8556.17"}, ...]}}
//
// "decline" (original) and a segment's "principal" for 等额本金 only. A
// combined loan's "original" and "plan" hold its summed figures (no segments)
// and "parts" each part's own object under "provident_fund" and "commercial".
// Every figure is formed before anything is written, so an overflow leaves
// the output empty.

#include "cli/OutputBuffer.h"
#include "numeric/CombinedLoan.h"
#include "numeric/LoanPlan.h"

namespace jorvane::cli {

// Both after a Complete run; throw EOverflow as the figures do.
void WriteJson(const numeric::LoanPlan& plan, OutputBuffer& out);
void WriteJson(const numeric::CombinedLoan& loan, OutputBuffer& out);

}  // namespace jorvane::cli
