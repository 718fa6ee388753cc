#pragma once
// The quick steps' test (numeric/StoredSteps.h) on several stored results at
// once: vectors of 2 or 4 doubles in GCC's vector extensions, which every
// processor we build for compiles (4 lanes pay where the caller is built for
// AVX2; elsewhere the compiler splits them).
//
// A lane's mask is all ones where the hardware's double result s may differ
// from the extended step's double, from s and its exact error e = exact - s:
// e within the band next to a halfway point (h(1 - 2^-11) <= |e| < h, h half
// a unit of s's last place), s a power of two, or s outside 2^-959 .. 2^978
// (zeros, subnormals, infinities and NaNs included). The same test as
// steps_detail::NeedsExtended, in floating-point compares instead of integer
// ones, and the same on every processor.
//
//   NearHalfway(D2{3.0, 1.5}, D2{0x1p-52 - 0x1p-64, 0x1p-60})  ->  {-1, 0}
//   (for 3.0, h is 2^-52 and e = h(1 - 2^-12) is in the band; 1.5 is clear)
//
// Sums and products add what makes a zero exact: a zero sum always is, a
// zero product is when an operand is zero.

#include <cmath>
#include <cstdint>
#include <cstring>

// A function taking or returning 4 lanes has another ABI with AVX than
// without, and GCC warns of it (-Wpsabi), here and in every file that uses
// them. These are all inlined, so no call crosses that line: here and in
// such files the warning is off.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"

namespace jorvane::numeric::lanes {

using D2 = double __attribute__((vector_size(16)));
using D4 = double __attribute__((vector_size(32)));
// A comparison's result: 0 or all ones per lane.
template <typename D>
using Mask = decltype(D{} < D{});

template <typename D>
constexpr int kLanes = sizeof(D) / sizeof(double);

template <typename D>
[[gnu::always_inline]] inline D Splat(double x) {
  return D{} + x;
}

template <typename D>
[[gnu::always_inline]] inline D Load(const double* p) {
  D v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

template <typename D>
[[gnu::always_inline]] inline bool AnyLane(Mask<D> m) {
  auto any = m[0];
  for (int i = 1; i < kLanes<D>; ++i) any |= m[i];
  return any != 0;
}

// Knuth's two-sum: the exact error of s = a + b (unless s overflowed).
template <typename D>
[[gnu::always_inline]] inline D SumError(D a, D b, D s) {
  const D bv = s - a;
  return (a - (s - bv)) + (b - bv);
}

// The exact error of s = a * b where s is in the middle of the range, from
// the hardware's fused multiply-add (one rounding, of a result that fits).
// Only where std::fma is an instruction: a library call otherwise.
template <typename D>
[[gnu::always_inline]] inline D FusedProductError(D a, D b, D s) {
  D e{};  // every lane is set below; the zeros cost nothing once optimised
  for (int i = 0; i < kLanes<D>; ++i)
    e[i] = std::fma(a[i], b[i], -s[i]);  // GCC makes one instruction of them
  return e;
}

template <typename D>
[[gnu::always_inline]] inline Mask<D> NearHalfway(D s, D e) {
  using M = Mask<D>;
  const M magnitude = M{} + INT64_MAX;
  const M exponent = M{} + (std::int64_t{0x7FF} << 52);
  const D as = (D)((M)s & magnitude);
  const D ae = (D)((M)e & magnitude);
  const D p = (D)((M)s & exponent);  // the power of two at or below |s|
  const D h = p * Splat<D>(0x1p-53);
  const D bandStart = p * Splat<D>(0x1p-53 - 0x1p-64);                     // h(1 - 2^-11), exact
  const M inside = (as >= Splat<D>(0x1p-959)) & (as < Splat<D>(0x1p978));  // false for NaN
  return ((ae >= bandStart) & (ae < h)) | (as == p) | ~inside;
}

// s = a + b; a zero sum is exact, its sign IEEE's in both formats.
template <typename D>
[[gnu::always_inline]] inline Mask<D> SumNeedsExtended(D a, D b, D s) {
  return NearHalfway(s, SumError(a, b, s)) & (s != D{});
}

// s = a * b with e its exact error (FusedProductError); a zero product of a
// zero operand is exact (an underflow to zero is not).
template <typename D>
[[gnu::always_inline]] inline Mask<D> ProductNeedsExtended(D a, D b, D s, D e) {
  return NearHalfway(s, e) & ~((s == D{}) & ((a == D{}) | (b == D{})));
}

}  // namespace jorvane::numeric::lanes

#pragma GCC diagnostic pop
