#include "numeric/Extended.h"
#include "numeric/UInt128.h"

#include <bit>
#include <cstring>
#include <limits>

namespace jorvane::numeric {
namespace {

using u128 = UInt128;

static_assert(std::numeric_limits<double>::is_iec559, "double must be IEEE 754 binary64");

constexpr int kMinNormalExponent = 1 - Extended::kBias;  // -16382

// A finite non-zero value as sign, exponent and a significand with its
// leading bit set: value = significand / 2^63 * 2^exponent. Subnormals are
// normalised here, so the exponent may go below -16382.
struct Unpacked {
  bool negative;
  int exponent;
  std::uint64_t significand;
};

Unpacked Unpack(Extended x) {
  const int field = x.SignExponent() & 0x7FFF;
  std::uint64_t m = x.Significand();
  if (field == 0) {  // subnormal: same scale as the smallest normal
    const int shift = std::countl_zero(m);
    return {x.SignBit(), kMinNormalExponent - shift, m << shift};
  }
  return {x.SignBit(), field - Extended::kBias, m};
}

constexpr Extended Zero(bool negative) { return Extended::FromBits(negative ? 0x8000 : 0, 0); }

Extended Pack(bool negative, int field, std::uint64_t significand) {
  return Extended::FromBits(static_cast<std::uint16_t>((negative ? 0x8000 : 0) | field), significand);
}

// Rounds value = m / 2^127 * 2^exponent (m with bit 127 set; a bit lost below
// m's last bit must already be or'ed into bit 0) to the format, to nearest
// with ties to even.
Extended RoundPack(bool negative, int exponent, u128 m) {
  int field = exponent + Extended::kBias;
  if (field >= 1) {
    std::uint64_t keep = static_cast<std::uint64_t>(m >> 64);
    const auto rest = static_cast<std::uint64_t>(m);
    if (rest > Extended::kLeadingBit || (rest == Extended::kLeadingBit && (keep & 1))) {
      if (++keep == 0) {  // carried out of the significand: 2^64 becomes 2^63 one binade up
        keep = Extended::kLeadingBit;
        ++field;
      }
    }
    if (field >= Extended::kMaxExponentField) return Extended::Infinity(negative);
    return Pack(negative, field, keep);
  }
  // Subnormal: the significand has 1 - field fewer bits.
  const int shift = 64 + (1 - field);      // bits of m below the kept ones
  if (shift > 128) return Zero(negative);  // below half the smallest subnormal (m < 2^128 <= half)
  std::uint64_t keep;
  u128 rest, half;
  if (shift == 128) {
    keep = 0;
    rest = m;
    half = u128{1} << 127;
  } else {
    keep = static_cast<std::uint64_t>(m >> shift);
    rest = m & ((u128{1} << shift) - 1);
    half = u128{1} << (shift - 1);
  }
  if (rest > half || (rest == half && (keep & 1))) ++keep;
  // Rounding up to 2^63 gives the smallest normal, whose exponent field is 1.
  return Pack(negative, (keep & Extended::kLeadingBit) ? 1 : 0, keep);
}

// Shifts right, or'ing every bit shifted out into bit 0.
u128 ShiftRightJam(u128 m, int n) {
  if (n == 0) return m;
  if (n >= 128) return m != 0 ? 1 : 0;
  return (m >> n) | ((m & ((u128{1} << n) - 1)) != 0 ? 1 : 0);
}

int LeadingBit(u128 m) {  // m != 0
  const auto hi = static_cast<std::uint64_t>(m >> 64);
  return hi != 0 ? 127 - std::countl_zero(hi) : 63 - std::countl_zero(static_cast<std::uint64_t>(m));
}

}  // namespace

Extended::Extended(double value) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
  const bool negative = (bits >> 63) != 0;
  const int field = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  if (field == 0x7FF) {
    *this = fraction == 0 ? Infinity(negative) : Pack(negative, kMaxExponentField, NaN().Significand());
    return;
  }
  if (field == 0) {
    if (fraction == 0) {
      *this = Zero(negative);
      return;
    }
    const int shift = std::countl_zero(fraction);  // 12 or more
    *this = Pack(negative, -1022 - (shift - 11) + kBias, fraction << shift);
    return;
  }
  *this = Pack(negative, field - 1023 + kBias, ((fraction | (std::uint64_t{1} << 52)) << 11));
}

Extended Extended::FromInt(std::int32_t value) {
  if (value == 0) return Zero(false);
  const bool negative = value < 0;
  const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(static_cast<std::int64_t>(value))
                                           : static_cast<std::uint64_t>(value);
  const int shift = std::countl_zero(magnitude);
  return Pack(negative, 63 - shift + kBias, magnitude << shift);
}

