#include "numeric/MonthBlocks.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "numeric/LaneChecks.h"
#include "numeric/StoredSteps.h"

// Four lanes pass only between inlined functions (numeric/LaneChecks.h).
#pragma GCC diagnostic ignored "-Wpsabi"

namespace jorvane::numeric {
namespace {

using lanes::Mask;

constexpr int kBlock = 16;

// Up to `count` months from `state`, a block of kBlock at a time. D is the
// vector the checks run on (2 or 4 doubles). The chain loop holds R and sum
// in registers and calls nothing; the checks read the block's values back
// from two small arrays and are independent of the next block's chain, so
// the processor runs them beside it.
template <typename D, bool kFused, bool kInstallment>
[[gnu::always_inline]] inline std::int64_t Months(double fixed, double r, MonthState& state,
                                                  std::int64_t count) {
  if constexpr (!kInstallment) {
    if (!(std::fabs(fixed) < 0x1p977)) return 0;  // the payment Pp + I might not stay finite
  }
  constexpr int kLanes = lanes::kLanes<D>;
  const D rv = lanes::Splat<D>(r), fixedv = lanes::Splat<D>(fixed);
  double R = state.remaining, sum = state.sum;
  for (std::int64_t done = 0; done < count; done += kBlock) {
    // R and the sum before each month of the block, and after its last.
    alignas(32) double Rs[kBlock + 1], sums[kBlock + 1];
    std::uint32_t productFlags = 0;  // the integer path's, one bit a month
    Rs[0] = R;
    sums[0] = sum;
#pragma GCC unroll 16
    for (int k = 0; k < kBlock; ++k) {
      const double I = R * r;
      // At a rate of 0 every product is an exact zero, or a NaN that the
      // sums' checks flag.
      if (!kFused && r != 0) productFlags |= static_cast<std::uint32_t>(ProductNeedsExtended(R, r, I)) << k;
      const double Pp = kInstallment ? fixed - I : fixed;
      R = R - Pp;
      sum = sum + I;
      Rs[k + 1] = R;
      sums[k + 1] = sum;
    }
    Mask<D> flags[kBlock / kLanes];
    Mask<D> any{};
    for (int j = 0; j < kBlock / kLanes; ++j) {
      const double* const at = Rs + j * kLanes;
      const double* const sumsAt = sums + j * kLanes;
      const D before = lanes::Load<D>(at), after = lanes::Load<D>(at + 1);
      const D sumBefore = lanes::Load<D>(sumsAt), sumAfter = lanes::Load<D>(sumsAt + 1);
      const D I = before * rv;  // the chain's products again, rounded alike
      Mask<D> f{};
      if constexpr (kFused)
        f = lanes::ProductNeedsExtended(before, rv, I, lanes::FusedProductError(before, rv, I));
      D Pp = fixedv;
      if constexpr (kInstallment) {
        Pp = fixedv - I;
        f |= lanes::SumNeedsExtended(fixedv, -I, Pp);
      }
      f |= lanes::SumNeedsExtended(before, -Pp, after) | lanes::SumNeedsExtended(sumBefore, I, sumAfter);
      flags[j] = f;
      any |= f;
    }
    const auto left = static_cast<int>(std::min<std::int64_t>(kBlock, count - done));
    if (left == kBlock && productFlags == 0 && !lanes::AnyLane<D>(any)) [[likely]]
      continue;
    // The first flagged month or the end of `count`, whichever comes first;
    // the months after it in this block were computed for nothing.
    std::uint32_t stops = productFlags | (std::uint32_t{1} << left);
    for (int k = 0; k < left; ++k)
      stops |= static_cast<std::uint32_t>(flags[k / kLanes][k % kLanes] != 0) << k;
    const int stop = std::countr_zero(stops);
    state = {Rs[stop], sums[stop]};
    return done + stop;
  }
  state = {R, sum};
  return count;
}

using Kernel = std::int64_t (*)(double, double, MonthState&, std::int64_t);
struct Kernels {
  Kernel installment, principal;
};

std::int64_t IntegerInstallment(double f, double r, MonthState& s, std::int64_t n) {
  return Months<lanes::D2, false, true>(f, r, s, n);
}
std::int64_t IntegerPrincipal(double f, double r, MonthState& s, std::int64_t n) {
  return Months<lanes::D2, false, false>(f, r, s, n);
}
// Where std::fma is an instruction of the baseline (aarch64, s390x), this is
// the fast path; elsewhere a correct one that calls the library.
std::int64_t FusedInstallment(double f, double r, MonthState& s, std::int64_t n) {
  return Months<lanes::D2, true, true>(f, r, s, n);
}
std::int64_t FusedPrincipal(double f, double r, MonthState& s, std::int64_t n) {
  return Months<lanes::D2, true, false>(f, r, s, n);
}

#if defined(__x86_64__)
// The x86-64 baseline has neither: these are built for processors with FMA
// and AVX2 (2013 on) and chosen at run time.
[[gnu::target("avx2,fma")]] std::int64_t WideInstallment(double f, double r, MonthState& s, std::int64_t n) {
  return Months<lanes::D4, true, true>(f, r, s, n);
}
[[gnu::target("avx2,fma")]] std::int64_t WidePrincipal(double f, double r, MonthState& s, std::int64_t n) {
  return Months<lanes::D4, true, false>(f, r, s, n);
}
#endif

const Kernels& KernelsFor(ProductPath path) {
  static const Kernels integer{IntegerInstallment, IntegerPrincipal};
#if defined(__x86_64__)
  static const Kernels fused = HasFusedMultiplyAdd() ? Kernels{WideInstallment, WidePrincipal}
                                                     : Kernels{FusedInstallment, FusedPrincipal};
#else
  static const Kernels fused{FusedInstallment, FusedPrincipal};
#endif
  return path == ProductPath::Fused ? fused : integer;
}

}  // namespace

bool HasFusedMultiplyAdd() {
#if defined(__x86_64__)
  static const bool has = [] {
    __builtin_cpu_init();  // also when first asked from a static constructor
    return __builtin_cpu_supports("fma") && __builtin_cpu_supports("avx2");
  }();
  return has;
#elif defined(__FP_FAST_FMA)
  return true;
#else
  return false;
#endif
}

ProductPath ChosenProductPath() {
  static const ProductPath path = HasFusedMultiplyAdd() ? ProductPath::Fused : ProductPath::Integer;
  return path;
}

std::int64_t EqualInstallmentMonths(double payment, double monthlyRate, MonthState& state, std::int64_t count,
                                    ProductPath path) {
  return KernelsFor(path).installment(payment, monthlyRate, state, count);
}

std::int64_t EqualPrincipalMonths(double principalPart, double monthlyRate, MonthState& state,
                                  std::int64_t count, ProductPath path) {
  return KernelsFor(path).principal(principalPart, monthlyRate, state, count);
}

}  // namespace jorvane::numeric
