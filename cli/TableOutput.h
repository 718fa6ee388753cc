#pragma once
// Neither --csv nor --json: what a person reads in a terminal. A short
// summary (the inputs as the panel shows them after reading, the loan without
// events, the plan and its segments), then the months in aligned columns.
//
//   等额本息  贷款 10 万元，12 期，年利率 4.9%
//   原计划    最后一期 12，每期月供 8556.17，利息总额 2673.99，还款总额 102673.99
//   ...
//   期次   偿还本息   偿还利息   偿还本金    剩余本金
//      1    8556.17     408.33    8147.83    91852.17
//
// A plan's columns are as wide as the largest amount the loan can show (its
// principal, the highest payment of a segment); a combined loan's each as
// wide as its own amounts (a first pass over the months), under shorter
// captions than the CSV's for the parts' payments (公积金本息, 商业本息), so
// that the table of a loan up to 10^8 yuan fits 80 columns. Rows are
// streamed.

#include "cli/OutputBuffer.h"
#include "numeric/CombinedLoan.h"
#include "numeric/LoanPlan.h"

namespace jorvane::cli {

// Both after a Complete run; throw EOverflow as the figures do, before
// anything is written.
void WriteTable(const numeric::LoanPlan& plan, OutputBuffer& out);
void WriteTable(const numeric::CombinedLoan& loan, OutputBuffer& out);

}  // namespace jorvane::cli