double Extended::ToDouble() const {
  const std::uint64_t sign = SignBit() ? std::uint64_t{1} << 63 : 0;
  if (IsNaN()) return std::bit_cast<double>(sign | 0x7FF8000000000000u);
  if (IsInf()) return std::bit_cast<double>(sign | 0x7FF0000000000000u);
  if (IsZero()) return std::bit_cast<double>(sign);

  const Unpacked u = Unpack(*this);
  int exponent = u.exponent;
  if (exponent >= -1022) {
    std::uint64_t keep = u.significand >> 11;  // 53 bits
    const std::uint64_t rest = u.significand & 0x7FF;
    if (rest > 0x400 || (rest == 0x400 && (keep & 1))) {
      if (++keep == (std::uint64_t{1} << 53)) {
        keep >>= 1;
        ++exponent;
      }
    }
    if (exponent > 1023) return std::bit_cast<double>(sign | 0x7FF0000000000000u);
    const auto field = static_cast<std::uint64_t>(exponent + 1023);
    return std::bit_cast<double>(sign | (field << 52) | (keep & ((std::uint64_t{1} << 52) - 1)));
  }
  // Subnormal double: 2^-1074 is the last bit kept.
  const int shift = 11 + (-1022 - exponent);
  std::uint64_t keep;
  if (shift > 64) {
    keep = 0;  // below half the smallest subnormal
  } else if (shift == 64) {
    // Half the smallest subnormal or more: a tie (exactly 2^-1075) goes to 0.
    keep = u.significand > kLeadingBit ? 1 : 0;
  } else {
    keep = u.significand >> shift;
    const std::uint64_t rest = u.significand & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    if (rest > half || (rest == half && (keep & 1))) ++keep;  // 2^52 becomes the smallest normal
  }
  return std::bit_cast<double>(sign | keep);
}

Extended operator+(Extended a, Extended b) {
  if (a.IsNaN() || b.IsNaN()) return Extended::NaN();
  if (a.IsInf() || b.IsInf()) {
    if (a.IsInf() && b.IsInf() && a.SignBit() != b.SignBit()) return Extended::NaN();
    return a.IsInf() ? a : b;
  }
  if (a.IsZero() || b.IsZero()) {
    if (a.IsZero() && b.IsZero()) return Zero(a.SignBit() && b.SignBit());  // -0 only from -0 + -0
    return a.IsZero() ? b : a;
  }
  Unpacked x = Unpack(a), y = Unpack(b);
  if (x.exponent < y.exponent || (x.exponent == y.exponent && x.significand < y.significand)) {
    const Unpacked t = x;
    x = y;
    y = t;
  }
  // |x| >= |y|. Leading bits at 126, one bit of room for the carry; y
  // aligned below, with what falls off or'ed into bit 0.
  const u128 big = u128{x.significand} << 63;
  const u128 small = ShiftRightJam(u128{y.significand} << 63, x.exponent - y.exponent);
  u128 m;
  if (x.negative == y.negative) {
    m = big + small;
  } else {
    m = big - small;
    if (m == 0) return Zero(false);  // exact cancellation is +0 when rounding to nearest
  }
  const int lead = LeadingBit(m);
  return RoundPack(x.negative, x.exponent + (lead - 126), m << (127 - lead));
}

Extended operator*(Extended a, Extended b) {
  const bool negative = a.SignBit() != b.SignBit();
  if (a.IsNaN() || b.IsNaN()) return Extended::NaN();
  if (a.IsInf() || b.IsInf()) {
    if (a.IsZero() || b.IsZero()) return Extended::NaN();
    return Extended::Infinity(negative);
  }
  if (a.IsZero() || b.IsZero()) return Zero(negative);
  const Unpacked x = Unpack(a), y = Unpack(b);
  const u128 product = u128{x.significand} * y.significand;  // in [2^126, 2^128)
  const bool carry = (product >> 127) != 0;
  return RoundPack(negative, x.exponent + y.exponent + (carry ? 1 : 0), carry ? product : product << 1);
}

Extended operator/(Extended a, Extended b) {
  const bool negative = a.SignBit() != b.SignBit();
  if (a.IsNaN() || b.IsNaN()) return Extended::NaN();
  if (a.IsInf()) return b.IsInf() ? Extended::NaN() : Extended::Infinity(negative);
  if (b.IsInf()) return Zero(negative);
  if (b.IsZero()) return a.IsZero() ? Extended::NaN() : Extended::Infinity(negative);
  if (a.IsZero()) return Zero(negative);
  const Unpacked x = Unpack(a), y = Unpack(b);
  const u128 numerator = u128{x.significand} << 64;
  const u128 quotient = numerator / y.significand;  // in (2^63, 2^65)
  std::uint64_t remainder = static_cast<std::uint64_t>(numerator % y.significand);
  const int exponent = x.exponent - y.exponent;
  if ((quotient >> 64) != 0) {  // 65 quotient bits: the last is the rounding bit
    return RoundPack(negative, exponent, (quotient << 63) | (remainder != 0 ? 1 : 0));
  }
  // 64 quotient bits: one more from the remainder for rounding.
  const u128 twice = u128{remainder} << 1;
  const bool next = twice >= y.significand;
  const bool sticky = (next ? twice - y.significand : twice) != 0;
  return RoundPack(negative, exponent - 1, (quotient << 64) | (u128{next} << 63) | (sticky ? 1 : 0));
}

bool operator==(Extended a, Extended b) {
  if (a.IsNaN() || b.IsNaN()) return false;
  if (a.IsZero() && b.IsZero()) return true;
  return a.SignExponent() == b.SignExponent() && a.Significand() == b.Significand();
}

bool operator<(Extended a, Extended b) {
  if (a.IsNaN() || b.IsNaN()) return false;
  if (a.IsZero() && b.IsZero()) return false;
  if (a.SignBit() != b.SignBit()) return a.SignBit();
  // Same sign: canonical encodings order like their magnitudes.
  const auto magnitude = [](Extended x) {
    return (u128{static_cast<std::uint16_t>(x.SignExponent() & 0x7FFF)} << 64) | x.Significand();
  };
  return a.SignBit() ? magnitude(b) < magnitude(a) : magnitude(a) < magnitude(b);
}

}  // namespace jorvane::numeric
