#include "numeric/AmountCents.h"

#include <cstdio>
#include <stdexcept>
#include <utility>

#include "numeric/NumberText.h"
#include "numeric/UInt128.h"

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

constexpr std::uint64_t kEighteenDigits = 1000000000000000000u;  // 10^18

// |a| as an 18-digit significand times 10^exponent (exponent may be below 0).
struct Normal {
  std::uint64_t significand;
  int exponent;
};
Normal Normalise(const AmountCents& a) {
  Normal n{a.significand, a.scale};
  while (n.significand < kEighteenDigits / 10) {
    n.significand *= 10;
    --n.exponent;
  }
  return n;
}

UInt128 Pow10(int n) {
  UInt128 p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

// The canonical cents of magnitude v x 10^exponent cents (a whole number of
// cents), rounded to 18 significant digits, half away from zero, if longer.
AmountCents FromMagnitude(bool negative, UInt128 v, int exponent) {
  if (v == 0) return {};
  int digits = 0;
  for (UInt128 t = v; t != 0; t /= 10) ++digits;
  if (digits > 18) {
    const UInt128 unit = Pow10(digits - 18);
    const UInt128 rest = v % unit;
    v /= unit;
    if (rest * 2 >= unit) ++v;
    exponent += digits - 18;
  }
  while (v % 10 == 0) {
    v /= 10;
    ++exponent;
  }
  // Whole cents: a value of at most 18 digits with a negative exponent has
  // trailing zeros to drop until it is 0 or more.
  AmountCents c;
  c.negative = negative;
  c.significand = static_cast<std::uint64_t>(v);
  c.scale = exponent;
  if (c.scale < 0) throw std::logic_error("cents that are not whole");
  return c;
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

AmountCents CentsOf(std::int64_t cents) {
  const bool negative = cents < 0;
  const std::uint64_t magnitude =
      negative ? std::uint64_t{0} - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
  return FromMagnitude(negative, magnitude, 0);
}

AmountCents operator-(const AmountCents& a) {
  AmountCents c = a;
  c.negative = a.significand != 0 && !a.negative;
  return c;
}

AmountCents operator+(const AmountCents& a, const AmountCents& b) {
  if (a.significand == 0) return b;
  if (b.significand == 0) return a;
  Normal x = Normalise(a), y = Normalise(b);
  bool xNegative = a.negative, yNegative = b.negative;
  if (x.exponent < y.exponent) {
    std::swap(x, y);
    std::swap(xNegative, yNegative);
  }
  // Both have 18 digits. More than 19 places apart, the smaller is below a
  // hundredth of the larger's last digit and cannot move its rounding.
  const int apart = x.exponent - y.exponent;
  if (apart > 19)
    return xNegative ? -FromMagnitude(false, x.significand, x.exponent)
                     : FromMagnitude(false, x.significand, x.exponent);
  const UInt128 big = static_cast<UInt128>(x.significand) * Pow10(apart);  // below 10^37
  const UInt128 small = y.significand;
  if (xNegative == yNegative) return FromMagnitude(xNegative, big + small, y.exponent);
  if (big >= small) return FromMagnitude(xNegative, big - small, y.exponent);
  return FromMagnitude(yNegative, small - big, y.exponent);
}

AmountCents operator-(const AmountCents& a, const AmountCents& b) { return a + -b; }

std::size_t WriteAmountText(const AmountCents& cents, char16_t sep, char16_t* out) {
  char digits[20];
  int count = 0;
  for (std::uint64_t v = cents.significand; v != 0; v /= 10)
    digits[count++] = static_cast<char>('0' + v % 10);
  std::size_t n = 0;
  if (cents.significand != 0 && cents.negative) out[n++] = u'-';
  // Yuan digits: the significand's, the scale's zeros, less the two decimals.
  const int whole = count + cents.scale - 2;
  if (whole > 18) {  // 10^18 yuan and more: d.ddE<k>, as AmountText writes it
    out[n++] = static_cast<char16_t>(digits[count - 1]);
    if (count > 1) {
      out[n++] = sep;
      for (int i = count - 2; i >= 0; --i) out[n++] = static_cast<char16_t>(digits[i]);
    }
    out[n++] = u'E';
    char exponent[8];
    const int e = std::snprintf(exponent, sizeof exponent, "%02d", whole - 1);
    for (int i = 0; i < e; ++i) out[n++] = static_cast<char16_t>(exponent[i]);
    return n;
  }
  // Digit i of the cents counted from the units: a significand digit, or 0.
  const auto at = [&](int i) -> char16_t {
    const int j = i - cents.scale;
    return static_cast<char16_t>(j >= 0 && j < count ? digits[j] : '0');
  };
  if (whole <= 0) {
    out[n++] = u'0';
  } else {
    for (int i = whole + 1; i >= 2; --i) out[n++] = at(i);
  }
  out[n++] = sep;
  out[n++] = at(1);
  out[n++] = at(0);
  return n;
}

std::u16string AmountText(const AmountCents& cents, char16_t sep) {
  char16_t buffer[kAmountTextMax];
  return {buffer, WriteAmountText(cents, sep, buffer)};
}

}  // namespace jorvane::numeric
