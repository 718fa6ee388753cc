#include "numeric/PrepayDecision.h"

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

Extended FixedForTermExtended(RepaymentMethod method, double r, double X, std::int32_t months) {
  return method == RepaymentMethod::EqualInstallment ? InstallmentFactor(r, months) * X
                                                     : Extended(X) / Extended::FromInt(months);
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

double FixedForTerm(RepaymentMethod method, double monthlyRate, double remaining, std::int32_t months) {
  return StoreDouble(FixedForTermExtended(method, monthlyRate, remaining, months));
}

PrepayDecision DecidePrepayment(RepaymentMethod method, double remainingBefore, double amount,
                                std::int32_t monthsLeft, double paymentNow, double monthlyRate,
                                PrepayChoice choice) {
  const Extended paid = PrepaidAmount(amount);
  PrepayDecision d;
  d.paysOff = CentsShown(paid) >= CentsShown(remainingBefore);
  if (d.paysOff) return d;

  const double X = StoreDouble(Extended(remainingBefore) - paid);
  d.remaining = X;
  d.months = choice == PrepayChoice::LowerPayment
                 ? monthsLeft
                 : ShortestTerm(monthsLeft, CentsShown(paymentNow), [&](std::int32_t months) {
                     return Stored(FixedForTermExtended(method, monthlyRate, X, months));
                   });
  d.fixed = FixedForTerm(method, monthlyRate, X, d.months);
  return d;
}

}  // namespace jorvane::numeric
