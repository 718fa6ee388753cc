#pragma once
// --csv: the months 1..last as CSV, rendered block by block on every core
// and streamed in order through the buffer (constant memory whatever the
// term): UTF-8 without a byte-order
// mark, LF line ends, every amount as its amount text with '.'.
//
//   期次,偿还本息,偿还利息,偿还本金,剩余本金
//   1,16800.60,229.17,16571.44,83428.56
//
// A combined loan adds ",公积金偿还本息,商业偿还本息" (0.00 past a part's end).

#include "cli/OutputBuffer.h"
#include "numeric/CombinedLoan.h"
#include "numeric/LoanPlan.h"

namespace jorvane::cli {

// Both after a Complete run.
void WriteCsv(const numeric::LoanPlan& plan, OutputBuffer& out);
void WriteCsv(const numeric::CombinedLoan& loan, OutputBuffer& out);

}  // namespace jorvane::cli
