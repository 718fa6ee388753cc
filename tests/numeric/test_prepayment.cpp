// Prepayment after any month: worked cases computed apart from this code
// (tests/numeric/tools/prepay_reference.py, exact fractions), the cents the
// amount texts show, the continuation of a schedule against the sequential
// loop, the errors, and properties over random loans.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <ostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "numeric/AmountCents.h"
#include "numeric/Extended.h"
#include "numeric/MathErrors.h"
#include "numeric/NumberText.h"
#include "numeric/Prepayment.h"
#include "numeric/Schedule.h"
#include "tests/numeric/Samples.h"

using namespace jorvane::numeric;
using jorvane::numeric::testing::Random;

namespace {

constexpr auto EI = RepaymentMethod::EqualInstallment;
constexpr auto EP = RepaymentMethod::EqualPrincipal;
constexpr auto kShorten = PrepayChoice::ShortenTerm;
constexpr auto kLower = PrepayChoice::LowerPayment;

using Texts = std::vector<std::u16string>;

}  // namespace

namespace jorvane::numeric {
// Readable cents in failure messages.
void PrintTo(const AmountCents& c, std::ostream* os) {
  *os << (c.negative ? "-" : "") << c.significand << "e" << c.scale << " cents";
}
}  // namespace jorvane::numeric

