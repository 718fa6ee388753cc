#pragma once
// The extended format every rule of the calculator computes in: the x87
// 80-bit format, done in integers so that every processor gives the same bits.
//
//   - 64-bit significand with an explicit leading bit, 15-bit exponent with
//     bias 16383: normal values from 2^-16382 to (2 - 2^-63) * 2^16383,
//     subnormals down to 2^-16445, beyond the top an infinity;
//   - addition, subtraction, multiplication and division are correctly
//     rounded to nearest with ties to even, also where the result is
//     subnormal; invalid operations (inf - inf, 0 * inf, 0 / 0, inf / inf)
//     give NaN, a finite value divided by zero gives an infinity;
//   - conversions from double and from int32 are exact; the conversion to
//     double rounds to nearest with ties to even (subnormal doubles included,
//     an infinity beyond DBL_MAX's rounding range).
//
// So double(Extended(a) + Extended(b)) is the x87 "compute in extended, store
// as double" step with its double rounding, bit for bit.
//
// Values are kept in the 80-bit encoding itself (sign and exponent in 16
// bits, significand in 64) and are always canonical: a normal value has its
// leading bit set, a subnormal or zero has exponent 0. NaNs carry no payload
// of interest: IsNaN() is all the rules ask of them.

#include <cstdint>

namespace jorvane::numeric {

class Extended {
 public:
  static constexpr int kBias = 16383;
  static constexpr std::uint16_t kMaxExponentField = 0x7FFF;  // infinities and NaNs
  static constexpr std::uint64_t kLeadingBit = std::uint64_t{1} << 63;

  constexpr Extended() = default;  // +0
  // Exact; implicit because a double always fits.
  Extended(double value);  // NOLINT(google-explicit-constructor)
  static Extended FromInt(std::int32_t value);

  // The 80-bit encoding: sign in bit 15 of `signExponent`, the biased exponent
  // below it. Non-canonical encodings (an unnormal, a pseudo-denormal) are not
  // values of this type; the caller must not pass them.
  static constexpr Extended FromBits(std::uint16_t signExponent, std::uint64_t significand) {
    Extended x;
    x.signExponent_ = signExponent;
    x.significand_ = significand;
    return x;
  }
  constexpr std::uint16_t SignExponent() const { return signExponent_; }
  constexpr std::uint64_t Significand() const { return significand_; }

  static constexpr Extended Infinity(bool negative = false) {
    return FromBits(static_cast<std::uint16_t>(kMaxExponentField | (negative ? 0x8000 : 0)), kLeadingBit);
  }
  // The x87's default NaN ("real indefinite").
  static constexpr Extended NaN() { return FromBits(0xFFFF, std::uint64_t{3} << 62); }

  double ToDouble() const;

  constexpr bool SignBit() const { return (signExponent_ & 0x8000) != 0; }
  constexpr bool IsNaN() const { return ExponentField() == kMaxExponentField && significand_ != kLeadingBit; }
  constexpr bool IsInf() const { return ExponentField() == kMaxExponentField && significand_ == kLeadingBit; }
  constexpr bool IsFinite() const { return ExponentField() != kMaxExponentField; }
  constexpr bool IsZero() const { return ExponentField() == 0 && significand_ == 0; }

  constexpr Extended operator-() const { return FromBits(signExponent_ ^ 0x8000, significand_); }
  constexpr Extended Abs() const { return FromBits(signExponent_ & 0x7FFF, significand_); }

  friend Extended operator+(Extended a, Extended b);
  friend Extended operator-(Extended a, Extended b) { return a + -b; }
  friend Extended operator*(Extended a, Extended b);
  friend Extended operator/(Extended a, Extended b);

  // IEEE comparisons: a NaN is unordered (every comparison false but !=),
  // +0 equals -0.
  friend bool operator==(Extended a, Extended b);
  friend bool operator<(Extended a, Extended b);
  friend bool operator!=(Extended a, Extended b) { return !(a == b); }
  friend bool operator>(Extended a, Extended b) { return b < a; }
  friend bool operator<=(Extended a, Extended b) { return a < b || a == b; }
  friend bool operator>=(Extended a, Extended b) { return b < a || a == b; }

 private:
  constexpr std::uint16_t ExponentField() const { return signExponent_ & 0x7FFF; }

  std::uint16_t signExponent_ = 0;
  std::uint64_t significand_ = 0;
};

}  // namespace jorvane::numeric
