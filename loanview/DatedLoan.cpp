#include "loanview/DatedLoan.h"

#include <cmath>
#include <cstdint>
#include <optional>

#include "ledger/DueDates.h"
#include "ledger/Refused.h"

namespace jorvane::loanview {

namespace {

// The windows read amounts and rates to two decimals, so these are exact;
// nothing for what no count of the ledger can hold.
std::optional<std::int64_t> Scaled(double value, double scale) {
  const double scaled = std::round(value * scale);
  if (!std::isfinite(scaled) || scaled < 0 || scaled >= 9.2e18) return std::nullopt;
  return static_cast<std::int64_t>(scaled);
}

std::optional<ledger::Date> DueDate(ledger::Date start, std::int32_t month) {
  if (month < 1) return std::nullopt;
  try {
    return ledger::DueDates(start, month).Due(month);
  } catch (const ledger::Refused&) {
    return std::nullopt;  // past 9999-12-31
  }
}

ledger::Part PartOf(const dialogs::TablePart& from, ledger::Date start) {
  const numeric::LoanInputs& inputs = from.loan;
  ledger::Part part;
  part.kind = from.kind == numeric::LoanPart::Fund ? ledger::PartKind::Fund : ledger::PartKind::Commercial;
  // The ledger refuses what does not fit, naming the field.
  part.loan = Scaled(inputs.loan, 1e6).value_or(-1);
  part.months = inputs.months;
  part.rate.kind = ledger::RateKind::Fixed;
  part.rate.annual = ledger::Rate{Scaled(inputs.rate, 1e4).value_or(-1)};
  for (const numeric::PlanEvent& event : inputs.events) {
    const std::optional<ledger::Date> date = DueDate(start, event.month);
    if (!date) continue;
    if (event.prepayment) {
      const std::optional<std::int64_t> cents = Scaled(event.prepayment->amount, 1e6);
      if (cents && *cents > 0)
        part.events.push_back(ledger::Event::Prepay(
            *date, *cents,
            event.prepayment->choice == numeric::PrepayChoice::ShortenTerm ? ledger::PrepayChoice::Shorten
                                                                           : ledger::PrepayChoice::Reduce));
    }
    if (event.rate) {
      if (const std::optional<std::int64_t> rate = Scaled(*event.rate, 1e4))
        part.events.push_back(ledger::Event::NewRate(*date, ledger::Rate{*rate}));
    }
  }
  return part;
}

}  // namespace

ledger::Loan DatedLoan(const dialogs::TableLoan& parts, ledger::Date start) {
  ledger::Loan loan;
  loan.start = start;
  if (!parts.empty() && parts.front().loan.method == numeric::RepaymentMethod::EqualPrincipal)
    loan.method = ledger::Method::EqualPrincipal;
  for (const dialogs::TablePart& part : parts) loan.parts.push_back(PartOf(part, start));
  return loan;
}

}  // namespace jorvane::loanview
