#pragma once
// The loan file: a dated loan as UTF-8 JSON, read strictly and written the
// one way it is read.
//
//   {"format": "jorvane-loan", "version": 1, "start": "2021-06-15",
//    "parts": [{"kind": "公积金", "loan": "50", "months": 360,
//               "rate": {"type": "公积金"}}]}
//
// Reading refuses (Refused, its field the JSON pointer: "/parts/1/rate/spread_bp")
// a file over 1 MiB ("" names the whole file), text that is not UTF-8 or not
// JSON, an unknown key, a wrong type, a missing field, an invalid date or
// amount. Amounts and rates are decimal strings with a full stop: 万元 with at
// most 6 decimals, a statement's 元 with at most 2, rates with at most 4, each
// read exactly (more decimals are refused, never rounded); counts, days and
// basis points are integers; dates are YYYY-MM-DD. Only the fields' forms are
// checked here; whether the loan can be posted is Post's (ledger/Ledger.h).
//
// Writing gives the same bytes for the same loan: keys in a fixed order, the
// defaults written out, amounts without trailing zeros ("50", "12.5"), two
// spaces of indent, a final newline; Read(Write(loan)) == loan.

#include <cstddef>
#include <string>
#include <string_view>

#include "ledger/Loan.h"

namespace jorvane::ledger {

inline constexpr std::size_t kLoanFileMaxBytes = 1024 * 1024;

Loan ReadLoanFile(std::string_view bytes);
std::string WriteLoanFile(const Loan& loan);

}  // namespace jorvane::ledger
