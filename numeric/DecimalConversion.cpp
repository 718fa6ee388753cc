#include "numeric/DecimalConversion.h"
#include "numeric/UInt128.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <vector>

namespace jorvane::numeric {
namespace {

using u128 = UInt128;

// 5^0 .. 5^27: the powers of five that fit 63 bits.
constexpr int kSmallPowers = 28;
constexpr auto kPowersOfFive = [] {
  std::array<std::uint64_t, kSmallPowers> t{};
  std::uint64_t v = 1;
  for (std::uint64_t& x : t) {
    x = v;
    v *= 5;
  }
  return t;
}();

// m * 2^exp2 exactly, for m != 0 of at most 64 bits whose value lies in the
// normal range.
Extended Scaled(std::uint64_t m, int exp2) {
  const int shift = std::countl_zero(m);
  const int exponent = exp2 + 63 - shift;
  return Extended::FromBits(static_cast<std::uint16_t>(exponent + Extended::kBias), m << shift);
}

// An unsigned integer of any size, little-endian 64-bit limbs: just what the
// rare conversions far from 1 need.
class BigUnsigned {
 public:
  explicit BigUnsigned(std::uint64_t v) {
    if (v != 0) limbs_.push_back(v);
  }

  void MultiplyBy(std::uint64_t factor) {
    std::uint64_t carry = 0;
    for (std::uint64_t& limb : limbs_) {
      const u128 t = u128{limb} * factor + carry;
      limb = static_cast<std::uint64_t>(t);
      carry = static_cast<std::uint64_t>(t >> 64);
    }
    if (carry != 0) limbs_.push_back(carry);
  }

  void MultiplyByPowerOfFive(int n) {
    constexpr int kStep = kSmallPowers - 1;
    for (; n >= kStep; n -= kStep) MultiplyBy(kPowersOfFive[kStep]);
    if (n > 0) MultiplyBy(kPowersOfFive[static_cast<std::size_t>(n)]);
  }

  void ShiftLeft(int bits) {
    if (limbs_.empty() || bits == 0) return;
    const int whole = bits / 64, part = bits % 64;
    if (part != 0) {
      std::uint64_t carry = 0;
      for (std::uint64_t& limb : limbs_) {
        const std::uint64_t next = limb >> (64 - part);
        limb = (limb << part) | carry;
        carry = next;
      }
      if (carry != 0) limbs_.push_back(carry);
    }
    limbs_.insert(limbs_.begin(), static_cast<std::size_t>(whole), 0u);
  }

  // this -= other; other <= this.
  void Subtract(const BigUnsigned& other) {
    std::uint64_t borrow = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      const std::uint64_t o = i < other.limbs_.size() ? other.limbs_[i] : 0;
      const std::uint64_t t = limbs_[i] - o - borrow;
      borrow = (limbs_[i] < o || (limbs_[i] == o && borrow != 0)) ? 1 : 0;
      limbs_[i] = t;
    }
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
  }

  friend int Compare(const BigUnsigned& a, const BigUnsigned& b) {
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    for (std::size_t i = a.limbs_.size(); i-- > 0;) {
      if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    }
    return 0;
  }

  int BitLength() const {
    return limbs_.empty() ? 0 : static_cast<int>(64 * limbs_.size()) - std::countl_zero(limbs_.back());
  }
  bool Bit(int i) const {
    const auto limb = static_cast<std::size_t>(i / 64);
    return limb < limbs_.size() && ((limbs_[limb] >> (i % 64)) & 1u) != 0;
  }
  bool AnyBitBelow(int i) const {
    for (int j = 0; j < i / 64; ++j) {
      if (limbs_[static_cast<std::size_t>(j)] != 0) return true;
    }
    return i % 64 != 0 &&
           (limbs_[static_cast<std::size_t>(i / 64)] & ((std::uint64_t{1} << (i % 64)) - 1)) != 0;
  }
  // floor(this / 2^low), when that fits 128 bits.
  u128 Bits128(int low) const {
    u128 v = 0;
    for (int k = 2; k >= 0; --k) {  // the limbs that bits low .. low + 127 touch
      const auto limb = static_cast<std::size_t>(low / 64 + k);
      const int at = 64 * (low / 64 + k) - low;  // position of this limb's bit 0 in the result
      if (limb >= limbs_.size() || at >= 128) continue;
      v |= at >= 0 ? u128{limbs_[limb]} << at : u128{limbs_[limb]} >> -at;
    }
    return v;
  }

