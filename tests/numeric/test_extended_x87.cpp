// Our extended arithmetic against the x87 itself: every operation and
// conversion on random and targeted operands, bit for bit. Built on x86-64
// only, where long double is the hardware's 80-bit format; this is the one
// place long double appears.
//
// JORVANE_X87_SAMPLES sets the random operands per operation (10^7 unless
// told otherwise; docs/exactness.md gives a longer run).

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <tuple>

#include "numeric/DecimalConversion.h"
#include "numeric/Extended.h"
#include "numeric/LaneChecks.h"
#include "numeric/MonthBlocks.h"
#include "numeric/StoredSteps.h"
#include "tests/numeric/Samples.h"
#include "tests/support/LongDouble.h"
#include "tests/support/NumericTexts.h"

// Four lanes pass only between inlined functions (numeric/LaneChecks.h).
#pragma GCC diagnostic ignored "-Wpsabi"

using jorvane::numeric::AddStored;
using jorvane::numeric::EighteenDigits;
using jorvane::numeric::Extended;
using jorvane::numeric::MonthState;
using jorvane::numeric::MulStored;
using jorvane::numeric::PowerOfTen;
using jorvane::numeric::ProductPath;
using jorvane::numeric::SubStored;
using jorvane::numeric::testing::AnyDouble;
using jorvane::numeric::testing::AnyExtended;
using jorvane::numeric::testing::AnyMonthsStart;
using jorvane::numeric::testing::HalfwayPartner;
using jorvane::numeric::testing::MonthsStart;
using jorvane::numeric::testing::NearExtended;
using jorvane::numeric::testing::Random;
using jorvane::numeric::testing::WithField;
using jorvane::testsupport::FromLongDouble;
using jorvane::testsupport::Hex;
using jorvane::testsupport::ToLongDouble;

namespace {

long Samples() {
  const char* text = std::getenv("JORVANE_X87_SAMPLES");
  return text != nullptr ? std::atol(text) : 10'000'000;
}

std::uint64_t Bits(double d) {
  std::uint64_t b;
  std::memcpy(&b, &d, 8);
  return b;
}

// The same value, NaNs counting as equal whatever their payload.
bool Same(Extended a, Extended b) {
  if (a.IsNaN() || b.IsNaN()) return a.IsNaN() && b.IsNaN();
  return a.SignExponent() == b.SignExponent() && a.Significand() == b.Significand();
}
bool Same(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return Bits(a) == Bits(b);
}

// Stops a run after a few reported differences.
class Mismatches {
 public:
  explicit Mismatches(const char* what) : what_(what) {}
  bool Report(const std::string& detail) {
    ADD_FAILURE() << what_ << ": " << detail;
    return ++count_ < 10;
  }

