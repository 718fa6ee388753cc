#pragma once
// The dated ledger for what the schedule table's menu does with a table (copy,
// CSV, PDF, print: schedule/TableRows.h) and for the chart window
// (charts/ChartLoan.h), from the cells the window shows.
//
//   auto rows = LedgerRows(model.Header(), model.Rows());  // 部分,期次,日期,...
//   ChartInput chart = LedgerChart(ledger, asOf);          // a month a due date

#include <QStringList>

#include <memory>
#include <vector>

#include "charts/ChartLoan.h"
#include "ledger/Date.h"
#include "ledger/Ledger.h"
#include "schedule/TableRows.h"

namespace jorvane::loanview {

// The rows as the table shows them, under its header (at most
// schedule::kMaxRowCells columns); the cells keep their full stops whatever
// the regional separator, as the command line writes them.
std::shared_ptr<const schedule::TableRows> LedgerRows(const QStringList& header,
                                                      std::vector<QStringList> rows);

// The ledger as the charts read it: one month a due date (both parts'
// periods of that date summed, the balance after them and the date's
// prepayments),
// each prepayment and 截至 (`asOf`, when inside the loan) marked where they
// stand.
charts::ChartInput LedgerChart(const ledger::LoanLedger& ledger, ledger::Date asOf);

}  // namespace jorvane::loanview