namespace {

std::string Ascii(const std::u16string& s) {
  std::string out;
  for (char16_t c : s) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

std::string Ascii(const Texts& texts) {
  std::string out = "{";
  for (std::size_t i = 0; i < texts.size(); ++i) out += (i ? ", \"" : "\"") + Ascii(texts[i]) + "\"";
  return out + "}";
}

::testing::AssertionResult SameTexts(const char* actualExpr, const char* expectedExpr, const Texts& actual,
                                     const Texts& expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actualExpr << " is " << Ascii(actual) << ", expected " << expectedExpr
                                       << " = " << Ascii(expected);
}

std::u16string Amount(double v) { return AmountText(v, u'.'); }

std::u16string Number(std::int64_t n) {
  const std::string digits = std::to_string(n);
  return std::u16string(digits.begin(), digits.end());
}

// An input as the panel and the dialog read it.
double Read(const std::u16string& text) {
  const FieldRead<double> r = ReadFloatField(text, -1, u'.');
  if (!r.valid) throw std::runtime_error("invalid input " + Ascii(text));
  return r.value;
}

Schedule Completed(RepaymentMethod method, int months, double loan, double rate) {
  Schedule s = Schedule::Prepare(method, months, loan, rate);
  if (s.Run() != Schedule::Outcome::Complete) throw std::runtime_error("schedule did not complete");
  return s;
}

struct Outcome {
  Prepayment plan;
  Schedule months;
  PrepaymentResults results;
};

// Plan, run the new months and total them, as the dialog does.
Outcome Prepay(const Schedule& s, int k, double amount, PrepayChoice choice) {
  Prepayment plan = Prepayment::Plan(s, k, amount, choice);
  Schedule months = plan.NewSchedule();
  if (months.Run() != Schedule::Outcome::Complete) throw std::runtime_error("new months did not complete");
  const PrepaymentResults results = plan.Results(months);
  return {plan, std::move(months), results};
}

Texts RowTexts(const ScheduleRow& r) {
  return {Number(r.month), Amount(r.payment), Amount(r.interest), Amount(r.principal), Amount(r.remaining)};
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// One store of the sequential loop, on Extended's own operators (not the
// quick steps the schedule runs on).
double Add(double a, double b) { return (Extended(a) + Extended(b)).ToDouble(); }
double Sub(double a, double b) { return (Extended(a) - Extended(b)).ToDouble(); }
double Mul(double a, double b) { return (Extended(a) * Extended(b)).ToDouble(); }

// The months from..to of the method's loop, one after the other, from R and sum.
struct LoopState {
  double R, sum;
};
std::vector<ScheduleRow> SequentialMonths(RepaymentMethod method, double fixed, double r, LoopState& state,
                                          std::int32_t from, std::int32_t to) {
  std::vector<ScheduleRow> rows;
  for (std::int32_t i = from; i <= to; ++i) {
    const double I = Mul(state.R, r);
    const double Pp = method == EI ? Sub(fixed, I) : fixed;
    const double M = method == EI ? fixed : Add(Pp, I);
    state.R = Sub(state.R, Pp);
    state.sum = Add(state.sum, I);
    rows.push_back({i, M, I, Pp, state.R});
  }
  return rows;
}

::testing::AssertionResult SameRow(const ScheduleRow& actual, const ScheduleRow& expected) {
  if (actual.month == expected.month && SameBits(actual.payment, expected.payment) &&
      SameBits(actual.interest, expected.interest) && SameBits(actual.principal, expected.principal) &&
      SameBits(actual.remaining, expected.remaining)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "month " << actual.month << " " << Ascii(RowTexts(actual))
                                       << " vs month " << expected.month << " " << Ascii(RowTexts(expected))
                                       << " (compared bit for bit)";
}

struct WorkedCase {
  const char* name;
  RepaymentMethod method;
  int months;
  const char16_t* loan;
  const char16_t* rate;
  int k;
  const char16_t* amount;
  PrepayChoice choice;
  const char16_t* payoff;  // LblPayoff's amount, empty when something remains
  std::vector<Texts> rows;
  Texts results;  // payment, decline, last month, months saved, interest, interest saved, total
};

// BEGIN GENERATED by tests/numeric/tools/prepay_reference.py
const WorkedCase kWorkedCases[] = {
    {"3万 after month 4 of 10万, 12 months, 4.9% EI, shorter term",
     EI, 12, u"10", u"4.9", 4, u"3", kShorten,
     u"",
     {{u"5", u"7533.11", u"151.93", u"7381.17", u"29827.33"},
      {u"6", u"7533.11", u"121.79", u"7411.31", u"22416.01"},
      {u"7", u"7533.11", u"91.53", u"7441.58", u"14974.44"},
      {u"8", u"7533.11", u"61.15", u"7471.96", u"7502.47"},
      {u"9", u"7533.11", u"30.64", u"7502.47", u"0.00"}},
     {u"7533.11", u"", u"9", u"3", u"1890.21", u"783.78", u"101890.21"}},
    {"3万 after month 4 of 10万, 12 months, 4.9% EI, lower payment",
     EI, 12, u"10", u"4.9", 4, u"3", kLower,
     u"",
     {{u"5", u"4736.93", u"151.93", u"4585.00", u"32623.50"},
      {u"6", u"4736.93", u"133.21", u"4603.72", u"28019.79"},
      {u"7", u"4736.93", u"114.41", u"4622.52", u"23397.27"},
      {u"8", u"4736.93", u"95.54", u"4641.39", u"18755.87"},
      {u"9", u"4736.93", u"76.59", u"4660.35", u"14095.53"},
      {u"10", u"4736.93", u"57.56", u"4679.38", u"9416.15"},
      {u"11", u"4736.93", u"38.45", u"4698.48", u"4717.67"},
      {u"12", u"4736.93", u"19.26", u"4717.67", u"0.00"}},
     {u"4736.93", u"", u"12", u"0", u"2120.12", u"553.87", u"102120.12"}},
    {"3万 after month 4 of 10万, 12 months, 4.9% EP, shorter term",
     EP, 12, u"10", u"4.9", 4, u"3", kShorten,
     u"",
     {{u"5", u"7483.06", u"149.72", u"7333.33", u"29333.33"},
      {u"6", u"7453.11", u"119.78", u"7333.33", u"22000.00"},
      {u"7", u"7423.17", u"89.83", u"7333.33", u"14666.67"},
      {u"8", u"7393.22", u"59.89", u"7333.33", u"7333.33"},
      {u"9", u"7363.28", u"29.94", u"7333.33", u"0.00"}},
     {u"7483.06", u"29.94", u"9", u"3", u"1878.33", u"775.83", u"101878.33"}},
    {"3万 after month 4 of 10万, 12 months, 4.9% EP, lower payment",
     EP, 12, u"10", u"4.9", 4, u"3", kLower,
     u"",
     {{u"5", u"4733.06", u"149.72", u"4583.33", u"32083.33"},
      {u"6", u"4714.34", u"131.01", u"4583.33", u"27500.00"},
      {u"7", u"4695.63", u"112.29", u"4583.33", u"22916.67"},
      {u"8", u"4676.91", u"93.58", u"4583.33", u"18333.33"},
      {u"9", u"4658.19", u"74.86", u"4583.33", u"13750.00"},
      {u"10", u"4639.48", u"56.15", u"4583.33", u"9166.67"},
      {u"11", u"4620.76", u"37.43", u"4583.33", u"4583.33"},
      {u"12", u"4602.05", u"18.72", u"4583.33", u"0.00"}},
     {u"4733.06", u"18.72", u"12", u"0", u"2102.92", u"551.25", u"102102.92"}},
    {"pay-off: 7万 covers R_4 EI, shorter term",
     EI, 12, u"10", u"4.9", 4, u"7", kShorten,
     u"67208.50",
     {},
     {u"", u"", u"4", u"8", u"1433.17", u"1240.83", u"101433.17"}},
    {"pay-off: R_k a hair above what it shows EP, lower payment",
     EP, 6, u"22", u"4.35", 3, u"11", kLower,
     u"110000.00",
     {},
     {u"", u"", u"3", u"3", u"1993.75", u"797.50", u"221993.75"}},
    {"shorter term: a hair above the principal part EP, shorter term",
     EP, 24, u"4", u"4.9", 2, u"3", kShorten,
     u"",
     {{u"3", u"1693.89", u"27.22", u"1666.67", u"5000.00"},
      {u"4", u"1687.08", u"20.42", u"1666.67", u"3333.33"},
      {u"5", u"1680.28", u"13.61", u"1666.67", u"1666.67"},
      {u"6", u"1673.47", u"6.81", u"1666.67", u"0.00"}},
     {u"1693.89", u"6.81", u"6", u"18", u"387.92", u"1653.75", u"40387.92"}},
    {"m' = 1 EI, shorter term",
     EI, 12, u"10", u"4.9", 4, u"6", kShorten,
     u"",
     {{u"5", u"7237.94", u"29.43", u"7208.50", u"0.00"}},
     {u"7237.94", u"", u"5", u"7", u"1462.60", u"1211.39", u"101462.60"}},
    {"m' = 1: the decline is the one payment EP, shorter term",
     EP, 12, u"10", u"4.9", 4, u"6", kShorten,
     u"",
     {{u"5", u"6693.89", u"27.22", u"6666.67", u"0.00"}},
     {u"6693.89", u"6693.89", u"5", u"7", u"1456.39", u"1197.78", u"101456.39"}},
    {"k = n - 1 EI, lower payment",
     EI, 12, u"10", u"4.9", 11, u"0.3", kLower,
     u"",
     {{u"12", u"5543.92", u"22.55", u"5521.37", u"0.00"}},
     {u"5543.92", u"", u"12", u"0", u"2661.74", u"12.25", u"102661.74"}},
    {"k = n - 1 EP, shorter term",
     EP, 12, u"10", u"4.9", 11, u"0.3", kShorten,
     u"",
     {{u"12", u"5355.11", u"21.78", u"5333.33", u"0.00"}},
     {u"5355.11", u"5355.11", u"12", u"0", u"2641.92", u"12.25", u"102641.92"}},
    {"rate 0 EP, lower payment",
     EP, 4, u"1", u"0", 1, u"0.5", kLower,
     u"",
     {{u"2", u"833.33", u"0.00", u"833.33", u"1666.67"},
      {u"3", u"833.33", u"0.00", u"833.33", u"833.33"},
      {u"4", u"833.33", u"0.00", u"833.33", u"0.00"}},
     {u"833.33", u"0.00", u"4", u"0", u"0.00", u"0.00", u"10000.00"}},
    {"rate 0 EP, shorter term",
     EP, 4, u"1", u"0", 1, u"0.5", kShorten,
     u"",
     {{u"2", u"2500.00", u"0.00", u"2500.00", u"0.00"}},
     {u"2500.00", u"2500.00", u"2", u"2", u"0.00", u"0.00", u"10000.00"}},
    {"rate 0: 0.75万 covers R_1 = 7500.00 exactly EP, shorter term",
     EP, 4, u"1", u"0", 1, u"0.75", kShorten,
     u"7500.00",
     {},
     {u"", u"", u"1", u"3", u"0.00", u"0.00", u"10000.00"}},
    {"rate 0: 0.74万 leaves 100.00 EP, shorter term",
     EP, 4, u"1", u"0", 1, u"0.74", kShorten,
     u"",
     {{u"2", u"100.00", u"0.00", u"100.00", u"0.00"}},
     {u"100.00", u"100.00", u"2", u"2", u"0.00", u"0.00", u"10000.00"}},
};
// END GENERATED

}  // namespace

// Cell for cell against the exact reference: both methods, both choices,
// pay-offs, m' = 1, k = n - 1, rate 0, and amounts a hair away from what
// they show.
TEST(Prepayment, WorkedCases) {
  for (const WorkedCase& c : kWorkedCases) {
    SCOPED_TRACE(c.name);
    const Schedule s = Completed(c.method, c.months, Read(c.loan), Read(c.rate));
    const Outcome o = Prepay(s, c.k, Read(c.amount), c.choice);
    const bool payoff = *c.payoff != u'\0';
    EXPECT_EQ(o.plan.PaysOff(), payoff);
    if (payoff) {
      EXPECT_PRED_FORMAT2(SameTexts, Texts{Amount(o.plan.RemainingBefore())}, Texts{c.payoff});
    }

    Texts results = {payoff ? u"" : Amount(o.results.payment),
                     c.method == EP && !payoff ? Amount(o.results.decline) : u"",
                     Number(o.results.newEnd),
                     Number(o.results.savedMonths),
                     Amount(o.results.interest),
                     Amount(o.results.savedInterest),
                     Amount(o.results.total)};
    EXPECT_PRED_FORMAT2(SameTexts, results, c.results);

    ASSERT_EQ(o.months.RowCount(), static_cast<std::int32_t>(c.rows.size()));
    for (std::int32_t i = 0; i < o.months.RowCount(); ++i) {
      EXPECT_PRED_FORMAT2(SameTexts, RowTexts(o.months.Row(i)), c.rows[static_cast<std::size_t>(i)]);
    }
  }
}

// The cents an amount text shows, read back from the text itself.
TEST(AmountCents, CentsOfTheText) {
  struct Case {
    double value;
    std::uint64_t significand;
    int scale;
    bool negative;
    std::optional<std::int64_t> whole;
  };
  const Case cases[] = {
      {83428.5649, 8342856, 0, false, 8342856},
      {50000.0, 5, 6, false, 5000000},
      {0.0, 0, 0, false, 0},
      {-0.0, 0, 0, false, 0},
      {-0.004, 0, 0, false, 0},         // "0.00": no sign
      {-0.005, 1, 0, true, -1},         // "-0.01"
      {0.005, 1, 0, false, 1},          // stored a hair above 0.005
      {1.005, 1, 2, false, 100},        // stored a hair below: "1.00"
      {78.125, 7813, 0, false, 7813},   // a tie of the stored value rounds up
      {92233720368547758.0, 9223372036854776, 3, false, std::nullopt},  // 9223372036854776000 cents: over 2^63 - 1
      {1e18, 1, 20, false, std::nullopt},                                 // "1E18"
      {-1.5e20, 15, 21, true, std::nullopt},                              // "-1.5E20"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Ascii(Amount(c.value)));
    const AmountCents got = CentsShown(c.value);
    EXPECT_EQ(got.significand, c.significand);
    EXPECT_EQ(got.scale, c.scale);
    EXPECT_EQ(got.negative, c.negative);
    EXPECT_EQ(got.Whole(), c.whole);
  }
  EXPECT_THROW(CentsShown(std::numeric_limits<double>::infinity()), std::invalid_argument);
  EXPECT_THROW(CentsShown(std::numeric_limits<double>::quiet_NaN()), std::invalid_argument);

  // Random amounts: the cents are the text's digits without the separator.
  Random rng(14);
  for (int i = 0; i < 20000; ++i) {
    const double scale = i % 3 == 0 ? 1e-3 : (i % 3 == 1 ? 1.0 : 1e4);
    const double v = (static_cast<double>(rng.Below(2000000000000)) - 1e12) * scale / 7.0;
    std::string text = Ascii(Amount(v));
    text.erase(text.find('.'), 1);
    const std::optional<std::int64_t> whole = CentsShown(v).Whole();
    ASSERT_TRUE(whole.has_value()) << text;
    ASSERT_EQ(*whole, std::stoll(text)) << v;
  }
}

// Comparisons are of the values shown: a hair apart is equal, and the
// exponent forms order by the digits they show.
TEST(AmountCents, ComparesWhatIsShown) {
  struct Case {
    const char* name;
    Extended a, b;
    int order;  // sign of a <=> b
  };
  const Extended e20 = 1e20;
  const Case cases[] = {
      {"1666.67 both", 1666.6666666666667, 1666.666666666667, 0},
      {"2.67 both, a cent apart", 2.675, 2.665, 0},
      {"1666.66 and 1666.67", 1666.665, 1666.675, -1},
      {"0.00 both", -0.004, 0.0, 0},
      {"-0.01 and 0.00", -0.005, 0.0, -1},
      {"negatives", -2.0, -1.0, -1},
      {"negative exponent forms", -1e20, -1e19, -1},
      {"1E18 and 999999999999999872.00", 1e18, 999999999999999872.0, 1},
      {"1.2E18 and 999999999999999872.00", 1.2e18, 999999999999999872.0, 1},
      {"5E17 and 1E18", 5e17, 1e18, -1},
      {"2E25 and 1.99999999999999998E25", 2e25, 1.9999999999999998e25, 1},
      // 10^20 shows its digits down to the thousands: 8 more shows the same
      // 1E20, 1000 more 1.00000000000000001E20.
      {"extended values alike in 18 digits", e20 + Extended::FromInt(8), e20, 0},
      {"extended values 1000 apart", e20 + Extended::FromInt(1000), e20, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto order = CentsShown(c.a) <=> CentsShown(c.b);
    EXPECT_EQ(order < 0 ? -1 : (order > 0 ? 1 : 0), c.order);
    const auto reverse = CentsShown(c.b) <=> CentsShown(c.a);
    EXPECT_EQ(reverse < 0 ? 1 : (reverse > 0 ? -1 : 0), c.order);
  }
  // Against the plain integers wherever they fit.
  Random rng(41);
  // Amounts of up to 10000 yuan either way, with a third decimal, and
  // their neighbours a few thousandths apart.
  const auto amount = [&rng] { return (static_cast<double>(rng.Below(2000000)) - 1e6) / 100.0; };
  for (int i = 0; i < 20000; ++i) {
    const double a = amount() + static_cast<double>(rng.Below(3)) * 1e-3;
    const double b = i % 2 ? a + (static_cast<double>(rng.Below(5)) - 2) * 1e-3 : amount();
    const auto order = CentsShown(a) <=> CentsShown(b);
    const auto plain = *CentsShown(a).Whole() <=> *CentsShown(b).Whole();
    ASSERT_TRUE(order == plain) << a << " " << b;
  }
}

// P = 100 x N yuan, N the whole number nearest to 100 x A, exactly.
TEST(Prepayment, AmountPaid) {
  const double big = 70368744177664.0;  // 2^46: a double's last place there is 1/64
  struct Case {
    const char* name;
    double amount;
    Extended paid;
  };
  const Case cases[] = {
      {"3", 3.0, Extended::FromInt(30000)},
      {"0.01", 0.01, Extended::FromInt(100)},
      {"0.29: 100 x A is 28.999...", 0.29, Extended::FromInt(2900)},
      {"0.125: half up", 0.125, Extended::FromInt(1300)},
      {"0.124", 0.124, Extended::FromInt(1200)},
      {"0.004 rounds to nothing", 0.004, Extended()},
      {"0", 0.0, Extended()},
      {"subnormal", 4.9e-324, Extended()},
      {"2^46 + 1/8: a tie of 100 x A, half up",
       big + 0.125, Extended::FromInt(10000) * big + Extended::FromInt(1300)},
      {"2^46 + 1/64", big + 0.015625, Extended::FromInt(10000) * big + Extended::FromInt(200)},
      {"1E300: 10^4 x A exactly", 1e300, Extended::FromInt(10000) * 1e300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Extended got = PrepaidAmount(c.amount);
    EXPECT_EQ(got.SignExponent(), c.paid.SignExponent());
    EXPECT_EQ(got.Significand(), c.paid.Significand());
  }
  // 10^4 x 1E300 is exact: dividing back gives A.
  EXPECT_TRUE(PrepaidAmount(1e300) / Extended::FromInt(10000) == Extended(1e300));
  for (const double bad : {-0.01, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_THROW(PrepaidAmount(bad), std::invalid_argument) << bad;
  }
}

// The running sum after any month, across the kept sums, and a continuation
// of a schedule: both bit for bit the sequential loop.
TEST(Prepayment, InterestSumAndContinuationFollowTheLoop) {
  for (const RepaymentMethod method : {EI, EP}) {
    SCOPED_TRACE(method == EI ? "equal installments" : "equal principal");
    // Sums are kept every 8 x 64 months: three of them, and a part.
    const int n = 64 * 8 * 2 + 70;
    const Schedule s = Completed(method, n, 101.70, 3.25);
    LoopState state{Mul(10000.0, 101.70), 0};
    const std::vector<ScheduleRow> rows = SequentialMonths(method, s.FixedAmount(), s.MonthlyRate(), state, 1, n);
    double sum = 0;
    for (int i = 0; i < n; ++i) {
      sum = Add(sum, rows[static_cast<std::size_t>(i)].interest);
      ASSERT_TRUE(SameBits(s.InterestSum(i), sum)) << "month " << i + 1;
    }
    EXPECT_THROW(s.InterestSum(n), std::out_of_range);
    EXPECT_THROW(s.InterestSum(-1), std::out_of_range);

    // Months 600.. from a remaining principal and sum of our choosing.
    const int months = 64 * 8 + 3;
    Schedule c = Schedule::Continue({method, s.MonthlyRate(), method == EI ? 5000.0 : 3000.0, 654321.09,
                                     12345.67, 600, months, 101.70});
    ASSERT_EQ(c.Run(), Schedule::Outcome::Complete);
    ASSERT_EQ(c.RowCount(), months);
    LoopState from{654321.09, 12345.67};
    const std::vector<ScheduleRow> expected =
        SequentialMonths(method, c.FixedAmount(), s.MonthlyRate(), from, 600, 600 + months - 1);
    for (int i = 0; i < months; ++i) {
      ASSERT_TRUE(SameRow(c.Row(i), expected[static_cast<std::size_t>(i)]));
    }
    EXPECT_TRUE(SameBits(c.Interest(), from.sum));
    EXPECT_TRUE(SameBits(c.InterestSum(months - 1), from.sum));
    // The whole loan's principal, formed afresh, plus the continued sum.
    EXPECT_TRUE(SameBits(c.TotalRepaid(), (Extended::FromInt(10000) * 101.70 + from.sum).ToDouble()));
    EXPECT_TRUE(SameBits(c.Payment(), expected[0].payment));
    if (method == EP) {
      EXPECT_TRUE(SameBits(c.Decline(), Sub(expected[0].payment, expected[1].payment)));
    }
  }
}

TEST(Prepayment, ContinuationEdges) {
  // No months: over at once, the sum as given.
  Schedule none = Schedule::Continue({EI, 0.004, 100.0, 0.0, 321.5, 7, 0, 1.0});
  EXPECT_EQ(none.Run(), Schedule::Outcome::Complete);
  EXPECT_EQ(none.RowCount(), 0);
  EXPECT_EQ(none.Interest(), 321.5);
  EXPECT_EQ(none.TotalRepaid(), 10321.5);
  // The last month may be 2147483647, not past it.
  const Schedule last = Schedule::Continue({EP, 0.004, 1.0, 100.0, 0.0, 2147483647, 1, 1.0});
  EXPECT_EQ(last.FirstMonth(), 2147483647);
  EXPECT_THROW(Schedule::Continue({EP, 0.004, 1.0, 100.0, 0.0, 2147483647, 2, 1.0}), std::invalid_argument);
  EXPECT_THROW(Schedule::Continue({EP, 0.004, 1.0, 100.0, 0.0, 0, 1, 1.0}), std::invalid_argument);
  EXPECT_THROW(Schedule::Continue({EP, 0.004, 1.0, 100.0, 0.0, 1, -1, 1.0}), std::invalid_argument);

  // Memory for the longest term: the schedule's checkpoints and kept sums,
  // and beside it the longest continuation with half as many.
  const auto bytes = [](std::int64_t months, std::int64_t stride) {
    const std::int64_t blocks = (months + stride - 1) / stride;
    return (blocks + (blocks + 7) / 8) * 8;
  };
  const Schedule longest = Schedule::Prepare(EP, 2147483647, 100, 3.25);
  const Schedule after = Schedule::Continue({EP, 0.004, 1.0, 100.0, 0.0, 2, 2147483646, 1.0});
  EXPECT_EQ(longest.Stride(), 512);
  EXPECT_EQ(after.Stride(), 1024);
  EXPECT_EQ(bytes(2147483647, longest.Stride()), 36LL << 20);
  EXPECT_EQ(bytes(2147483646, after.Stride()), 18LL << 20);
  // A continuation of an ordinary term replays as little as the schedule.
  EXPECT_EQ(Schedule::Continue({EP, 0.004, 1.0, 100.0, 0.0, 2, 359, 1.0}).Stride(), 64);
}

// What cannot be prepaid, and overflows with the schedule's message.
TEST(Prepayment, Errors) {
  const Schedule s = Completed(EI, 12, 10, 4.9);
  for (const int k : {0, 12, 13, -1}) {
    EXPECT_THROW(Prepayment::Plan(s, k, 1, kShorten), std::out_of_range) << k;
  }
  // A term of one month has no month to prepay after.
  EXPECT_THROW(Prepayment::Plan(Completed(EP, 1, 10, 4.9), 1, 1, kLower), std::out_of_range);
  EXPECT_THROW(Prepayment::Plan(s, 4, -1, kShorten), std::invalid_argument);
  EXPECT_THROW(Prepayment::Plan(s, 4, std::numeric_limits<double>::quiet_NaN(), kShorten), std::invalid_argument);
  // Not run, or cancelled: there is nothing to prepay from.
  EXPECT_THROW(Prepayment::Plan(Schedule::Prepare(EI, 12, 10, 4.9), 4, 1, kShorten), std::logic_error);

  // The results want the plan's own new months, run to the end.
  const Prepayment plan = Prepayment::Plan(s, 4, 3, kShorten);
  Schedule months = plan.NewSchedule();
  EXPECT_THROW(plan.Results(months), std::logic_error);
  ASSERT_EQ(months.Run(), Schedule::Outcome::Complete);
  const Prepayment other = Prepayment::Plan(s, 5, 3, kShorten);
  EXPECT_THROW(other.Results(months), std::logic_error);

  const char* const ovf = "Floating point overflow";
  // The whole loan's total leaves the double range, as the schedule's own does.
  const Schedule huge = Completed(EI, 360, 1.795e304, 4.9);
  EXPECT_THROW(huge.TotalRepaid(), EOverflow);
  for (const PrepayChoice choice : {kShorten, kLower}) {
    const Prepayment p = Prepayment::Plan(huge, 1, 0.01, choice);
    Schedule newMonths = p.NewSchedule();
    ASSERT_EQ(newMonths.Run(), Schedule::Outcome::Complete);
    try {
      p.Results(newMonths);
      ADD_FAILURE() << "no overflow";
    } catch (const MathError& e) {
      EXPECT_STREQ(e.what(), ovf);
    }
  }
  // No term's payment can be stored: the new payment itself overflows. A
  // continuation with a rate of 50 % a month stands in for such a loan.
  Schedule steep = Schedule::Continue({EI, 0.5, 1.0e308, 1.6e308, 0.0, 1, 2, 1.0});
  ASSERT_EQ(steep.Run(), Schedule::Outcome::Complete);
  for (const PrepayChoice choice : {kShorten, kLower}) {
    try {
      Prepayment::Plan(steep, 1, 0.01, choice);
      ADD_FAILURE() << "no overflow";
    } catch (const MathError& e) {
      EXPECT_STREQ(e.what(), ovf);
    }
  }
}

// Over random loans: the amount that covers R_k as shown always pays off;
// 0.01 万元 less (or any amount below) never does and never lengthens the
// term; a lower payment keeps the last month; a shorter term never raises the
// payment as shown and is the shortest that does not; the new months follow
// the sequential loop from X, the sum going on from sum_k.
TEST(Prepayment, PropertiesOverRandomLoans) {
  Random rng(20240614);
  int checked = 0;
  for (int loanIndex = 0; loanIndex < 500; ++loanIndex) {
    const RepaymentMethod method = rng.Chance(50) ? EI : EP;
    const int n = static_cast<int>(rng.Chance(80) ? 2 + rng.Below(400) : 2 + rng.Below(1200));
    const std::uint64_t wholeLoans = rng.Chance(90) ? 200000 : 100000000000;
    const std::u16string loanText = Number(static_cast<std::int64_t>(1 + rng.Below(wholeLoans))) + u"." +
                                    Number(static_cast<std::int64_t>(10 + rng.Below(90)));
    const std::u16string rateText = (method == EP && rng.Chance(10))
                                        ? u"0"
                                        : Number(static_cast<std::int64_t>(rng.Below(30))) + u"." +
                                              Number(static_cast<std::int64_t>(10 + rng.Below(90)));
    if (method == EI && Read(rateText) == 0) continue;
    const double loan = Read(loanText);
    const Schedule s = Completed(method, n, loan, Read(rateText));
    const int k = static_cast<int>(1 + rng.Below(static_cast<std::uint64_t>(n - 1)));
    SCOPED_TRACE(std::string(method == EI ? "EI " : "EP ") + std::to_string(n) + " months, " + Ascii(loanText) +
                 " 万元, " + Ascii(rateText) + " %, after month " + std::to_string(k));

    const double Rk = s.Row(k - 1).remaining;
    const bool paysDown = loan <= 200000 && Amount(s.Row(n - 1).remaining) == u"0.00";
    // The least amount, in 0.01 万元, that covers R_k as its row shows it.
    const std::int64_t cents = *CentsShown(Rk).Whole();
    const std::int64_t cover = (cents + 9999) / 10000;
    const auto amountOf = [](std::int64_t hundredths) {
      return Read(Number(hundredths / 100) + u"." + Number(100 + hundredths % 100).substr(1));
    };

    for (const PrepayChoice choice : {kShorten, kLower}) {
      const Outcome paid = Prepay(s, k, amountOf(cover), choice);
      ASSERT_TRUE(paid.plan.PaysOff());
      EXPECT_EQ(paid.months.RowCount(), 0);
      EXPECT_EQ(paid.results.newEnd, k);
      EXPECT_EQ(paid.results.savedMonths, n - k);
      EXPECT_TRUE(SameBits(paid.results.interest, s.InterestSum(k - 1)));

      std::vector<std::int64_t> amounts;
      if (cover > 1) amounts.push_back(cover - 1);
      if (cover > 2) amounts.push_back(1 + static_cast<std::int64_t>(rng.Below(static_cast<std::uint64_t>(cover - 2))));
      for (const std::int64_t hundredths : amounts) {
        const Outcome o = Prepay(s, k, amountOf(hundredths), choice);
        ++checked;
        ASSERT_FALSE(o.plan.PaysOff()) << hundredths;
        const std::int32_t mNew = o.plan.NewMonths();
        ASSERT_GE(mNew, 1);
        ASSERT_LE(k + mNew, n);
        EXPECT_EQ(o.results.newEnd, k + mNew);
        if (choice == kLower) {
          EXPECT_EQ(k + mNew, n);
        }

        // Never more than the schedule shows: the payment (equal
        // installments), the principal part and the next month's payment
        // (equal principal).
        const ScheduleRow first = o.months.Row(0);
        EXPECT_LE(CentsShown(first.payment), CentsShown(s.Row(k).payment)) << hundredths;
        if (choice == kShorten) {
          const double r = s.MonthlyRate();
          const double X = o.plan.Remaining();
          const auto candidate = [&](std::int32_t months) {
            return method == EI ? (InstallmentFactor(r, months) * X).ToDouble()
                                : (Extended(X) / Extended::FromInt(months)).ToDouble();
          };
          EXPECT_LE(CentsShown(o.plan.NewFixed()), CentsShown(s.FixedAmount()));
          // The shortest: one month less would show more.
          if (mNew > 1) {
            EXPECT_GT(CentsShown(candidate(mNew - 1)), CentsShown(s.FixedAmount())) << hundredths;
          }
        }
        // Paid down to nothing in the last new month, for ordinary loans
        // whose schedule itself ends so (no month adjusts the rest: over
        // long terms at high rates, or for loans of 10^14 yuan, the rounding
        // grows to cents).
        if (paysDown) {
          EXPECT_EQ(Amount(o.months.Row(mNew - 1).remaining), u"0.00");
        }

        // Every fourth: the new months against the sequential loop.
        if (checked % 4 == 0) {
          LoopState state{o.plan.Remaining(), s.InterestSum(k - 1)};
          const std::vector<ScheduleRow> expected =
              SequentialMonths(method, o.plan.NewFixed(), s.MonthlyRate(), state, k + 1, k + mNew);
          for (std::int32_t i = 0; i < mNew; ++i) {
            ASSERT_TRUE(SameRow(o.months.Row(i), expected[static_cast<std::size_t>(i)]));
          }
          EXPECT_TRUE(SameBits(o.results.interest, state.sum));
        }
      }
    }
  }
  EXPECT_GT(checked, 1500);
}
