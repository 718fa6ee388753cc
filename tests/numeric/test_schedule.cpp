// The repayment schedule: worked examples to the cent, the errors and what
// they leave, and rows on demand equal to the sequential computation.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "numeric/Extended.h"
#include "numeric/MathErrors.h"
#include "numeric/NumberText.h"
#include "numeric/Schedule.h"
#include "tests/numeric/PlanInputs.h"
#include "tests/support/NumericChecks.h"

using namespace jorvane::numeric;
using jorvane::numeric::testing::EI;
using jorvane::numeric::testing::EP;
using namespace jorvane::testsupport;

namespace jorvane::numeric {
// Readable outcomes in failure messages.
void PrintTo(Schedule::Outcome outcome, std::ostream* os) {
  switch (outcome) {
    case Schedule::Outcome::Complete: *os << "Complete"; return;
    case Schedule::Outcome::Cancelled: *os << "Cancelled"; return;
    case Schedule::Outcome::Overflow: *os << "Overflow"; return;
  }
  *os << "Outcome(" << static_cast<int>(outcome) << ")";
}
}  // namespace jorvane::numeric

// Loan 10 (万元), 6 months, 2.75 %: both methods, cell for cell.
TEST(Schedule, WorkedSchedules) {
  struct Case {
    const char* name;
    RepaymentMethod method;
    std::vector<Texts> rows;
    Texts totals;  // payment, interest, total, decline
  };
  const Case cases[] = {
      {"equal installments",
       EI,
       {{u"1", u"16800.60", u"229.17", u"16571.44", u"83428.56"},
        {u"2", u"16800.60", u"191.19", u"16609.41", u"66819.15"},
        {u"3", u"16800.60", u"153.13", u"16647.47", u"50171.68"},
        {u"4", u"16800.60", u"114.98", u"16685.63", u"33486.05"},
        {u"5", u"16800.60", u"76.74", u"16723.86", u"16762.19"},
        {u"6", u"16800.60", u"38.41", u"16762.19", u"0.00"}},
       {u"16800.60", u"803.61", u"100803.61"}},
      {"equal principal",
       EP,
       {{u"1", u"16895.83", u"229.17", u"16666.67", u"83333.33"},
        {u"2", u"16857.64", u"190.97", u"16666.67", u"66666.67"},
        {u"3", u"16819.44", u"152.78", u"16666.67", u"50000.00"},
        {u"4", u"16781.25", u"114.58", u"16666.67", u"33333.33"},
        {u"5", u"16743.06", u"76.39", u"16666.67", u"16666.67"},
        // the running rest is a tiny negative number here
        {u"6", u"16704.86", u"38.19", u"16666.67", u"0.00"}},
       {u"16895.83", u"802.08", u"100802.08", u"38.19"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Schedule s = Completed(c.method, 6, 10, 2.75);
    EXPECT_EQ(s.RowCount(), 6);
    if (s.RowCount() != 6) continue;
    for (int i = 0; i < 6; ++i) EXPECT_PRED_FORMAT2(SameTexts, RowTexts(s.Row(i)), c.rows[i]);
    EXPECT_PRED_FORMAT2(SameText, Amount(s.Payment()), c.totals[0]);
    EXPECT_PRED_FORMAT2(SameText, Amount(s.Interest()), c.totals[1]);
    EXPECT_PRED_FORMAT2(SameText, Amount(s.TotalRepaid()), c.totals[2]);
    if (c.method == EP) {
      EXPECT_PRED_FORMAT2(SameText, Amount(s.Decline()), c.totals[3]);
    }
  }
}

TEST(Schedule, Totals) {
  struct Case {
    const char* name;
    RepaymentMethod method;
    int months;
    double loan;
    double rate;
    Texts expected;  // payment, interest, total, decline, first row, last row
  };
  const Case cases[] = {
      {"20 years, equal installments",
       EI,
       240,
       50.0,
       3.25,
       {u"2835.98", u"180634.91", u"680634.91", u"", u"2835.98", u"2835.98 0.00"}},
      {"20 years, equal principal",
       EP,
       240,
       50.0,
       3.25,
       {u"3437.50", u"163177.08", u"663177.08", u"5.64", u"3437.50", u"2088.98 0.00"}},
      {"one month, equal installments",
       EI,
       1,
       1.0,
       3.25,
       {u"10027.08", u"27.08", u"10027.08", u"", u"10027.08", u"10027.08 0.00"}},
      {"one month, equal principal: decline is the payment",
       EP,
       1,
       1.0,
       3.25,
       {u"10027.08", u"27.08", u"10027.08", u"10027.08", u"10027.08", u"10027.08 0.00"}},
      {"rate 0, equal principal",
       EP,
       3,
       1.0,
       0.0,
       {u"3333.33", u"0.00", u"10000.00", u"0.00", u"3333.33", u"3333.33 0.00"}},
      {"loan 0", EI, 12, 0.0, 3.25, {u"0.00", u"0.00", u"0.00", u"", u"0.00", u"0.00 0.00"}},
      // Computed in plain double, month 1's interest would show 75197.13.
      {"extended precision decides a cent",
       EI,
       259,
       1511.5,
       5.97,
       {u"103943.72", u"11806422.33", u"26921422.33", u"", u"103943.72", u"103943.72 0.00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Schedule s = Completed(c.method, c.months, c.loan, c.rate);
    EXPECT_PRED_FORMAT2(SameText, Amount(s.Payment()), c.expected[0]);
    EXPECT_PRED_FORMAT2(SameText, Amount(s.Interest()), c.expected[1]);
    EXPECT_PRED_FORMAT2(SameText, Amount(s.TotalRepaid()), c.expected[2]);
    if (!c.expected[3].empty()) {
      EXPECT_PRED_FORMAT2(SameText, Amount(s.Decline()), c.expected[3]);
    }
    EXPECT_PRED_FORMAT2(SameText, Amount(s.Row(0).payment), c.expected[4]);
    const ScheduleRow last = s.Row(c.months - 1);
    EXPECT_PRED_FORMAT2(SameText, Amount(last.payment) + u" " + Amount(last.remaining), c.expected[5]);
  }
}

TEST(Schedule, ExtendedPrecisionCent) {
  const Schedule s = Completed(EI, 259, 1511.5, 5.97);
  EXPECT_PRED_FORMAT2(SameText, Amount(s.Row(0).interest), u"75197.12");
}

// Errors raised before the table would be touched, with the user's message.
TEST(Schedule, PreparationErrors) {
  const char* const div = "Floating point division by zero";
  const char* const inv = "Invalid floating point operation";
  const char* const ovf = "Floating point overflow";
  struct Case {
    const char* name;
    RepaymentMethod method;
    int months;
    double loan;
    double rate;
    const char* message;
  };
  const Case cases[] = {
      {"installments, term 0", EI, 0, 10.0, 3.25, div},
      {"installments, rate 0", EI, 240, 10.0, 0.0, inv},
      {"installments, rate 0, term 0", EI, 0, 10.0, 0.0, inv},
      {"principal, term 0", EP, 0, 10.0, 3.25, div},
      {"principal, term 0, loan 0", EP, 0, 0.0, 3.25, inv},
      {"power beyond extended", EI, 4000000, 10.0, 3.75, ovf},
      {"payment beyond double", EI, 1, 1e305, 3.25, ovf},
      {"principal part beyond double", EP, 1, 1e305, 3.25, ovf},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      Schedule::Prepare(c.method, c.months, c.loan, c.rate);
      ADD_FAILURE() << "no error raised";
    } catch (const MathError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

// A month whose values leave the double range keeps the months before it.
TEST(Schedule, MonthOverflowKeepsEarlierRows) {
  // Interest of about 0.3 x 1.7E308 a month: the running total passes the
  // largest double in month 5.
  Schedule s = Schedule::Prepare(EP, 10, 1.7e304, 360);
  EXPECT_EQ(s.Run(), Schedule::Outcome::Overflow);
  ASSERT_EQ(s.RowCount(), 4);
  EXPECT_EQ(s.Row(3).month, 4);
  EXPECT_TRUE(std::isfinite(s.Row(3).remaining));
  // Interest of month 1 already beyond: no rows at all.
  Schedule t = Schedule::Prepare(EP, 2, 1e300, 1e10);
  EXPECT_EQ(t.Run(), Schedule::Outcome::Overflow);
  EXPECT_EQ(t.RowCount(), 0);
}

// Rows on demand replay from checkpoints; they must be bit for bit what one
// sequential loop gives, on both sides of every checkpoint boundary.
TEST(Schedule, RowsReplayTheSequentialLoop) {
  struct Case {
    const char* name;
    RepaymentMethod method;
    int months;
  };
  const Case cases[] = {
      {"installments, several checkpoints", EI, 64 * 3 + 5},
      {"principal, several checkpoints", EP, 64 * 3 + 5},
      {"exactly one block", EI, 64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One product of these rounds differently in extended-then-double than
    // in plain double arithmetic.
    const double loan = 101.70, rate = 3.25;
    const Schedule s = Completed(c.method, c.months, loan, rate);

    // The reference: the plain loop, every value computed in extended and
    // stored as a double (the rate's quotient stays extended between its two
    // divisions).
    const double r = (Extended(rate) / Extended(12.0) / Extended(100.0)).ToDouble();
    const double fixed = s.Row(0).principal + (c.method == EI ? s.Row(0).interest : 0);
    double R = ExtendedMul(10000.0, loan), sum = 0;
    bool rowsMatch = true;
    for (int i = 0; i < c.months && rowsMatch; ++i) {
      const double I = ExtendedMul(R, r);
      const double Pp = c.method == EI ? ExtendedSub(fixed, I) : s.Row(0).principal;
      const double M = c.method == EI ? fixed : ExtendedAdd(Pp, I);
      R = ExtendedSub(R, Pp);
      sum = ExtendedAdd(sum, I);
      const ScheduleRow row = s.Row(i);
      if (!(SameBits(row.payment, M) && SameBits(row.interest, I) && SameBits(row.principal, Pp) &&
            SameBits(row.remaining, R))) {
        rowsMatch = false;  // every later month follows from this one
        ADD_FAILURE() << "month " << i + 1 << ": payment " << Hex(row.payment) << " vs " << Hex(M)
                      << ", interest " << Hex(row.interest) << " vs " << Hex(I) << ", principal "
                      << Hex(row.principal) << " vs " << Hex(Pp) << ", remaining " << Hex(row.remaining)
                      << " vs " << Hex(R);
      }
    }
    if (rowsMatch) {
      EXPECT_TRUE(SameBits(s.Interest(), sum)) << Hex(s.Interest()) << " vs " << Hex(sum);
    }
  }
}

// The pass runs its months in quick blocks (numeric/MonthBlocks.h) and in
// extended steps only where a block stops: over long terms (stops in many
// places), at a rate of 0 (every product an exact zero), for loans so small
// or so large that every month is outside the quick range, and for a
// continuation, the totals, every row and the interest sums are the
// sequential loop's, bit for bit.
TEST(Schedule, LongTermsAreTheSequentialLoop) {
  struct Case {
    const char* name;
    RepaymentMethod method;
    int months;
    double loan;
    double rate;
  };
  const Case cases[] = {
      {"installments, 1200 years", EI, 14400, 57.3, 4.9},
      {"principal, 1200 years", EP, 14400, 57.3, 4.9},
      {"principal, rate 0", EP, 1000, 33.3, 0.0},
      {"installments, a loan below the quick range", EI, 300, 1e-295, 4.9},
      {"principal, a loan above it", EP, 300, 1e292, 4.9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Schedule whole = Completed(c.method, c.months, c.loan, c.rate);
    // The second half again, as a continuation from the first half's row.
    const int half = c.months / 2;
    Schedule rest =
        Schedule::Continue({c.method, whole.MonthlyRate(), whole.FixedAmount(), whole.Row(half - 1).remaining,
                            whole.InterestSum(half - 1), half + 1, c.months - half, c.loan});
    ASSERT_EQ(rest.Run(), Schedule::Outcome::Complete);
    for (const Schedule* s : {&whole, static_cast<const Schedule*>(&rest)}) {
      const double r = s->MonthlyRate(), fixed = s->FixedAmount();
      const int first = s->FirstMonth() - 1;
      double R = first == 0 ? ExtendedMul(10000.0, c.loan) : whole.Row(first - 1).remaining;
      double sum = first == 0 ? 0 : whole.InterestSum(first - 1);
      std::vector<ScheduleRow> rows(static_cast<std::size_t>(s->RowCount()));
      s->FillRows(0, rows);
      int mismatches = 0;
      for (int i = 0; i < s->RowCount() && mismatches < 5; ++i) {
        const double I = ExtendedMul(R, r);
        const double Pp = c.method == EI ? ExtendedSub(fixed, I) : fixed;
        const double M = c.method == EI ? fixed : ExtendedAdd(Pp, I);
        R = ExtendedSub(R, Pp);
        sum = ExtendedAdd(sum, I);
        const ScheduleRow expected{first + i + 1, M, I, Pp, R};
        const ScheduleRow& got = rows[static_cast<std::size_t>(i)];
        if (!SameRow(got, expected)) {
          ++mismatches;
          ADD_FAILURE() << "row " << i << ": " << SameRow(got, expected).message();
        }
        if (i % 97 == 0 && !SameRow(s->Row(i), expected)) {
          ++mismatches;
          ADD_FAILURE() << "Row(" << i << "): " << SameRow(s->Row(i), expected).message();
        }
        if (i % 13 == 0 && !SameBits(s->InterestSum(i), sum)) {
          ++mismatches;
          ADD_FAILURE() << "InterestSum(" << i << ") " << Hex(s->InterestSum(i)) << " vs " << Hex(sum);
        }
      }
      EXPECT_PRED_FORMAT2(SameDouble, s->Interest(), sum);
    }
  }
}

// The stride keeps the checkpoints within 32 MiB for every valid term.
// Rows in one forward pass are the rows on demand, bit for bit, wherever
// the slice starts and ends against the checkpoints.
TEST(Schedule, FillRowsGivesTheRowsOnDemand) {
  for (const auto method : {EI, EP}) {
    const Schedule s = Completed(method, 64 * 5 + 7, 57.3, 4.9);
    for (const auto& [first, count] :
         std::vector<std::pair<int, int>>{{0, 1}, {0, 327}, {63, 2}, {100, 200}, {326, 1}}) {
      std::vector<ScheduleRow> rows(static_cast<std::size_t>(count));
      s.FillRows(first, rows);
      for (int i = 0; i < count; ++i) {
        const ScheduleRow expected = s.Row(first + i), got = rows[static_cast<std::size_t>(i)];
        ASSERT_TRUE(SameRow(got, expected));
      }
    }
    std::vector<ScheduleRow> past(2);
    EXPECT_THROW(s.FillRows(326, past), std::out_of_range);
    EXPECT_THROW(s.FillRows(-1, past), std::out_of_range);
  }
}

TEST(Schedule, CheckpointMemoryIsBounded) {
  const Schedule longest = Schedule::Prepare(EP, 2147483647, 100, 3.25);
  EXPECT_EQ(longest.Stride(), 512);
  const Schedule usual = Schedule::Prepare(EP, 360, 100, 3.25);
  EXPECT_EQ(usual.Stride(), 64);
  EXPECT_LE((2147483647LL + longest.Stride() - 1) / longest.Stride() * 8, 32LL << 20);
}

// The pass reports progress and stops when told; nothing is left then.
TEST(Schedule, ProgressAndCancel) {
  Schedule s = Schedule::Prepare(EP, 3 * static_cast<int>(Schedule::kProgressInterval) + 7, 100, 3.25);
  std::vector<std::int64_t> seen;
  const auto outcome = s.Run([&](std::int64_t done, std::int64_t total) {
    seen.push_back(done);
    return total > 0 && seen.size() < 2;
  });
  EXPECT_EQ(outcome, Schedule::Outcome::Cancelled);
  EXPECT_EQ(seen, (std::vector<std::int64_t>{Schedule::kProgressInterval, 2 * Schedule::kProgressInterval}));
  EXPECT_EQ(s.RowCount(), 0);
  EXPECT_EQ(s.CheckpointBytes(), std::size_t{0});

  // Run again to the end: the same schedule completes normally.
  ASSERT_EQ(s.Run(), Schedule::Outcome::Complete);
  ASSERT_EQ(s.RowCount(), s.Months());
  EXPECT_PRED_FORMAT2(SameText, Amount(s.Row(s.Months() - 1).remaining), u"0.00");
}
