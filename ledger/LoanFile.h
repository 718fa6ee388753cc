#pragma once
// The loan file: a dated loan as UTF-8 JSON, read strictly and written the
// one way it is read.
//
//   {"format": "jorvane-loan", "version": 1, "start": "2021-06-15",
//    "parts": [{"kind": "公积金", "loan": "50", "months": 360,
//               "rate": {"type": "公积金"}}]}
//
// Reading refuses (Refused, its field the JSON pointer: "/parts/1/rate/spread_bp",
// a key's "~" and "/" escaped as "~0" and "~1") first the whole file, named
// "": over 1 MiB, not UTF-8, a byte-order mark, brackets nested more than 16
// deep (counted before parsing: the format nests 4), not JSON (nlohmann's
// byte position in the message); then a key given twice in one object; then
// the fields in the file's order: an unknown key, a missing field, a wrong
// type, an invalid date or amount. Amounts and rates are decimal strings with
// a full stop: 万元 with at most 6 decimals, a statement's 元 with at most 2,
// rates with at most 4, each read exactly (more decimals are refused, never
// rounded; amounts above zero, rates not negative); counts, days and basis
// points are JSON integers within int32 (not 3.0, not true); dates are
// YYYY-MM-DD; choices are their Chinese texts exactly. Besides the fields'
// forms only what needs no calendar of due dates is checked here (the first
// due date against the start and the due day, events after the start or the
// statement and of a kind the rate allows, the file's LPR months after the
// built-in table's); whether the loan can be posted is Post's (ledger/Ledger.h).
//
// Writing gives the same bytes for the same loan: keys in a fixed order, the
// method and rate mode written out, the optional fields only when set,
// amounts without trailing zeros ("50", "12.5", "0.000001"), rates with two
// decimals at least ("3.50", "3.325"), Chinese as UTF-8, two spaces of
// indent, a final newline. For every loan that reading gives,
// Read(Write(loan)) == loan and Write(Read(Write(loan))) == Write(loan).

#include <cstddef>
#include <string>
#include <string_view>

#include "ledger/Loan.h"

namespace jorvane::ledger {

inline constexpr std::size_t kLoanFileMaxBytes = 1024 * 1024;

Loan ReadLoanFile(std::string_view bytes);
std::string WriteLoanFile(const Loan& loan);

}  // namespace jorvane::ledger
