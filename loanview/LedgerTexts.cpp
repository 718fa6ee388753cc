#include "loanview/LedgerTexts.h"

#include <QString>

#include <string>
#include <utility>

#include "ledger/CellTexts.h"
#include "schedule/RowTexts.h"

namespace jorvane::loanview {

namespace {

class LedgerTableRows final : public schedule::TableRows {
 public:
  LedgerTableRows(const QStringList& header, std::vector<QStringList> rows) : rows_(std::move(rows)) {
    for (const QString& caption : header.mid(0, schedule::kMaxRowCells))
      captionTexts_.push_back(caption.toStdU16String());
    for (const std::u16string& caption : captionTexts_) captions_.push_back(caption);
  }

  std::span<const std::u16string_view> Captions() const override { return captions_; }
  // The period column does not start at a month of its own.
  std::int64_t FirstMonth() const override { return 1; }

  void Render(std::int32_t first, std::int32_t count, char16_t, const Sink& sink) const override {
    schedule::RowCells cells;
    for (std::int32_t i = first; i < first + count; ++i) {
      const QStringList& row = rows_.at(static_cast<std::size_t>(i));
      for (std::size_t c = 0; c < captions_.size(); ++c) {
        const QString text = row.value(static_cast<qsizetype>(c));
        cells[c].Assign(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                            static_cast<std::size_t>(text.size()))
                            .substr(0, schedule::CellText::kCapacity));
      }
      sink(std::span<const schedule::CellText>(cells.data(), captions_.size()));
    }
  }

 private:
  std::vector<QStringList> rows_;
  std::vector<std::u16string> captionTexts_;
  std::vector<std::u16string_view> captions_;
};

}  // namespace

std::shared_ptr<const schedule::TableRows> LedgerRows(const QStringList& header,
                                                      std::vector<QStringList> rows) {
  return std::make_shared<LedgerTableRows>(header, std::move(rows));
}

charts::ChartInput LedgerChart(const ledger::LoanLedger& ledger, ledger::Date asOf) {
  charts::ChartInput input;
  auto months = std::make_shared<std::vector<charts::ChartRow>>();
  std::vector<ledger::Cents> balances;
  ledger::Cents opening = 0;
  for (const ledger::PartLedger& part : ledger.parts) {
    balances.push_back(part.opening);
    opening += part.opening;
  }
  const auto balance = [&] {
    ledger::Cents sum = 0;
    for (const ledger::Cents b : balances) sum += b;
    return sum;
  };
  const std::vector<ledger::LoanLedger::Place> places = ledger.Merged();
  std::optional<ledger::Date> date;
  ledger::Cents payment = 0, interest = 0, principal = 0;
  std::int32_t asOfMonth = 0;
  const auto close = [&] {
    if (!date) return;
    const auto month = static_cast<std::int32_t>(months->size()) + 1;
    months->push_back({month, numeric::CentsOf(payment), numeric::CentsOf(interest),
                       numeric::CentsOf(principal), numeric::CentsOf(balance())});
    if (*date <= asOf) asOfMonth = month;
    payment = interest = principal = 0;
  };
  for (const ledger::LoanLedger::Place place : places) {
    const ledger::PartLedger& part = ledger.parts[place.part];
    const ledger::Row& row = part.rows[place.row];
    if (date != row.date) {
      close();
      date = row.date;
    }
    balances[place.part] = row.balance;
    // A prepayment lowers the balance; the month's payment is the periods'.
    if (!row.IsPrepayment()) {
      payment += row.payment;
      interest += row.interest;
      principal += row.principal;
    } else {
      input.events.push_back(
          {static_cast<std::int32_t>(months->size()) + 1,
           QStringLiteral("%1 %2 提前还款 %3 元")
               .arg(QString::fromUtf8(ledger::KindText(part.kind)), QString::fromStdString(row.date.Text()),
                    QString::fromStdString(ledger::CentsText(row.principal)))});
    }
  }
  close();
  if (months->empty()) return input;
  charts::ChartLoan& loan = input.loan;
  loan.lastMonth = static_cast<std::int32_t>(months->size());
  // Rates change from date to date: every month is a run of its own.
  for (std::int32_t m = 1; m <= loan.lastMonth; ++m) loan.runEnds.push_back(m);
  // Month 1 is the first due date's month, month 0 the one before.
  const ledger::Date firstDue = ledger.parts[places.front().part].rows[places.front().row].date;
  input.yearOfMonthZero = firstDue.Year() + (firstDue.Month() - 2) / 12.0;
  loan.principal = numeric::CentsOf(opening);
  loan.interest = numeric::CentsOf(ledger.Interest());
  loan.fill = [months](std::int32_t first, std::span<charts::ChartRow> out) {
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = (*months)[static_cast<std::size_t>(first - 1) + i];
  };
  if (asOfMonth > 0 && asOfMonth < loan.lastMonth)
    input.events.push_back(
        {asOfMonth, QStringLiteral("截至 %1").arg(QString::fromStdString(asOf.Text())), true});
  std::stable_sort(
      input.events.begin(), input.events.end(),
      [](const charts::ChartEvent& a, const charts::ChartEvent& b) { return a.month < b.month; });
  return input;
}

}  // namespace jorvane::loanview
