#include "numeric/Prepayment.h"

#include <bit>
#include <optional>
#include <stdexcept>

#include "numeric/AmountCents.h"
#include "numeric/MathErrors.h"
#include "numeric/NumberText.h"

namespace jorvane::numeric {
namespace {

Extended FromUnsigned(std::uint64_t v) {
  if (v == 0) return {};
  const int shift = std::countl_zero(v);
  return Extended::FromBits(static_cast<std::uint16_t>(Extended::kBias + 63 - shift), v << shift);
}

// The smallest m' of 1..m whose candidate value shows no more than `limit`;
// m when none does. `candidate` gives nothing for a value beyond the double
// range (it cannot be stored, and is more than any limit). The values fall
// as m' grows, so the first fitting m' is found by bisection.
template <typename Candidate>
std::int32_t ShortestTerm(std::int32_t m, const AmountCents& limit, Candidate candidate) {
  const auto fits = [&](std::int32_t months) {
    const std::optional<double> v = candidate(months);
    return v && CentsShown(*v) <= limit;
  };
  if (!fits(m)) return m;
  std::int32_t lo = 1, hi = m;  // fits(hi)
  while (lo < hi) {
    const std::int32_t mid = lo + (hi - lo) / 2;
    if (fits(mid)) {
      hi = mid;
    } else {
      lo = mid + 1;
    }
  }
  return lo;
}

std::optional<double> Stored(Extended x) {
  const double d = x.ToDouble();
  if (!Extended(d).IsFinite()) return std::nullopt;
  return d;
}

}  // namespace

Extended PrepaidAmount(double amount) {
  if (!(amount >= 0) || !Extended(amount).IsFinite()) throw std::invalid_argument("prepayment amount");
  // 100 x A and 10^4 x A are exact in extended: 53 significant bits times 7
  // or 10 bits.
  const Extended hundredfold = Extended::FromInt(100) * amount;
  const int field = hundredfold.SignExponent() & 0x7FFF;
  const int fractionBits = Extended::kBias + 63 - field;            // bits of the significand below the units
  if (fractionBits <= 0) return Extended::FromInt(10000) * amount;  // whole already
  if (fractionBits > 64) return {};                                 // below 1/2 (or zero): N = 0
  const std::uint64_t sig = hundredfold.Significand();
  const std::uint64_t whole = fractionBits == 64 ? 0 : sig >> fractionBits;
  const std::uint64_t fraction = fractionBits == 64 ? sig : sig & ((std::uint64_t{1} << fractionBits) - 1);
  if (fraction == 0) return Extended::FromInt(10000) * amount;
  const std::uint64_t half = std::uint64_t{1} << (fractionBits - 1);
  // A fraction means 100 x A < 2^57 (from 2^50 on a double's last place is a
  // quarter or more, and 100 x A whole), so 100 x N stays below 2^64.
  const std::uint64_t n = whole + (fraction >= half ? 1 : 0);
  return FromUnsigned(100 * n);
}

Prepayment Prepayment::Plan(const Schedule& schedule, std::int32_t month, double amount,
                            PrepayChoice choice) {
  if (schedule.Months() == 0 || schedule.RowCount() != schedule.Months()) {
    throw std::logic_error("prepayment on a schedule that has not completed");
  }
  const std::int32_t first = schedule.FirstMonth();
  const std::int32_t last = first + (schedule.Months() - 1);
  if (month < first || month >= last) throw std::out_of_range("prepayment month");
  const Extended paid = PrepaidAmount(amount);

  Prepayment p;
  p.method_ = schedule.Method();
  p.choice_ = choice;
  p.month_ = month;
  p.lastMonth_ = last;
  p.loan_ = schedule.Loan();
  p.monthlyRate_ = schedule.MonthlyRate();
  p.scheduleInterest_ = schedule.Interest();
  p.remainingBefore_ = schedule.Row(month - first).remaining;
  p.interestBefore_ = schedule.InterestSum(month - first);

  p.paysOff_ = CentsShown(paid) >= CentsShown(p.remainingBefore_);
  if (p.paysOff_) return p;

  const double X = StoreDouble(Extended(p.remainingBefore_) - paid);
  const double r = p.monthlyRate_;
  const std::int32_t m = last - month;
  p.remaining_ = X;
  // The new M (equal installments) or Pp (equal principal) for a term.
  const auto fixedFor = [&](std::int32_t months) {
    return p.method_ == RepaymentMethod::EqualInstallment ? InstallmentFactor(r, months) * X
                                                          : Extended(X) / Extended::FromInt(months);
  };
  p.newMonths_ = choice == PrepayChoice::LowerPayment
                     ? m
                     : ShortestTerm(m, CentsShown(schedule.FixedAmount()),
                                    [&](std::int32_t months) { return Stored(fixedFor(months)); });
  p.newFixed_ = StoreDouble(fixedFor(p.newMonths_));
  return p;
}

Schedule Prepayment::NewSchedule() const {
  Schedule::Continuation c;
  c.method = method_;
  c.monthlyRate = monthlyRate_;
  c.fixed = newFixed_;
  c.remaining = remaining_;
  c.interest = interestBefore_;
  c.firstMonth = month_ + 1;
  c.months = newMonths_;
  c.loan = loan_;
  return Schedule::Continue(c);
}

PrepaymentResults Prepayment::Results(const Schedule& newSchedule) const {
  if (newSchedule.FirstMonth() != month_ + 1 || newSchedule.Months() != newMonths_ ||
      newSchedule.RowCount() != newMonths_) {
    throw std::logic_error("prepayment results need its new months, run to completion");
  }
  PrepaymentResults r;
  r.newEnd = month_ + newMonths_;
  r.savedMonths = lastMonth_ - r.newEnd;
  r.interest = newSchedule.Interest();
  r.savedInterest = StoreDouble(Extended(scheduleInterest_) - r.interest);
  r.total = newSchedule.TotalRepaid();
  if (!paysOff_) {
    r.payment = newSchedule.Payment();
    if (method_ == RepaymentMethod::EqualPrincipal) r.decline = newSchedule.Decline();
  }
  return r;
}

}  // namespace jorvane::numeric
