#pragma once
// Pseudo-random operands for the numeric tests, the same sequence on every
// processor (our own generator, no std:: distribution, whose results are the
// library's choice). Besides plain random bit patterns they favour the
// operands where extended arithmetic is easy to get wrong: significands with
// few bits set or long runs of ones (exact ties and results on halfway
// points), neighbouring exponents (cancellation), and the edges of the
// exponent ranges (subnormals, overflow).

#include <bit>
#include <cstdint>

#include "numeric/Extended.h"

namespace jorvane::numeric::testing {

// xoshiro256** seeded through splitmix64.
class Random {
 public:
  explicit Random(std::uint64_t seed) {
    for (std::uint64_t& s : state_) {
      seed += 0x9E3779B97F4A7C15u;
      std::uint64_t z = seed;
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
      s = z ^ (z >> 31);
    }
  }
  std::uint64_t Next() {
    const std::uint64_t result = std::rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = std::rotl(state_[3], 45);
    return result;
  }
  // 0 .. n - 1 (n small: the bias is far below anything a test could see).
  std::uint64_t Below(std::uint64_t n) { return Next() % n; }
  bool Chance(int percent) { return Below(100) < static_cast<std::uint64_t>(percent); }

 private:
  std::uint64_t state_[4];
};

// A 64-bit pattern that is plain random, sparse (1..4 bits) or dense (1..4
// bits clear), so that sums and products often land on or next to ties.
inline std::uint64_t Pattern(Random& rng) {
  switch (rng.Below(3)) {
    case 0: return rng.Next();
    case 1: {
      std::uint64_t m = 0;
      for (auto n = rng.Below(4) + 1; n > 0; --n) m |= std::uint64_t{1} << rng.Below(64);
      return m;
    }
    default: {
      std::uint64_t m = ~std::uint64_t{0};
      for (auto n = rng.Below(4) + 1; n > 0; --n) m &= ~(std::uint64_t{1} << rng.Below(64));
      return m;
    }
  }
}

// A canonical extended value of the given exponent field (0 for subnormals
// and zero, 0x7FFF for the infinities and NaNs).
inline Extended WithField(Random& rng, int field, bool negative) {
  const auto sign = static_cast<std::uint16_t>(negative ? 0x8000 : 0);
  std::uint64_t m = Pattern(rng);
  if (field <= 0) return Extended::FromBits(sign, m & ~Extended::kLeadingBit);
  if (field >= 0x7FFF) {
    if (rng.Chance(50)) return Extended::FromBits(sign | 0x7FFF, Extended::kLeadingBit);
    return Extended::FromBits(sign | 0x7FFF, Extended::kLeadingBit | (m | 1));
  }
  return Extended::FromBits(static_cast<std::uint16_t>(sign | field), m | Extended::kLeadingBit);
}

// Any extended value: mostly finite, now and then zero, subnormal, near the
// top of the range, an infinity or a NaN.
inline Extended AnyExtended(Random& rng) {
  const bool negative = rng.Chance(50);
  const auto pick = rng.Below(100);
  int field;
  if (pick < 2) {
    field = 0x7FFF;
  } else if (pick < 6) {
    field = 0;
  } else if (pick < 12) {
    field = 1 + static_cast<int>(rng.Below(80));  // just above the subnormals
  } else if (pick < 18) {
    field = 0x7FFE - static_cast<int>(rng.Below(80));  // just below overflow
  } else if (pick < 50) {
    field = 16383 - 100 + static_cast<int>(rng.Below(200));  // around 1
  } else {
    field = 1 + static_cast<int>(rng.Below(0x7FFE));
  }
  if (field == 0 && rng.Chance(20)) return Extended::FromBits(negative ? 0x8000 : 0, 0);
  return WithField(rng, field, negative);
}

// A second operand whose exponent is close to the first one's, where sums
// cancel and round at every position.
inline Extended NearExtended(Random& rng, Extended a) {
  const int field = a.SignExponent() & 0x7FFF;
  if (field == 0 || field == 0x7FFF) return AnyExtended(rng);
  int other = field + static_cast<int>(rng.Below(141)) - 70;
  if (other < 0) other = 0;
  if (other > 0x7FFF) other = 0x7FFF;
  return WithField(rng, other, rng.Chance(50));
}

// Any double: random bits (NaNs, infinities and subnormals included), sparse
// or dense significands, near the ends of the range, or money-like values.
inline double AnyDouble(Random& rng) {
  const auto pick = rng.Below(100);
  const std::uint64_t sign = rng.Chance(50) ? std::uint64_t{1} << 63 : 0;
  std::uint64_t field;
  if (pick < 20) return std::bit_cast<double>(rng.Next());
  if (pick < 25) {
    field = rng.Below(3);  // subnormals and the first normals
  } else if (pick < 30) {
    field = 2046 - rng.Below(3);
  } else if (pick < 35) {
    field = 80 + rng.Below(40);  // where the quick steps give way
  } else if (pick < 40) {
    field = 1940 + rng.Below(80);
  } else {
    field = 1023 - 30 + rng.Below(80);  // 2^-30 .. 2^50, where money lives
  }
  const std::uint64_t fraction = Pattern(rng) & ((std::uint64_t{1} << 52) - 1);
  return std::bit_cast<double>(sign | (field << 52) | fraction);
}

// A second double near a halfway point of the first: the exact sum lies at
// (or a few extended units off) the point halfway between two doubles.
inline double HalfwayPartner(Random& rng, double a) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(a);
  const auto field = static_cast<std::int64_t>((bits >> 52) & 0x7FF);
  if (field < 120 || field > 2000) return AnyDouble(rng);  // room for the nudges below
  // Half a unit of a's last place, nudged by a few units of the 64-bit
  // grid (2^-11 of it) or of finer positions, either way.
  const std::int64_t halfField = field - 53;
  double b = std::bit_cast<double>(static_cast<std::uint64_t>(halfField) << 52);
  const int nudgeAt = 11 + static_cast<int>(rng.Below(40));
  const double nudge = std::bit_cast<double>(static_cast<std::uint64_t>(halfField - nudgeAt) << 52);
  b += nudge * (static_cast<double>(rng.Below(5)) - 2);
  if (rng.Chance(50)) b = -b;
  return b;
}

