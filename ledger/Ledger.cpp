#include "ledger/Ledger.h"

#include <algorithm>

#include "numeric/MathErrors.h"

namespace jorvane::ledger {

namespace {

Cents Add(Cents a, Cents b) {
  Cents sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) throw numeric::EOverflow();
  return sum;
}

}  // namespace

StandingOn PartLedger::On(Date date) const {
  StandingOn s;
  s.date = date;
  s.balance = opening;
  // Rows are in date order: those paid are a prefix.
  auto row = rows.begin();
  for (; row != rows.end() && row->date <= date; ++row) {
    if (!row->IsPrepayment()) ++s.paidPeriods;
    s.paidPrincipal = Add(s.paidPrincipal, row->principal);
    s.paidInterest = Add(s.paidInterest, row->interest);
    s.balance = row->balance;
  }
  const auto next = std::find_if(row, rows.end(), [](const Row& r) { return !r.IsPrepayment(); });
  if (next != rows.end()) {
    s.nextDue = next->date;
    s.nextPayment = next->payment;
  }
  return s;
}

std::vector<LoanLedger::Place> LoanLedger::Merged() const {
  std::vector<Place> places;
  std::size_t count = 0;
  for (const PartLedger& part : parts) count += part.rows.size();
  places.reserve(count);
  for (std::size_t p = 0; p < parts.size(); ++p) {
    for (std::size_t r = 0; r < parts[p].rows.size(); ++r) places.push_back({p, r});
  }
  // Each part's rows are in date order already: a stable sort by date and
  // kind keeps them so.
  std::stable_sort(places.begin(), places.end(), [this](const Place& a, const Place& b) {
    const Date da = parts[a.part].rows[a.row].date;
    const Date db = parts[b.part].rows[b.row].date;
    if (da != db) return da < db;
    const bool fa = parts[a.part].kind == PartKind::Fund;
    const bool fb = parts[b.part].kind == PartKind::Fund;
    return fa && !fb;
  });
  return places;
}

Cents LoanLedger::Interest() const {
  Cents sum = 0;
  for (const PartLedger& part : parts) sum = Add(sum, part.interest);
  return sum;
}

Cents LoanLedger::Total() const {
  Cents sum = 0;
  for (const PartLedger& part : parts) sum = Add(Add(sum, part.interest), part.principal);
  return sum;
}

}  // namespace jorvane::ledger
