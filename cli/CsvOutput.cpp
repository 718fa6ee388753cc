#include "cli/CsvOutput.h"

#include <algorithm>
#include <vector>

namespace jorvane::cli {
namespace {

// Rows taken from the core at a time: one forward pass each.
constexpr std::int32_t kBlock = 4096;

}  // namespace

void WriteCsv(const numeric::LoanPlan& plan, OutputBuffer& out) {
  out.Put("期次,偿还本息,偿还利息,偿还本金,剩余本金\n");
  std::vector<numeric::ScheduleRow> rows(kBlock);
  for (std::int32_t first = 0; first < plan.RowCount(); first += kBlock) {
    const std::int32_t count = std::min(kBlock, plan.RowCount() - first);
    plan.FillRows(first, std::span(rows.data(), static_cast<std::size_t>(count)));
    for (std::int32_t i = 0; i < count; ++i) {
      const numeric::ScheduleRow& r = rows[static_cast<std::size_t>(i)];
      out.PutInt(r.month);
      for (const double v : {r.payment, r.interest, r.principal, r.remaining}) {
        out.Put(',');
        out.PutAmount(v);
      }
      out.Put('\n');
    }
  }
}

void WriteCsv(const numeric::CombinedLoan& loan, OutputBuffer& out) {
  out.Put("期次,偿还本息,偿还利息,偿还本金,剩余本金,公积金偿还本息,商业偿还本息\n");
  std::vector<numeric::CombinedRow> rows(kBlock);
  for (std::int32_t first = 0; first < loan.RowCount(); first += kBlock) {
    const std::int32_t count = std::min(kBlock, loan.RowCount() - first);
    loan.FillRows(first, std::span(rows.data(), static_cast<std::size_t>(count)));
    for (std::int32_t i = 0; i < count; ++i) {
      const numeric::CombinedRow& r = rows[static_cast<std::size_t>(i)];
      out.PutInt(r.month);
      for (const numeric::AmountCents* c :
           {&r.payment, &r.interest, &r.principal, &r.remaining, &r.fundPayment, &r.commercialPayment}) {
        out.Put(',');
        out.PutAmount(*c);
      }
      out.Put('\n');
    }
  }
}

}  // namespace jorvane::cli