 private:
  const char* what_;
  int count_ = 0;
};

enum class Op { Add, Sub, Mul, Div };

Extended Ours(Op op, Extended a, Extended b) {
  switch (op) {
    case Op::Add: return a + b;
    case Op::Sub: return a - b;
    case Op::Mul: return a * b;
    case Op::Div: return a / b;
  }
  return {};
}

long double Hardware(Op op, long double a, long double b) {
  switch (op) {
    case Op::Add: return a + b;
    case Op::Sub: return a - b;
    case Op::Mul: return a * b;
    case Op::Div: return a / b;
  }
  return 0;
}

const char* Name(Op op) {
  static const char* const names[] = {"+", "-", "*", "/"};
  return names[static_cast<int>(op)];
}

// What a run met, so a test can show its operands reached the hard cases.
struct Reached {
  long subnormal = 0, overflow = 0, roundedOnTie = 0;
};

// Exact ties at the 64th bit: b is half a unit of a's last place (or a's
// significand times 1 + 2^-32, whose square has the tie built in).
std::pair<Extended, Extended> TieOperands(Random& rng, Op op) {
  const Extended a = WithField(rng, 16383 - 40 + static_cast<int>(rng.Below(80)), rng.Chance(50));
  const int field = a.SignExponent() & 0x7FFF;
  if (op == Op::Add || op == Op::Sub) {
    return {a, Extended::FromBits(static_cast<std::uint16_t>((rng.Chance(50) ? 0x8000 : 0) | (field - 64)),
                                  Extended::kLeadingBit | (rng.Chance(50) ? 0 : 1))};
  }
  const std::uint64_t m = Extended::kLeadingBit | (std::uint64_t{1} << (31 - rng.Below(3))) | rng.Below(2);
  return {Extended::FromBits(static_cast<std::uint16_t>(field), m),
          Extended::FromBits(static_cast<std::uint16_t>(16383), m)};
}

void CompareOperation(Op op) {
  Random rng(0x5EED0000u + static_cast<unsigned>(op));
  Mismatches mismatches(Name(op));
  Reached reached;
  const long n = Samples();
  for (long i = 0; i < n; ++i) {
    Extended a, b;
    switch (i % 4) {
      case 0:
        a = AnyExtended(rng);
        b = AnyExtended(rng);
        break;
      case 1:
        a = AnyExtended(rng);
        b = NearExtended(rng, a);
        break;
      case 2: std::tie(a, b) = TieOperands(rng, op); break;
      default: {
        // Results near the subnormals and near overflow.
        const bool low = rng.Chance(50);
        if (op == Op::Add || op == Op::Sub) {
          const auto field = [&] { return low ? static_cast<int>(rng.Below(4)) : 32766; };
          a = WithField(rng, field(), rng.Chance(50));
          b = WithField(rng, field(), rng.Chance(50));
          break;
        }
        // The result's exponent field is about fa + fb - 16383 (fa - fb + 16383 for /).
        const int target =
            low ? static_cast<int>(rng.Below(140)) - 70 : 32766 + static_cast<int>(rng.Below(3));
        const int lo = op == Op::Mul ? std::max(1, target + 16383 - 32766) : std::max(1, target - 16383 + 1);
        const int hi =
            op == Op::Mul ? std::min(32766, target + 16383 - 1) : std::min(32766, target - 16383 + 32766);
        const int fa = lo + static_cast<int>(rng.Below(static_cast<std::uint64_t>(hi - lo + 1)));
        const int fb = op == Op::Mul ? target + 16383 - fa : fa - target + 16383;
        a = WithField(rng, fa, rng.Chance(50));
        b = WithField(rng, fb, rng.Chance(50));
      }
    }
    const Extended ours = Ours(op, a, b);
    const Extended hardware = FromLongDouble(Hardware(op, ToLongDouble(a), ToLongDouble(b)));
    if (!Same(ours, hardware) && !mismatches.Report(Hex(a) + " " + Name(op) + " " + Hex(b) + ": ours " +
                                                    Hex(ours) + ", x87 " + Hex(hardware))) {
      return;
    }
    if (ours.IsFinite() && !ours.IsZero() && (ours.SignExponent() & 0x7FFF) == 0) ++reached.subnormal;
    if (ours.IsInf() && a.IsFinite() && b.IsFinite()) ++reached.overflow;
    if (i % 4 == 2 && !Same(ours, a)) ++reached.roundedOnTie;
  }
  // The targeted quarters must really have reached what they aim at.
  EXPECT_GT(reached.subnormal, n / 1000) << Name(op);
  EXPECT_GT(reached.overflow, n / 1000) << Name(op);
  if (op == Op::Add || op == Op::Sub) {
    EXPECT_GT(reached.roundedOnTie, n / 100);
  }
}

TEST(ExtendedAgainstX87, Addition) { CompareOperation(Op::Add); }
TEST(ExtendedAgainstX87, Subtraction) { CompareOperation(Op::Sub); }
TEST(ExtendedAgainstX87, Multiplication) { CompareOperation(Op::Mul); }
TEST(ExtendedAgainstX87, Division) { CompareOperation(Op::Div); }

TEST(ExtendedAgainstX87, SpecialOperands) {
  const Extended inf = Extended::Infinity(), zero, one = Extended::FromInt(1);
  const Extended values[] = {zero,
                             -zero,
                             one,
                             -one,
                             inf,
                             -inf,
                             Extended::NaN(),
                             Extended::FromBits(0, 1),                       // smallest subnormal
                             Extended::FromBits(0x7FFE, ~std::uint64_t{0}),  // largest finite
                             Extended::FromBits(1, Extended::kLeadingBit)};  // smallest normal
  for (Op op : {Op::Add, Op::Sub, Op::Mul, Op::Div}) {
    for (Extended a : values) {
      for (Extended b : values) {
        const Extended ours = Ours(op, a, b);
        const Extended hardware = FromLongDouble(Hardware(op, ToLongDouble(a), ToLongDouble(b)));
        EXPECT_TRUE(Same(ours, hardware)) << Hex(a) << " " << Name(op) << " " << Hex(b) << ": ours "
                                          << Hex(ours) << ", x87 " << Hex(hardware);
      }
    }
  }
}

TEST(ExtendedAgainstX87, FromDouble) {
  Random rng(0x5EED0010u);
  Mismatches mismatches("from double");
  for (long i = 0, n = Samples(); i < n; ++i) {
    const double d = AnyDouble(rng);
    const Extended ours(d), hardware = FromLongDouble(static_cast<long double>(d));
    if (!Same(ours, hardware) &&
        !mismatches.Report(Hex(d) + ": ours " + Hex(ours) + ", x87 " + Hex(hardware)))
      return;
    if (!std::isnan(d)) {
      ASSERT_EQ(Bits(ours.ToDouble()), Bits(d)) << Hex(d);
    }
  }
}

TEST(ExtendedAgainstX87, FromInt) {
  Random rng(0x5EED0011u);
  Mismatches mismatches("from int32");
  for (std::int32_t v : {0, 1, -1, INT_MAX, INT_MIN, INT_MIN + 1, 1 << 30, -(1 << 30)}) {
    EXPECT_TRUE(Same(Extended::FromInt(v), FromLongDouble(static_cast<long double>(v)))) << v;
  }
  for (long i = 0, n = Samples(); i < n; ++i) {
    const auto v = static_cast<std::int32_t>(rng.Next() >> (32 + rng.Below(32)));
    const std::int32_t w = rng.Chance(50) ? v : static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(v));
    if (!Same(Extended::FromInt(w), FromLongDouble(static_cast<long double>(w))) &&
        !mismatches.Report(std::to_string(w))) {
      return;
    }
  }
}