 private:
  std::vector<std::uint64_t> limbs_;
};

// floor(n / d) for n < 2^64 * d; n becomes the remainder. The quotient is
// estimated from the leading bits (at most a few short) and made good by
// subtracting d.
std::uint64_t DivideInto(BigUnsigned& n, const BigUnsigned& d) {
  const int low = std::max(0, d.BitLength() - 64);
  const auto top = static_cast<std::uint64_t>(d.Bits128(low));
  std::uint64_t q = static_cast<std::uint64_t>(n.Bits128(low) / (u128{top} + (low > 0 ? 1 : 0)));
  BigUnsigned t = d;
  t.MultiplyBy(q);
  n.Subtract(t);
  while (Compare(n, d) >= 0) {
    n.Subtract(d);
    ++q;
  }
  return q;
}

// floor(|x| * 10^j) for a value sig * 2^exp2, and where the rest lies
// against one half: -1 below, 0 exactly, +1 above. The quotient is below
// 2^64 whenever 10^j puts |x| under 10^19, which is all the digit
// generation asks.
struct Scaled10 {
  std::uint64_t floor;
  int half;
};

int CompareHalf(u128 rest, u128 whole) {  // rest / whole against 1/2, rest < whole < 2^127
  const u128 twice = rest << 1;
  return twice < whole ? -1 : (twice == whole ? 0 : 1);
}

Scaled10 TimesPowerOfTenBig(std::uint64_t sig, int exp2, int j) {
  BigUnsigned numerator(sig), denominator(1);
  const int shift = exp2 + j;
  if (j >= 0) {
    numerator.MultiplyByPowerOfFive(j);
  } else {
    denominator.MultiplyByPowerOfFive(-j);
  }
  if (shift >= 0) {
    numerator.ShiftLeft(shift);
  } else {
    denominator.ShiftLeft(-shift);
  }
  const std::uint64_t quotient = DivideInto(numerator, denominator);
  numerator.ShiftLeft(1);
  const int c = Compare(numerator, denominator);
  return {quotient, c < 0 ? -1 : (c == 0 ? 0 : 1)};
}

Scaled10 TimesPowerOfTen(std::uint64_t sig, int exp2, int j) {
  // Quick forms for everything from about 10^-10 to 10^45: the power of five
  // and the shift fit 128 bits. Anything else goes the long way.
  const int shift = exp2 + j;
  if (j >= 0 && j < kSmallPowers) {
    const u128 p = u128{sig} * kPowersOfFive[static_cast<std::size_t>(j)];
    if (shift >= 0 && shift < 64 && (p >> (64 - shift)) == 0) {
      return {static_cast<std::uint64_t>(p << shift), -1};
    }
    if (shift < 0 && shift > -128) {
      const u128 q = p >> -shift;
      if ((q >> 64) == 0) {
        const u128 mask = (u128{1} << -shift) - 1;
        return {static_cast<std::uint64_t>(q), CompareHalf(p & mask, mask + 1)};
      }
    }
  } else if (j < 0 && -j < kSmallPowers) {
    const std::uint64_t five = kPowersOfFive[static_cast<std::size_t>(-j)];
    if (shift >= 0 && shift < 64) {
      const u128 n = u128{sig} << shift;
      const u128 q = n / five;
      if ((q >> 64) == 0) return {static_cast<std::uint64_t>(q), CompareHalf(n % five, five)};
    } else if (shift < 0 && shift > -64) {
      const u128 d = u128{five} << -shift;
      return {static_cast<std::uint64_t>(sig / d), CompareHalf(sig % d, d)};
    }
  }
  return TimesPowerOfTenBig(sig, exp2, j);
}

constexpr std::uint64_t kTenTo17 = 100000000000000000u;
constexpr std::uint64_t kTenTo18 = 1000000000000000000u;

}  // namespace

Extended PowerOfTen(int p) {
  if (p < kSmallPowers) return Scaled(kPowersOfFive[static_cast<std::size_t>(p)], p);
  // 10^p = 5^p * 2^p: round 5^p to 64 bits, to nearest with ties to even.
  BigUnsigned five(1);
  five.MultiplyByPowerOfFive(p);
  const int low = five.BitLength() - 64;
  auto top = static_cast<std::uint64_t>(five.Bits128(low));
  int exp2 = low + p;
  const bool above = five.Bit(low - 1), sticky = five.AnyBitBelow(low - 1);
  if (above && (sticky || (top & 1))) {
    if (++top == 0) {  // 2^64 is 2^63 one binade up
      top = std::uint64_t{1} << 63;
      ++exp2;
    }
  }
  return Scaled(top, exp2);
}

SignificantDigits EighteenDigits(Extended x) {
  // |x| = sig * 2^exp2, sig with its leading bit set.
  const int field = x.SignExponent() & 0x7FFF;
  std::uint64_t sig = x.Significand();
  int exp2 = field - Extended::kBias - 63;
  if (field == 0) {
    const int shift = std::countl_zero(sig);
    sig <<= shift;
    exp2 = 1 - Extended::kBias - 63 - shift;
  }
  // |x| lies in [2^(exp2+63), 2^(exp2+64)): its decimal exponent is that of
  // the lower end or one more.
  int exponent = static_cast<int>(std::floor((exp2 + 63) * 0.30102999566398120)) + 1;
  Scaled10 s = TimesPowerOfTen(sig, exp2, 18 - exponent);
  while (s.floor >= kTenTo18 || s.floor < kTenTo17) {
    exponent += s.floor >= kTenTo18 ? 1 : -1;
    s = TimesPowerOfTen(sig, exp2, 18 - exponent);
  }
  std::uint64_t d = s.floor;
  if (s.half > 0 || (s.half == 0 && (d & 1))) ++d;
  if (d == kTenTo18) {
    d = kTenTo17;
    ++exponent;
  }
  SignificantDigits out;
  for (int i = 17; i >= 0; --i) {
    out.digit[i] = static_cast<char>('0' + d % 10);
    d /= 10;
  }
  out.exponent = exponent;
  return out;
}

}  // namespace jorvane::numeric
