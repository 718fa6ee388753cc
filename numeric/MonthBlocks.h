#pragma once
// The months of the totals pass at the hardware's speed: the remaining
// principal R and the interest sum, 16 months at a time.
//
// A block runs its months on the hardware's doubles with nothing but the
// months' operations on R's chain and the sum's (for equal principal one
// subtraction and one addition a month), then checks every step of the
// block at once, beside those chains: each result with its exact error
// (Knuth's two-sum; for the product the fused multiply-add, or the 106-bit
// integer product where there is none) against the band where the extended
// step's double rounding differs (numeric/LaneChecks.h). The months before
// the first flagged step are kept; that month is the caller's, in extended
// steps (numeric/StoredSteps.h), after which it calls again. So every month
// is bit for bit the sequential loop's.
//
// A month is, with r the monthly rate:
//   equal installments (payment M): I = R * r, Pp = M - I, R = R - Pp, sum = sum + I
//   equal principal (part Pp):      I = R * r,             R = R - Pp, sum = sum + I
// (the equal-principal payment Pp + I is not needed for R and sum; it stays
// finite, as the pass asks of every month, while |Pp| < 2^977 and I is in
// range, and the months stop at once otherwise).
//
//   10 万元, 6 months, 2.75 %, equal installments (M and r as Prepare forms them):
//   MonthState s{100000, 0};
//   EqualInstallmentMonths(16800.602222049125, 0.0022916666666666667, s, 6)
//     -> 5, s = {16762.188872549548, 765.19998279516676}: month 6 leaves R
//     at 2^-36, a power of two, which the quick test leaves to the extended
//     steps; the caller computes it with MulStored, SubStored and AddStored.

#include <cstdint>

namespace jorvane::numeric {

// What the pass carries from month to month.
struct MonthState {
  double remaining = 0;  // R
  double sum = 0;        // the interest so far
};

// Where a product's exact error comes from.
enum class ProductPath {
  Fused,    // the fused multiply-add (std::fma), four lanes at a time on x86-64 with AVX2
  Integer,  // the 106-bit integer product of the significands
};

// True where the fused multiply-add is an instruction (x86-64: FMA and
// AVX2, asked of the processor once; aarch64 and s390x: always).
bool HasFusedMultiplyAdd();
// Fused where the processor has it, Integer otherwise; decided once.
ProductPath ChosenProductPath();

// Advances `state` by at most `count` months and returns how many: all of
// them, or fewer where the next month needs the extended steps. Every month
// done has finite values. Either path gives the same months (Fused without
// the instruction is correct too, but slow: a library call per product).
std::int64_t EqualInstallmentMonths(double payment, double monthlyRate, MonthState& state, std::int64_t count,
                                    ProductPath path = ChosenProductPath());
std::int64_t EqualPrincipalMonths(double principalPart, double monthlyRate, MonthState& state,
                                  std::int64_t count, ProductPath path = ChosenProductPath());

}  // namespace jorvane::numeric