// Where a run of months starts (numeric/MonthBlocks.h): loans as users type
// them, or operands aimed at the traps: a principal part or an interest sum
// half a unit off a halfway point in month 1, rates of 0, values at the ends
// of the quick range and around zero, any doubles at all.
struct MonthsStart {
  double remaining, rate, fixed, sum;
};

inline MonthsStart AnyMonthsStart(Random& rng, bool installment) {
  const double loan = static_cast<double>(rng.Below(100'000'000)) / 100.0 * 10000;
  const double rate = static_cast<double>(rng.Below(3001)) / 100.0 / 1200.0;
  const auto months = static_cast<double>(1 + rng.Below(600));
  switch (rng.Below(6)) {
    case 0:
    case 1:
    case 2:  // as a schedule has them
      return {loan, rate, installment ? loan * rate * 1.5 + loan / months : loan / months,
              static_cast<double>(rng.Below(1'000'000'000)) / 100.0};
    case 3: return {loan, rate, HalfwayPartner(rng, loan), HalfwayPartner(rng, loan * rate)};
    case 4: {
      const double edge = rng.Chance(50) ? 0x1p-959 : 0x1p977;
      const double r = rng.Chance(20) ? 0.0 : rate;
      return {edge * (1 + static_cast<double>(rng.Below(4))), r, edge * static_cast<double>(rng.Below(3)),
              rng.Chance(50) ? 0.0 : edge};
    }
    default: return {AnyDouble(rng), AnyDouble(rng), AnyDouble(rng), AnyDouble(rng)};
  }
}

}  // namespace jorvane::numeric::testing