// The second rounding: extended to double, with its ties, subnormals and
// overflow.
TEST(ExtendedAgainstX87, ToDouble) {
  Random rng(0x5EED0012u);
  Mismatches mismatches("to double");
  long ties = 0, subnormal = 0, overflow = 0;
  const long n = Samples();
  for (long i = 0; i < n; ++i) {
    Extended x;
    switch (i % 3) {
      case 0: x = AnyExtended(rng); break;
      case 1: {
        // Around the double range's ends: subnormal doubles and overflow.
        const int field = rng.Chance(50) ? 16383 - 1022 - static_cast<int>(rng.Below(70))
                                         : 16383 + 1023 + static_cast<int>(rng.Below(2)) - 1;
        x = WithField(rng, field, rng.Chance(50));
        break;
      }
      default: {
        // The eleven bits that go are 1000 0000 000 (a tie), or one off it.
        const std::uint64_t low = 0x400 + rng.Below(3) - 1;
        const int field = 16383 - 60 + static_cast<int>(rng.Below(120));
        x = Extended::FromBits(static_cast<std::uint16_t>((rng.Chance(50) ? 0x8000 : 0) | field),
                               ((rng.Next() | Extended::kLeadingBit) & ~std::uint64_t{0x7FF}) | low);
      }
    }
    const double ours = x.ToDouble(), hardware = static_cast<double>(ToLongDouble(x));
    if (!Same(ours, hardware) &&
        !mismatches.Report(Hex(x) + ": ours " + Hex(ours) + ", x87 " + Hex(hardware)))
      return;
    ties += (x.Significand() & 0x7FF) == 0x400;
    subnormal += hardware != 0 && std::fabs(hardware) < DBL_MIN;
    overflow += std::isinf(hardware) && x.IsFinite();
  }
  EXPECT_GT(ties, n / 10);
  EXPECT_GT(subnormal, n / 100);
  EXPECT_GT(overflow, n / 100);
}

