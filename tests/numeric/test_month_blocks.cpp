// The months of the totals pass in quick blocks, on both paths (the fused
// multiply-add and the integer product), forced: the months done are the
// extended steps' month by month, wherever a run starts, ends or stops. The
// x87 itself checks the same on x86-64 (test_extended_x87); these run on
// every processor.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "numeric/MonthBlocks.h"
#include "numeric/Schedule.h"
#include "tests/numeric/Samples.h"
#include "tests/support/NumericChecks.h"

using namespace jorvane::numeric;
using jorvane::numeric::testing::AnyMonthsStart;
using jorvane::numeric::testing::MonthsStart;
using jorvane::numeric::testing::Random;
using namespace jorvane::testsupport;

namespace {

const char* Name(ProductPath path) { return path == ProductPath::Fused ? "fused" : "integer"; }

std::int64_t Months(bool installment, const MonthsStart& s, MonthState& state, std::int64_t count,
                    ProductPath path) {
  return installment ? EqualInstallmentMonths(s.fixed, s.rate, state, count, path)
                     : EqualPrincipalMonths(s.fixed, s.rate, state, count, path);
}

}  // namespace

// From random starts, runs of 1 to 40 months (a block and a part) against the
// extended steps; the stops met months where the hardware's double differs
// from the extended step's.
TEST(MonthBlocks, MonthsAreTheExtendedSteps) {
  for (ProductPath path : {ProductPath::Fused, ProductPath::Integer}) {
    for (bool installment : {false, true}) {
      SCOPED_TRACE(std::string(Name(path)) + (installment ? ", equal installments" : ", equal principal"));
      Random rng(0x5EED0060u + static_cast<unsigned>(path) * 2 + installment);
      long months = 0, quick = 0, stopsWhereRoundingDiffers = 0, mismatches = 0;
      const long starts = 30'000;
      for (long i = 0; i < starts && mismatches < 5; ++i) {
        const MonthsStart start = AnyMonthsStart(rng, installment);
        const auto count = static_cast<std::int64_t>(1 + rng.Below(40));
        MonthState state{start.remaining, start.sum};
        const std::int64_t done = Months(installment, start, state, count, path);
        months += count;
        quick += done;
        double R = start.remaining, sum = start.sum;
        bool roundingDiffers = false;
        for (std::int64_t k = 0; k <= done && k < count; ++k) {
          const double I = ExtendedMul(R, start.rate);
          const double Pp = installment ? ExtendedSub(start.fixed, I) : start.fixed;
          const double nextR = ExtendedSub(R, Pp), nextSum = ExtendedAdd(sum, I);
          roundingDiffers = !SameBits(I, R * start.rate) || (installment && !SameBits(Pp, start.fixed - I)) ||
                            !SameBits(nextR, R - Pp) || !SameBits(nextSum, sum + I);
          if (k == done) break;
          R = nextR;
          sum = nextSum;
        }
        if (done < count) stopsWhereRoundingDiffers += roundingDiffers;
        if (done > count || !SameBits(state.remaining, R) || !SameBits(state.sum, sum)) {
          ++mismatches;
          ADD_FAILURE() << "R " << Hex(start.remaining) << " r " << Hex(start.rate) << " fixed "
                        << Hex(start.fixed) << " sum " << Hex(start.sum) << ", " << done << " of " << count
                        << " months: R " << Hex(state.remaining) << " vs " << Hex(R) << ", sum "
                        << Hex(state.sum) << " vs " << Hex(sum);
        }
      }
      EXPECT_GT(quick, months / 2);
      EXPECT_GT(stopsWhereRoundingDiffers, 5);
    }
  }
}

// The worked case of the header: month 6 leaves R at 2^-36, a power of two,
// so the run stops after 5 months, at the schedule's own values.
TEST(MonthBlocks, StopsBeforeAMonthForTheExtendedSteps) {
  const Schedule s = Completed(RepaymentMethod::EqualInstallment, 6, 10, 2.75);
  ASSERT_TRUE(SameBits(s.Row(5).remaining, 0x1p-36));
  for (ProductPath path : {ProductPath::Fused, ProductPath::Integer}) {
    SCOPED_TRACE(Name(path));
    MonthState state{100000, 0};
    EXPECT_EQ(EqualInstallmentMonths(s.FixedAmount(), s.MonthlyRate(), state, 6, path), 5);
    EXPECT_PRED_FORMAT2(SameDouble, state.remaining, s.Row(4).remaining);
    EXPECT_PRED_FORMAT2(SameDouble, state.sum, s.InterestSum(4));
  }
}

// What a run does at its edges: no months, a count that is not a multiple of
// a block, a start that is not finite, a principal part whose payment could
// overflow, a rate of 0 (every product an exact zero).
TEST(MonthBlocks, Edges) {
  const double r = 0.0022916666666666667;
  for (ProductPath path : {ProductPath::Fused, ProductPath::Integer}) {
    SCOPED_TRACE(Name(path));
    MonthState state{100000, 5};
    EXPECT_EQ(EqualPrincipalMonths(1000, r, state, 0, path), 0);
    EXPECT_TRUE(SameBits(state.remaining, 100000) && SameBits(state.sum, 5));

    for (const std::int64_t count : {1, 15, 17, 37}) {
      state = {100000, 0};
      ASSERT_EQ(EqualPrincipalMonths(1000, r, state, count, path), count);
      double R = 100000, sum = 0;
      for (std::int64_t k = 0; k < count; ++k) {
        sum = ExtendedAdd(sum, ExtendedMul(R, r));
        R = ExtendedSub(R, 1000);
      }
      EXPECT_TRUE(SameBits(state.remaining, R) && SameBits(state.sum, sum)) << count << " months";
    }

    for (const double bad : {std::nan(""), HUGE_VAL, 0x1p-1000}) {
      state = {bad, 0};
      EXPECT_EQ(EqualInstallmentMonths(1000, r, state, 16, path), 0) << bad;
      EXPECT_TRUE(SameBits(state.remaining, bad));
    }
    // R and the sum would stay in range for three months; the payment need not.
    state = {1.9 * 0x1p977, 0};
    EXPECT_EQ(EqualPrincipalMonths(1.25 * 0x1p977, 0x1p-1000, state, 16, path), 0);

    state = {100000, 0};
    EXPECT_EQ(EqualPrincipalMonths(1000, 0.0, state, 40, path), 40);
    EXPECT_TRUE(SameBits(state.remaining, 60000) && SameBits(state.sum, 0));
  }
}
