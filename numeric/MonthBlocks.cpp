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

// A block's values: R and the sum before each month, and after its last.
struct BlockValues {
  alignas(32) double R[kBlock + 1];
  alignas(32) double sum[kBlock + 1];
};

// The chain: the block's months on the hardware's doubles, R and sum in
// registers, calling nothing, each month's values kept in `v`. Returns the
// integer path's product flags, one bit a month (none on the fused path,
// whose products the checks test).
template <bool kFused, bool kInstallment>
[[gnu::always_inline]] inline std::uint32_t ChainBlock(double fixed, double r, double& R, double& sum,
                                                       BlockValues& v) {
  std::uint32_t productFlags = 0;
  v.R[0] = R;
  v.sum[0] = sum;
#pragma GCC unroll 16
  for (int k = 0; k < kBlock; ++k) {
    const double I = R * r;
    // At a rate of 0 every product is an exact zero, or a NaN that the
    // sums' checks flag.
    if (!kFused && r != 0) productFlags |= static_cast<std::uint32_t>(ProductNeedsExtended(R, r, I)) << k;
    const double Pp = kInstallment ? fixed - I : fixed;
    R = R - Pp;
    sum = sum + I;
    v.R[k + 1] = R;
    v.sum[k + 1] = sum;
  }
  return productFlags;
}

// The checks: every step of the block again from `v`, kLanes months at a
// time, the products rounded as the chain's were; flags[j] are the lanes of
// months j * kLanes on that need the extended steps. Returns all of them
// or-ed together.
template <typename D, bool kFused, bool kInstallment>
[[gnu::always_inline]] inline Mask<D> CheckBlock(D fixedv, D rv, const BlockValues& v,
                                                 Mask<D> (&flags)[kBlock / lanes::kLanes<D>]) {
  constexpr int kLanes = lanes::kLanes<D>;
  Mask<D> any{};
  for (int j = 0; j < kBlock / kLanes; ++j) {
    const double* const at = v.R + j * kLanes;
    const double* const sumsAt = v.sum + j * kLanes;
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
  return any;
}

// The first month of the block that stops it: the first flagged one, or
// the end of `count` after `left` months, whichever comes first; the months
// after it were computed for nothing.
template <typename D>
[[gnu::always_inline]] inline int FirstStop(std::uint32_t productFlags,
                                            const Mask<D> (&flags)[kBlock / lanes::kLanes<D>], int left) {
  constexpr int kLanes = lanes::kLanes<D>;
  std::uint32_t stops = productFlags | (std::uint32_t{1} << left);
  for (int k = 0; k < left; ++k) stops |= static_cast<std::uint32_t>(flags[k / kLanes][k % kLanes] != 0) << k;
  return std::countr_zero(stops);
}

// Up to `count` months from `state`, a block of kBlock at a time. D is the
// vector the checks run on (2 or 4 doubles). The checks read the block's
// values back from two small arrays and are independent of the next block's
// chain, so the processor runs them beside it.
template <typename D, bool kFused, bool kInstallment>
[[gnu::always_inline]] inline std::int64_t Months(double fixed, double r, MonthState& state,
                                                  std::int64_t count) {
  if constexpr (!kInstallment) {
    if (!(std::fabs(fixed) < 0x1p977)) return 0;  // the payment Pp + I might not stay finite
  }
  const D rv = lanes::Splat<D>(r), fixedv = lanes::Splat<D>(fixed);
  double R = state.remaining, sum = state.sum;
  for (std::int64_t done = 0; done < count; done += kBlock) {
    BlockValues v;
    const std::uint32_t productFlags = ChainBlock<kFused, kInstallment>(fixed, r, R, sum, v);
    Mask<D> flags[kBlock / lanes::kLanes<D>];
    const Mask<D> any = CheckBlock<D, kFused, kInstallment>(fixedv, rv, v, flags);
    const auto left = static_cast<int>(std::min<std::int64_t>(kBlock, count - done));
    if (left == kBlock && productFlags == 0 && !lanes::AnyLane<D>(any)) [[likely]]
      continue;
    const int stop = FirstStop<D>(productFlags, flags, left);
    state = {v.R[stop], v.sum[stop]};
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