TEST(ExtendedAgainstX87, Comparisons) {
  Random rng(0x5EED0013u);
  Mismatches mismatches("comparison");
  for (long i = 0, n = Samples(); i < n; ++i) {
    const Extended a = AnyExtended(rng);
    Extended b = i % 3 == 0 ? a : (i % 3 == 1 ? NearExtended(rng, a) : AnyExtended(rng));
    if (a.IsZero() && rng.Chance(50)) b = -a;
    const long double x = ToLongDouble(a), y = ToLongDouble(b);
    const int ours = (a == b) | (a < b) << 1 | (a <= b) << 2 | (a > b) << 3 | (a >= b) << 4 | (a != b) << 5;
    const int hardware =
        (x == y) | (x < y) << 1 | (x <= y) << 2 | (x > y) << 3 | (x >= y) << 4 | (x != y) << 5;
    if (ours != hardware && !mismatches.Report(Hex(a) + " ? " + Hex(b))) return;
  }
}

// The monthly loop's steps: double operands, the operation in extended, the
// result stored as a double. The quick path must agree with the x87 also
// where the double rounding differs from rounding once, and the run counts
// those places to show it met them.
enum class Step { Add, Sub, Mul };

void CompareStep(Step step) {
  Random rng(0x5EED0020u + static_cast<unsigned>(step));
  Mismatches mismatches("stored step");
  long doubleRoundingDiffers = 0;
  const long n = Samples();
  for (long i = 0; i < n; ++i) {
    const double a = AnyDouble(rng);
    double b;
    if (step == Step::Mul) {
      b = AnyDouble(rng);
    } else {
      b = i % 2 == 0 ? HalfwayPartner(rng, a) : AnyDouble(rng);
      if (step == Step::Sub) b = -b;
    }
    const long double x = a, y = b;
    double ours, hardware, once;
    switch (step) {
      case Step::Add:
        ours = AddStored(a, b);
        hardware = static_cast<double>(x + y);
        once = a + b;
        break;
      case Step::Sub:
        ours = SubStored(a, b);
        hardware = static_cast<double>(x - y);
        once = a - b;
        break;
      default:
        ours = MulStored(a, b);
        hardware = static_cast<double>(x * y);
        once = a * b;
        break;
    }
    if (!Same(ours, hardware) &&
        !mismatches.Report(Hex(a) + ", " + Hex(b) + ": ours " + Hex(ours) + ", x87 " + Hex(hardware))) {
      return;
    }
    doubleRoundingDiffers += !Same(once, hardware);
  }
  EXPECT_GT(doubleRoundingDiffers, step == Step::Mul ? n / 100'000 : n / 1000);
}

TEST(ExtendedAgainstX87, StoredAddition) { CompareStep(Step::Add); }
TEST(ExtendedAgainstX87, StoredSubtraction) { CompareStep(Step::Sub); }
TEST(ExtendedAgainstX87, StoredMultiplication) { CompareStep(Step::Mul); }

// The same steps checked four or two at a time, as the blocks of months
// check them (numeric/LaneChecks.h): a result whose lane is clear must be
// the x87's, and the lanes must be set exactly where the scalar test of the
// stored steps is (sums; products with the fused error). Four lanes are
// built for AVX2 and FMA, as the blocks are; two for the baseline, whose
// fused product error is a library call here.
template <typename D>
[[gnu::always_inline]] inline void CheckLanes(Step step, const double* a, const double* b, double* s,
                                              std::int64_t* flags) {
  namespace lanes = jorvane::numeric::lanes;
  constexpr int n = lanes::kLanes<D>;
  for (int i = 0; i < 64; i += n) {
    const D x = lanes::Load<D>(a + i), y = lanes::Load<D>(b + i);
    D sum;
    lanes::Mask<D> f;
    if (step == Step::Mul) {
      sum = x * y;
      f = lanes::ProductNeedsExtended(x, y, sum, lanes::FusedProductError(x, y, sum));
    } else {
      const D other = step == Step::Sub ? -y : y;
      sum = x + other;
      f = lanes::SumNeedsExtended(x, other, sum);
    }
    std::memcpy(s + i, &sum, sizeof sum);
    std::memcpy(flags + i, &f, sizeof f);
  }
}

[[gnu::target("avx2,fma")]] void CheckFourLanes(Step step, const double* a, const double* b, double* s,
                                                std::int64_t* flags) {
  CheckLanes<jorvane::numeric::lanes::D4>(step, a, b, s, flags);
}

void CheckTwoLanes(Step step, const double* a, const double* b, double* s, std::int64_t* flags) {
  CheckLanes<jorvane::numeric::lanes::D2>(step, a, b, s, flags);
}

void CompareLanes(Step step, int lanes) {
  if (lanes == 4 && !jorvane::numeric::HasFusedMultiplyAdd()) GTEST_SKIP() << "no FMA and AVX2 here";
  Random rng(0x5EED0040u + static_cast<unsigned>(step) * 2 + static_cast<unsigned>(lanes));
  Mismatches mismatches("steps in lanes");
  long flagged = 0, doubleRoundingDiffers = 0;
  const long n = Samples() / 64 * 64;
  alignas(32) double a[64], b[64], s[64];
  alignas(32) std::int64_t flags[64];
  for (long i = 0; i < n; i += 64) {
    for (int k = 0; k < 64; ++k) {
      a[k] = AnyDouble(rng);
      // Products land near halfway points by chance alone; sums are aimed at them.
      b[k] = step == Step::Mul || k % 2 == 1 ? AnyDouble(rng) : HalfwayPartner(rng, a[k]);
      if (step == Step::Sub) b[k] = -b[k];
    }
    (lanes == 4 ? CheckFourLanes : CheckTwoLanes)(step, a, b, s, flags);
    for (int k = 0; k < 64; ++k) {
      const long double x = a[k], y = b[k];
      const double hardware = static_cast<double>(step == Step::Add   ? x + y
                                                  : step == Step::Sub ? x - y
                                                                      : x * y);
      flagged += flags[k] != 0;
      doubleRoundingDiffers += !Same(s[k], hardware);
      if (flags[k] == 0 && !Same(s[k], hardware) &&
          !mismatches.Report(Hex(a[k]) + ", " + Hex(b[k]) + ": kept " + Hex(s[k]) + ", x87 " +
                             Hex(hardware))) {
        return;
      }
      if (step != Step::Mul) {
        const double other = step == Step::Sub ? -b[k] : b[k];
        const double bv = s[k] - a[k], e = (a[k] - (s[k] - bv)) + (other - bv);
        const bool scalar = jorvane::numeric::steps_detail::NeedsExtended(s[k], e) && s[k] != 0;
        if ((flags[k] != 0) != scalar &&
            !mismatches.Report(Hex(a[k]) + ", " + Hex(b[k]) + ": lane " + std::to_string(flags[k] != 0) +
                               ", scalar test " + std::to_string(scalar))) {
          return;
        }
      }
    }
  }
  // The runs met the places where rounding twice differs, and flagged few
  // results beside them and the operands outside the middle of the range.
  EXPECT_GT(doubleRoundingDiffers, step == Step::Mul ? n / 100'000 : n / 1000);
  EXPECT_LT(flagged, n / 2);
}

TEST(ExtendedAgainstX87, StoredStepsInFourLanes) {
  for (Step step : {Step::Add, Step::Sub, Step::Mul}) CompareLanes(step, 4);
}
TEST(ExtendedAgainstX87, StoredStepsInTwoLanes) {
  for (Step step : {Step::Add, Step::Sub, Step::Mul}) CompareLanes(step, 2);
}

// The blocks of months (numeric/MonthBlocks.h) on both paths, forced, against
// the same months on the x87 step by step, one call from each start. (The
// fused path runs without the instruction too, on the library's fma.)
void CompareMonths(ProductPath path, bool installment) {
  Random rng(0x5EED0050u + static_cast<unsigned>(path) * 2 + installment);
  Mismatches mismatches(installment ? "equal installment months" : "equal principal months");
  long months = 0, quick = 0, stopsWhereRoundingDiffers = 0;
  const long n = Samples() / 10;
  for (long i = 0; i < n; ++i) {
    const MonthsStart start = AnyMonthsStart(rng, installment);
    const auto count = static_cast<std::int64_t>(1 + rng.Below(40));
    MonthState state{start.remaining, start.sum};
    const std::int64_t done =
        installment ? jorvane::numeric::EqualInstallmentMonths(start.fixed, start.rate, state, count, path)
                    : jorvane::numeric::EqualPrincipalMonths(start.fixed, start.rate, state, count, path);
    months += count;
    quick += done;
    // The x87 loop over the months done, and the next one.
    long double R = start.remaining, sum = start.sum;
    bool roundingDiffers = false;
    for (std::int64_t k = 0; k <= done && k < count; ++k) {
      const double I = static_cast<double>(R * start.rate);
      const double Pp =
          installment ? static_cast<double>(start.fixed - static_cast<long double>(I)) : start.fixed;
      const double nextR = static_cast<double>(R - Pp), nextSum = static_cast<double>(sum + I);
      roundingDiffers =
          !Same(I, static_cast<double>(R) * start.rate) || (installment && !Same(Pp, start.fixed - I)) ||
          !Same(nextR, static_cast<double>(R) - Pp) || !Same(nextSum, static_cast<double>(sum) + I);
      if (k == done) break;
      R = nextR;
      sum = nextSum;
    }
    if (done < count) stopsWhereRoundingDiffers += roundingDiffers;
    if ((done > count || !Same(state.remaining, static_cast<double>(R)) ||
         !Same(state.sum, static_cast<double>(sum))) &&
        !mismatches.Report("R " + Hex(start.remaining) + " r " + Hex(start.rate) + " fixed " +
                           Hex(start.fixed) + " sum " + Hex(start.sum) + ", " + std::to_string(done) +
                           " of " + std::to_string(count) + " months: R " + Hex(state.remaining) + ", x87 " +
                           Hex(static_cast<double>(R)) + "; sum " + Hex(state.sum) + ", x87 " +
                           Hex(static_cast<double>(sum)))) {
      return;
    }
  }
  // Most months went the quick way, and the stops met months where the
  // hardware's double is not the x87's.
  EXPECT_GT(quick, months / 2);
  EXPECT_GT(stopsWhereRoundingDiffers, n / 1000);
}

TEST(ExtendedAgainstX87, MonthBlocks) {
  for (ProductPath path : {ProductPath::Fused, ProductPath::Integer}) {
    for (bool installment : {false, true}) {
      SCOPED_TRACE(std::string(path == ProductPath::Fused ? "fused" : "integer") +
                   (installment ? ", equal installments" : ", equal principal"));
      CompareMonths(path, installment);
    }
  }
}

// Every power of ten the decimal reading may use, against the C library's
// correctly rounded reading of "1eP" into the x87 format.
TEST(ExtendedAgainstX87, PowersOfTen) {
  for (int p = 0; p <= jorvane::numeric::kMaxPowerOfTen; ++p) {
    const std::string text = "1e" + std::to_string(p);
    const Extended ours = PowerOfTen(p), hardware = FromLongDouble(std::strtold(text.c_str(), nullptr));
    ASSERT_TRUE(Same(ours, hardware)) << text << ": ours " << Hex(ours) << ", strtold " << Hex(hardware);
  }
}

// The 18 significant digits against glibc's correctly rounded "%.17Le".
TEST(ExtendedAgainstX87, EighteenDigits) {
  Random rng(0x5EED0030u);
  Mismatches mismatches("digits");
  const auto check = [&](Extended x) {
    if (!x.IsFinite() || x.IsZero()) return true;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17Le", std::fabs(ToLongDouble(x)));
    std::string expected(1, buf[0]);
    expected.append(buf + 2, 17);
    const int exponent = std::atoi(buf + 20) + 1;
    const auto g = EighteenDigits(x);
    if (std::string(g.digit, 18) == expected && g.exponent == exponent) return true;
    return mismatches.Report(Hex(x) + ": ours " + std::string(g.digit, 18) + " e" +
                             std::to_string(g.exponent) + ", printf " + buf);
  };
  // Exact ties at the 19th digit go to even, as the C library's do.
  EXPECT_TRUE(check(Extended::FromInt(1) * PowerOfTen(18) + Extended::FromInt(5)));
  EXPECT_TRUE(check(Extended::FromInt(1) * PowerOfTen(18) + Extended::FromInt(15)));
  // Full range, then money-like doubles, which take the quick path (the C
  // library's long double printing is slow: a tenth of the operands).
  const long n = Samples() / 20;
  for (long i = 0; i < n; ++i) {
    if (!check(AnyExtended(rng))) return;
    if (!check(AnyDouble(rng))) return;
  }
}

}  // namespace
