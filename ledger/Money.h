#pragma once
// Whole cents and exact rates, and the ledger's two roundings.
//
// An amount is a count of cents (Cents, never negative in a ledger). A rate
// is an annual percentage with at most 4 decimals, held as a count of
// 1/10000 % (Rate{36500} is 3.65 %). Texts are read exactly, with a full
// stop for the decimals whatever the locale, and a text with more decimals
// than its kind allows is refused, never rounded:
//   amounts in 万元, at most 6 decimals: "83.549100" -> 83549100 cents
//   amounts in 元, at most 2 decimals:   "835491.00" -> 83549100 cents
//   rates, at most 4 decimals:           "3.325"     -> Rate{33250}
//
// "Round" is half up from the exact quotient, in 128-bit integers:
//   regular period   RoundMonthly(B, r)  = round(B × r / 1200)
//   day-counted      RoundDaily(B, Σ)    = round(B × Σ rₖ × daysₖ / 36000)
// with r in percent. Example: a balance of 835,491.00 at 3.65 % for a
// regular month is 83549100 × 36500 / (1200 × 10000) = 254128.5125
// cents exactly, so 2,541.29. Both take any balance and rate-days below 2^63 (the
// product of two 64-bit counts fits 128 bits) and raise EOverflow only when
// the interest itself would not fit in Cents.

#include <cstdint>
#include <optional>
#include <string_view>

#include "numeric/MathErrors.h"
#include "numeric/UInt128.h"

namespace jorvane::ledger {

using Cents = std::int64_t;

struct Rate {
  std::int64_t tenThousandths = 0;  // of a percent
  friend bool operator==(Rate, Rate) = default;
  friend auto operator<=>(Rate, Rate) = default;
};

namespace money_detail {

// digits[.digits] with at most maxDecimals decimals, times 10^scale
// (maxDecimals <= scale); nothing for any other text or past INT64_MAX.
constexpr std::optional<std::int64_t> ReadScaled(std::string_view text, int maxDecimals, int scale) {
  const std::size_t stop = text.find('.');
  const std::string_view whole = text.substr(0, stop);
  const std::string_view decimals =
      stop == std::string_view::npos ? std::string_view() : text.substr(stop + 1);
  if (whole.empty() || (stop != std::string_view::npos && decimals.empty())) return std::nullopt;
  if (decimals.size() > static_cast<std::size_t>(maxDecimals)) return std::nullopt;
  constexpr std::int64_t kMax = INT64_MAX;
  std::int64_t value = 0;
  auto push = [&](char c) {
    if (c < '0' || c > '9' || value > (kMax - (c - '0')) / 10) return false;
    value = value * 10 + (c - '0');
    return true;
  };
  for (const char c : whole) {
    if (!push(c)) return std::nullopt;
  }
  for (const char c : decimals) {
    if (!push(c)) return std::nullopt;
  }
  for (int i = static_cast<int>(decimals.size()); i < scale; ++i) {
    if (!push('0')) return std::nullopt;
  }
  return value;
}

// round(numerator / denominator) half up, the denominator even and nonzero.
inline Cents RoundHalfUp(numeric::UInt128 numerator, std::uint64_t denominator) {
  const numeric::UInt128 quotient = (numerator + denominator / 2) / denominator;
  if (quotient > static_cast<numeric::UInt128>(INT64_MAX)) throw numeric::EOverflow();
  return static_cast<Cents>(quotient);
}

inline std::uint64_t NonNegative(std::int64_t value) {
  if (value < 0) throw numeric::EInvalidOp();
  return static_cast<std::uint64_t>(value);
}

}  // namespace money_detail

// An amount in 万元 (1 万元 = 1,000,000 cents), at most 6 decimals.
constexpr std::optional<Cents> ReadWanYuan(std::string_view text) {
  return money_detail::ReadScaled(text, 6, 6);
}
// An amount in 元, at most 2 decimals.
constexpr std::optional<Cents> ReadYuan(std::string_view text) {
  return money_detail::ReadScaled(text, 2, 2);
}
// An annual rate in percent, at most 4 decimals.
constexpr std::optional<Rate> ReadRate(std::string_view text) {
  const auto value = money_detail::ReadScaled(text, 4, 4);
  if (!value) return std::nullopt;
  return Rate{*value};
}

// The sum Σ rₖ × daysₖ of a day-counted period, in 1/10000 % × days.
class RateDays {
 public:
  // Raises EInvalidOp for a negative rate or count of days, EOverflow past 2^63.
  void Add(Rate rate, std::int64_t days) {
    std::int64_t part = 0;
    if (rate.tenThousandths < 0 || days < 0) throw numeric::EInvalidOp();
    if (__builtin_mul_overflow(rate.tenThousandths, days, &part) ||
        __builtin_add_overflow(sum_, part, &sum_)) {
      throw numeric::EOverflow();
    }
  }
  std::int64_t Sum() const { return sum_; }

 private:
  std::int64_t sum_ = 0;
};

// round(B × r / 1200): the interest of a regular period.
inline Cents RoundMonthly(Cents balance, Rate rate) {
  return money_detail::RoundHalfUp(static_cast<numeric::UInt128>(money_detail::NonNegative(balance)) *
                                       money_detail::NonNegative(rate.tenThousandths),
                                   1200ull * 10000ull);
}

// round(B × Σ rₖ × daysₖ / 36000): the interest of a day-counted period, rounded once.
inline Cents RoundDaily(Cents balance, const RateDays& rateDays) {
  return money_detail::RoundHalfUp(static_cast<numeric::UInt128>(money_detail::NonNegative(balance)) *
                                       money_detail::NonNegative(rateDays.Sum()),
                                   36000ull * 10000ull);
}

}  // namespace jorvane::ledger
