#pragma once
// One step of the monthly loop: two doubles in, the operation computed in
// the extended format, the result stored as a double. That is
// Extended(a) op Extended(b) rounded to 64 bits, then to 53: a double
// rounding, which differs from the hardware's single rounding only where the
// exact result lies within half an extended unit of the point halfway
// between two doubles.
//
// So each step takes the hardware's double result s, gets the exact error
// e = exact - s (Knuth's two-sum for + and -, the 106-bit integer product of
// the significands for *), and keeps s unless the exact result is that close
// to a halfway point; then, and for results outside the comfortable middle
// of the double range, it computes with Extended. Bit for bit the same as
// ToDouble() of the Extended operation, for every input.
//
// Requires double arithmetic in double (no excess precision, no contraction
// into fused multiply-adds): the build passes -ffp-contract=off.

#include <bit>
#include <cfloat>
#include <cstdint>

#include "numeric/Extended.h"
#include "numeric/UInt128.h"

static_assert(FLT_EVAL_METHOD == 0 || FLT_EVAL_METHOD == 1,
              "double arithmetic must round to double at every operation");

namespace jorvane::numeric {

namespace steps_detail {

constexpr std::uint64_t kFraction = (std::uint64_t{1} << 52) - 1;
constexpr std::uint64_t kMagnitude = ~(std::uint64_t{1} << 63);
// Exponent fields of results the quick test is made for: 2^-959 .. 2^977.
// Far from the subnormals (where the double grid is coarser than 53 bits)
// and from overflow (where the double rounding decides infinity).
constexpr std::uint64_t kLowField = 64;
constexpr std::uint64_t kHighField = 2000;

// True when |e| (the exact result minus s) lies in the band next to a
// halfway point where rounding to 64 bits would snap onto it: with h half a
// unit of s's last place, h(1 - 2^-11) <= |e| < h. (|e| = h is the halfway
// point itself, exactly: the extended sum is exact there and both round it
// to even. That is common: a sum one bit longer than a double.) Also true
// for an s that is a power of two (the exact result may lie in the finer
// binade below; rare enough to compute exactly) and for an s outside the
// middle of the range, infinities and NaNs included. Integer arithmetic on
// the bit patterns: positive doubles order like their bits.
inline bool NeedsExtended(double s, double e) {
  constexpr std::uint64_t kFieldMask = std::uint64_t{0x7FF} << 52;
  constexpr std::uint64_t kBandFraction = 0xFFC0000000000u;  // (1 - 2^-10) * 2^52
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(s);
  const std::uint64_t field = bits & kFieldMask;
  const bool outside = field - (kLowField << 52) > ((kHighField - kLowField) << 52);
  const bool powerOfTwo = (bits & kFraction) == 0;
  // |e| against h/2's exponent field: the band is kBandFraction .. 2^52 - 1,
  // h itself 2^52, anything smaller wraps round to a large number.
  const std::uint64_t offset =
      (std::bit_cast<std::uint64_t>(e) & kMagnitude) + (std::uint64_t{54} << 52) - field;
  return outside | powerOfTwo | (offset - kBandFraction < (std::uint64_t{1} << 52) - kBandFraction);
}

inline double AddSlow(double a, double b, double s) {
  if (s == 0) return s;  // a sum that is zero is exact, its sign IEEE's in both formats
  return (Extended(a) + Extended(b)).ToDouble();
}

inline double MulSlow(double a, double b, double s) {
  if (s == 0 && (a == 0 || b == 0)) return s;  // an exact zero, sign the product of the signs
  return (Extended(a) * Extended(b)).ToDouble();
}

}  // namespace steps_detail

// double(Extended(a) + Extended(b))
inline double AddStored(double a, double b) {
  const double s = a + b;
  const double bv = s - a;
  const double e = (a - (s - bv)) + (b - bv);  // exact unless s overflowed
  if (steps_detail::NeedsExtended(s, e)) [[unlikely]]
    return steps_detail::AddSlow(a, b, s);
  return s;
}

// double(Extended(a) - Extended(b))
inline double SubStored(double a, double b) { return AddStored(a, -b); }

// True when s = a * b (the hardware's product) may differ from
// double(Extended(a) * Extended(b)): the exact product is within an extended
// half-unit of a halfway point, or s, a or b is outside the middle of the
// range (zeros, subnormals, infinities and NaNs included).
inline bool ProductNeedsExtended(double a, double b, double s) {
  using namespace steps_detail;
  const std::uint64_t abits = std::bit_cast<std::uint64_t>(a), bbits = std::bit_cast<std::uint64_t>(b);
  const std::uint64_t afield = (abits >> 52) & 0x7FF, bfield = (bbits >> 52) & 0x7FF;
  // The 105- or 106-bit product of the significands (both operands normal; a
  // subnormal or special operand fails the tests below). Where its bits
  // below the 53 kept ones are within an extended half-unit of the halfway
  // point, the double rounding may differ. A 105-bit product is shifted up
  // one, so the bits below the kept ones are always the lowest 53.
  const UInt128 p =
      static_cast<UInt128>((abits & kFraction) | (kFraction + 1)) * ((bbits & kFraction) | (kFraction + 1));
  const auto carry = static_cast<unsigned>(p >> 105);
  const std::uint64_t rest = (static_cast<std::uint64_t>(p) << (1 - carry)) & ((std::uint64_t{1} << 53) - 1);
  constexpr std::uint64_t kHalf = std::uint64_t{1} << 52, kReach = std::uint64_t{1} << 41;
  const bool nearHalf =
      (rest - (kHalf - kReach) <= 2 * kReach) & (rest != kHalf);  // the halfway point itself is exact
  const std::uint64_t sfield = (std::bit_cast<std::uint64_t>(s) >> 52) & 0x7FF;
  const bool outside =
      (sfield - kLowField > kHighField - kLowField) | (afield - 1 > 2045) | (bfield - 1 > 2045);
  return nearHalf | outside;
}

// double(Extended(a) * Extended(b))
inline double MulStored(double a, double b) {
  const double s = a * b;
  if (ProductNeedsExtended(a, b, s)) [[unlikely]]
    return steps_detail::MulSlow(a, b, s);
  return s;
}

}  // namespace jorvane::numeric
