#include "cli/CsvOutput.h"

#include <vector>

#include "cli/BlockWriter.h"
#include "cli/OutputTexts.h"
#include "numeric/NumberText.h"

namespace jorvane::cli {
namespace {

void AppendMonth(std::string& text, std::int32_t month) {
  char digits[12];
  int count = 0;
  for (auto v = static_cast<std::uint32_t>(month); count == 0 || v != 0; v /= 10) {
    digits[count++] = static_cast<char>('0' + v % 10);
  }
  while (count > 0) text += digits[--count];
}

template <typename Amount>
void AppendAmount(std::string& text, const Amount& amount) {
  char16_t units[numeric::kAmountTextMax];
  const std::size_t length = numeric::WriteAmountText(amount, u'.', units);
  text += ',';
  for (std::size_t i = 0; i < length; ++i) text += static_cast<char>(units[i]);  // ASCII
}

}  // namespace

void WriteCsv(const numeric::LoanPlan& plan, OutputBuffer& out) {
  out.Put("期次,偿还本息,偿还利息,偿还本金,剩余本金\n");
  WriteBlocks(plan.RowCount(), kBlock, out, [&](std::int32_t first, std::int32_t count, std::string& text) {
    thread_local std::vector<numeric::ScheduleRow> rows;  // a worker's, block after block
    rows.resize(static_cast<std::size_t>(count));
    plan.FillRows(first, rows);
    text.reserve(rows.size() * 48);
    for (const numeric::ScheduleRow& r : rows) {
      AppendMonth(text, r.month);
      for (const double v : {r.payment, r.interest, r.principal, r.remaining}) AppendAmount(text, v);
      text += '\n';
    }
  });
}

void WriteCsv(const numeric::CombinedLoan& loan, OutputBuffer& out) {
  out.Put("期次,偿还本息,偿还利息,偿还本金,剩余本金,公积金偿还本息,商业偿还本息\n");
  WriteBlocks(loan.RowCount(), kBlock, out, [&](std::int32_t first, std::int32_t count, std::string& text) {
    thread_local std::vector<numeric::CombinedRow> rows;
    rows.resize(static_cast<std::size_t>(count));
    loan.FillRows(first, rows);
    text.reserve(rows.size() * 72);
    for (const numeric::CombinedRow& r : rows) {
      AppendMonth(text, r.month);
      for (const numeric::AmountCents* c :
           {&r.payment, &r.interest, &r.principal, &r.remaining, &r.fundPayment, &r.commercialPayment}) {
        AppendAmount(text, *c);
      }
      text += '\n';
    }
  });
}

}  // namespace jorvane::cli
