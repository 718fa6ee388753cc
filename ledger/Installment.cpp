#include "ledger/Installment.h"

#include "ledger/BigUnsigned.h"
#include "numeric/MathErrors.h"
#include "numeric/UInt128.h"

namespace jorvane::ledger {

using numeric::UInt128;

namespace {

// q = t / kD: the monthly rate of t ten-thousandths of a percent a year.
constexpr std::uint64_t kD = 12'000'000;
// kD = 2^8 × 46875, so kD^m is 46875^m shifted.
constexpr std::uint64_t kDOdd = 46'875;
constexpr unsigned kDTwos = 8;

void CheckArguments(Cents balance, Rate rate, std::int32_t periods) {
  if (balance < 0 || rate.tenThousandths < 0 || periods < 1) throw numeric::EInvalidOp();
}

Cents Checked(std::optional<std::uint64_t> quotient) {
  if (!quotient || *quotient > static_cast<std::uint64_t>(INT64_MAX)) throw numeric::EOverflow();
  return static_cast<Cents>(*quotient);
}

// 2·B·t, below 2^127, as a big integer.
detail::BigUnsigned TwiceBalanceRate(Cents balance, Rate rate) {
  const UInt128 value = static_cast<UInt128>(balance) * static_cast<std::uint64_t>(rate.tenThousandths) * 2u;
  return detail::BigUnsigned::FromHalves(static_cast<std::uint64_t>(value >> 64),
                                         static_cast<std::uint64_t>(value));
}

// Fractions in [0, 1) held as 128-bit counts of 2^-128.
struct Product {
  UInt128 floor;
  bool inexact;
};

// a × b / 2^128, its floor and whether the floor is exact.
Product MultiplyFractions(UInt128 a, UInt128 b) {
  const std::uint64_t a0 = static_cast<std::uint64_t>(a);
  const std::uint64_t a1 = static_cast<std::uint64_t>(a >> 64);
  const std::uint64_t b0 = static_cast<std::uint64_t>(b);
  const std::uint64_t b1 = static_cast<std::uint64_t>(b >> 64);
  const UInt128 p00 = static_cast<UInt128>(a0) * b0;
  const UInt128 p01 = static_cast<UInt128>(a0) * b1;
  const UInt128 p10 = static_cast<UInt128>(a1) * b0;
  const UInt128 p11 = static_cast<UInt128>(a1) * b1;
  const UInt128 middle = (p00 >> 64) + static_cast<std::uint64_t>(p01) + static_cast<std::uint64_t>(p10);
  const UInt128 high = p11 + (p01 >> 64) + (p10 >> 64) + (middle >> 64);
  return {high, static_cast<std::uint64_t>(p00) != 0 || static_cast<std::uint64_t>(middle) != 0};
}

UInt128 Down(UInt128 a, UInt128 b) { return MultiplyFractions(a, b).floor; }

// Below 2^128 for a, b < 2^128: a·b <= (2^128 - 1)^2 < 2^128·(2^128 - 1).
UInt128 Up(UInt128 a, UInt128 b) {
  const Product p = MultiplyFractions(a, b);
  return p.floor + (p.inexact ? 1 : 0);
}

// round(B·q / (1 - u)) with 1 - u = w / 2^128, w = wHigh·2^128 + wLow <= 2^128:
// floor((2Bt·2^128 + D·w) / (2D·w)), in a few limbs on the stack.
std::optional<std::uint64_t> RoundedForComplement(UInt128 twiceBalanceRate, std::uint64_t wHigh,
                                                  UInt128 wLow) {
  const UInt128 low = static_cast<UInt128>(static_cast<std::uint64_t>(wLow)) * kD;
  const UInt128 middle = static_cast<UInt128>(static_cast<std::uint64_t>(wLow >> 64)) * kD + (low >> 64);
  const UInt128 high = static_cast<UInt128>(wHigh) * kD + (middle >> 64);
  // D·w < 2^153 and 2Bt < 2^127: the sum is below 2^256.
  const std::uint64_t dw[3] = {static_cast<std::uint64_t>(low), static_cast<std::uint64_t>(middle),
                               static_cast<std::uint64_t>(high)};
  const UInt128 third = static_cast<UInt128>(dw[2]) + static_cast<std::uint64_t>(twiceBalanceRate);
  const std::uint64_t numerator[4] = {
      dw[0], dw[1], static_cast<std::uint64_t>(third),
      static_cast<std::uint64_t>(twiceBalanceRate >> 64) + static_cast<std::uint64_t>(third >> 64)};
  const std::uint64_t denominator[3] = {dw[0] << 1, (dw[1] << 1) | (dw[0] >> 63),
                                        (dw[2] << 1) | (dw[1] >> 63)};
  return detail::Quotient64(numerator, denominator);
}

}  // namespace

namespace detail {

// M = floor((2·B·t·N^m + D·(N^m − D^m)) / (2·D·(N^m − D^m))), N = D + t: the
// rounded installment as one quotient of integers. N^m has about 24·m bits.
Cents ExactInstallment(Cents balance, Rate rate, std::int32_t periods) {
  CheckArguments(balance, rate, periods);
  const auto m = static_cast<std::uint32_t>(periods);
  if (rate.tenThousandths == 0) {
    return static_cast<Cents>((2 * static_cast<UInt128>(balance) + m) / (2 * static_cast<UInt128>(m)));
  }
  const BigUnsigned nPower = BigUnsigned::Power(kD + static_cast<std::uint64_t>(rate.tenThousandths), m);
  BigUnsigned dPower = BigUnsigned::Power(kDOdd, m);
  dPower <<= kDTwos * m;
  BigUnsigned difference = nPower;
  difference -= dPower;
  BigUnsigned numerator = nPower * TwiceBalanceRate(balance, rate);
  BigUnsigned denominator = difference;
  denominator *= kD;
  numerator += denominator;
  denominator *= 2;
  return Checked(Quotient64(numerator, denominator));
}

// u = (D/N)^m = (1+q)^-m is held between two 128-bit fractions, every
// product rounded down for the lower and up for the upper, so that
// u_lo <= u <= u_hi whatever the processor. Their distance: D/N is within
// 2^-128, and a product of two intervals of widths wa, wb inside [0, 1)
// has a width of at most wa + wb + 2·2^-128, so u^k's is at most
// (3k - 2)·2^-128 by induction over the squarings and products (k = 1:
// 2^-128; a + b: (3a - 2) + (3b - 2) + 2 = 3(a + b) - 2). M is computed
// exactly from each end, 1 - u = w/2^128 with w in [2^128 - u_hi,
// 2^128 - u_lo]; the two agree unless B·q/(1 - u) + 1/2 lies within about
// B·q/(1 - u) × 3m·2^-128 / (1 - u) of a half cent. With 1 - u at least
// q/(1 + q) >= 2^-24 and B·q/(1 - u) below 2^63, that is under 2^-22 of a
// cent for m = 120,000 (about 2^-31 at m = 360); were it four times that,
// still only a value on or next to a half cent would go to the exact path.
DiscountBounds128 DiscountBounds(Rate rate, std::int32_t periods) {
  CheckArguments(0, rate, periods);
  if (rate.tenThousandths == 0) throw numeric::EInvalidOp();
  const std::uint64_t n = kD + static_cast<std::uint64_t>(rate.tenThousandths);
  // D/N below 1: floor(D·2^128 / N) in two long-division steps.
  const UInt128 first = static_cast<UInt128>(kD) << 64;
  const UInt128 second = (first % n) << 64;
  const UInt128 ratioLow = ((first / n) << 64) | (second / n);
  const UInt128 ratioHigh = ratioLow + (second % n != 0 ? 1 : 0);

  const auto m = static_cast<std::uint32_t>(periods);
  UInt128 low = ratioLow;
  UInt128 high = ratioHigh;
  for (int bit = 30 - __builtin_clz(m); bit >= 0; --bit) {
    low = Down(low, low);
    high = Up(high, high);
    if ((m >> bit) & 1u) {
      low = Down(low, ratioLow);
      high = Up(high, ratioHigh);
    }
  }
  return {low, high};
}

// The installment from each end of DiscountBounds, or nothing when they differ.
std::optional<Cents> FastInstallment(Cents balance, Rate rate, std::int32_t periods) {
  CheckArguments(balance, rate, periods);
  if (rate.tenThousandths == 0) return ExactInstallment(balance, rate, periods);
  const auto [low, high] = DiscountBounds(rate, periods);
  // high >= 1 (a product of positive fractions rounded up), so 2^128 - high
  // fits; 2^128 - low may be 2^128 itself.
  const UInt128 twiceBalanceRate =
      static_cast<UInt128>(balance) * static_cast<std::uint64_t>(rate.tenThousandths) * 2u;
  const auto most = RoundedForComplement(twiceBalanceRate, 0, ~high + 1);
  const auto least = low == 0 ? RoundedForComplement(twiceBalanceRate, 1, 0)
                              : RoundedForComplement(twiceBalanceRate, 0, ~low + 1);
  // Both past 2^63 - 1: the installment is too.
  if (!least || *least > static_cast<std::uint64_t>(INT64_MAX)) throw numeric::EOverflow();
  if (!most || *most != *least) return std::nullopt;
  return static_cast<Cents>(*least);
}

}  // namespace detail

Cents Installment(Cents balance, Rate rate, std::int32_t periods) {
  if (const auto fast = detail::FastInstallment(balance, rate, periods)) return *fast;
  return detail::ExactInstallment(balance, rate, periods);
}

std::int32_t FewestPeriodsUnder(Cents balance, Rate rate, Cents ceiling, std::int32_t maxPeriods) {
  CheckArguments(balance, rate, maxPeriods);
  // An installment past Cents is above any ceiling.
  const auto under = [&](std::int32_t m) {
    try {
      return Installment(balance, rate, m) <= ceiling;
    } catch (const numeric::EOverflow&) {
      return false;
    }
  };
  if (!under(maxPeriods)) return maxPeriods;
  std::int32_t low = 1;
  std::int32_t high = maxPeriods;
  while (low < high) {
    const std::int32_t middle = low + (high - low) / 2;
    if (under(middle)) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  return low;
}

}  // namespace jorvane::ledger
