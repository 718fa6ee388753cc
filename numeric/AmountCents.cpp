#include "numeric/AmountCents.h"

#include <stdexcept>

#include "numeric/NumberText.h"

namespace jorvane::numeric {
namespace {

int DigitCount(std::uint64_t v) {
  int n = 0;
  for (; v != 0; v /= 10) ++n;
  return n;
}

// |a| against |b|, both non-zero.
std::strong_ordering CompareMagnitude(const AmountCents& a, const AmountCents& b) {
  const int da = DigitCount(a.significand), db = DigitCount(b.significand);
  // The number of digits of the whole value decides first.
  if (const auto c = (da + a.scale) <=> (db + b.scale); c != 0) return c;
  // Same length: line the significands up on the longer one (at most 18
  // digits, so the shifted value stays below 10^18).
  std::uint64_t sa = a.significand, sb = b.significand;
  for (int i = da; i < db; ++i) sa *= 10;
  for (int i = db; i < da; ++i) sb *= 10;
  return sa <=> sb;
}

}  // namespace

std::optional<std::int64_t> AmountCents::Whole() const {
  constexpr std::uint64_t kMax = static_cast<std::uint64_t>(INT64_MAX);
  std::uint64_t v = significand;
  for (int i = 0; i < scale; ++i) {
    if (v > kMax / 10) return std::nullopt;
    v *= 10;
  }
  if (v > kMax) return std::nullopt;
  const auto whole = static_cast<std::int64_t>(v);
  return negative ? -whole : whole;
}

std::strong_ordering operator<=>(const AmountCents& a, const AmountCents& b) {
  const bool za = a.significand == 0, zb = b.significand == 0;
  if (za || zb) {
    if (za && zb) return std::strong_ordering::equal;
    if (za) return b.negative ? std::strong_ordering::greater : std::strong_ordering::less;
    return a.negative ? std::strong_ordering::less : std::strong_ordering::greater;
  }
  if (a.negative != b.negative)
    return a.negative ? std::strong_ordering::less : std::strong_ordering::greater;
  const std::strong_ordering magnitude = CompareMagnitude(a, b);
  return a.negative ? 0 <=> magnitude : magnitude;
}

AmountCents CentsShown(Extended x) {
  if (!x.IsFinite()) throw std::invalid_argument("an amount must be finite");
  // The digits AmountText writes: 18 significant digits, two decimals.
  const Digits g = GenerateDigits(x, 18, 2);
  AmountCents c;
  if (g.count == 0) return c;  // shows 0.00
  for (int i = 0; i < g.count; ++i)
    c.significand = c.significand * 10 + static_cast<unsigned>(g.digit[i] - '0');
  // 0.d1..dc x 10^k yuan = d1..dc x 10^(k - c) yuan = d1..dc x 10^(k - c + 2) cents.
  // With two decimals at most, k - c + 2 is never negative.
  c.scale = g.exponent - g.count + 2;
  c.negative = g.negative;
  return c;
}

}  // namespace jorvane::numeric
