#pragma once
// A dated ledger (jorvane-cli --file) in the three forms of the command
// line, each made whole before anything is written, so that a loan whose
// figures fail leaves nothing on stdout:
//
//   --csv    the rows in date order, the ledger's own cells (ledger/CellTexts.h):
//              期次,日期,偿还本息,偿还利息,偿还本金,剩余本金,年利率,说明
//              1,2020-10-20,19075.86,15563.89,3511.97,2151488.03,5.20,
//   --json   each part's figures and the loan's totals, amounts as their
//            cents texts, and where each part stands on the as-of date:
//              {"parts": [{"kind": "商业", "periods": 360, ..., "as_of": {...}}],
//               "interest": "...", "total": "..."}
//   neither  a summary of each part, then the rows in columns aligned by the
//            columns a terminal gives them (a CJK character two)
//
// All three raise numeric::EOverflow for a sum beyond whole cents.

#include <string>

#include "ledger/Ledger.h"
#include "ledger/Loan.h"

namespace jorvane::cli {

// Forms every figure the JSON and the table show: the CSV, which shows none
// of them, refuses a loan whose totals would not fit either, so that a loan
// has one answer in every format.
void CheckLedgerFigures(const ledger::LoanLedger& ledger);

std::string LedgerCsv(const ledger::LoanLedger& ledger);
// With "as_of" in every part when the loan has an as-of date.
std::string LedgerJson(const ledger::Loan& loan, const ledger::LoanLedger& ledger);
std::string LedgerTable(const ledger::Loan& loan, const ledger::LoanLedger& ledger);

}  // namespace jorvane::cli
