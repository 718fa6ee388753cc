// Cents that add up what amount texts show, and their texts: every sum is
// the exact one while a text can show it, and the text of any cents is the
// amount text of every double that shows them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "numeric/AmountCents.h"
#include "numeric/NumberText.h"
#include "tests/numeric/Samples.h"
#include "tests/support/NumericChecks.h"

using namespace jorvane::numeric;
using jorvane::numeric::testing::AnyDouble;
using jorvane::numeric::testing::Random;
using namespace jorvane::testsupport;

// The text of the cents of any double is the double's amount text: ordinary
// amounts, ties, negatives, the exponent forms, zeros with a sign.
TEST(AmountCents, TextOfTheCentsIsTheAmountText) {
  for (const double v : {0.0, -0.0, -0.004, -0.005, 0.005, 1.005, 78.125, 2.675, 999999999999999872.0, 1e18,
                         -1.5e20, 1.2345678901234567e25, 1e300, -4.9e-324, 123456789012345.67}) {
    EXPECT_PRED_FORMAT2(SameText, Shown(CentsShown(v)), Amount(v)) << v;
  }
  Random rng(16);
  for (int i = 0; i < 200000; ++i) {
    double v = AnyDouble(rng);
    if (i % 2 == 0) v = (static_cast<double>(rng.Below(2000000000000)) - 1e12) / 1000.0;
    if (!std::isfinite(v)) continue;
    ASSERT_PRED_FORMAT2(SameText, Shown(CentsShown(v)), Amount(v)) << Hex(v);
  }
}

// Sums and differences of shown cents: exact below 10^16 yuan (against plain
// integers), rounded half away from zero to 18 digits above.
TEST(AmountCents, SumsAndDifferences) {
  struct Case {
    const char* name;
    AmountCents a, b;
    const char16_t* sum;
    const char16_t* difference;
  };
  const AmountCents e20 = CentsShown(1e20), e18 = CentsShown(1e18);
  const Case cases[] = {
      {"cents", CentsOf(13), CentsOf(268), u"2.81", u"-2.55"},
      {"to zero, unsigned", CentsOf(-50), CentsOf(-50), u"-1.00", u"0.00"},
      {"exponent forms", e20, e18, u"1.01E20", u"9.9E19"},
      {"a cent beside 10^20 yuan: no text shows it", e20, CentsOf(1), u"1E20", u"1E20"},
      {"half a unit of the 18th digit rounds away from zero", CentsShown(1e19), CentsOf(5000),
       u"1.00000000000000001E19", u"9.99999999999999995E18"},
      {"18 digits exact, 19 rounded", CentsOf(999999999999999999), CentsOf(-999999999999999998), u"0.01",
       u"20000000000000000.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_PRED_FORMAT2(SameText, Shown(c.a + c.b), c.sum);
    EXPECT_PRED_FORMAT2(SameText, Shown(c.a - c.b), c.difference);
  }
  EXPECT_FALSE((CentsOf(5) - CentsOf(5)).negative);
  EXPECT_EQ(-CentsOf(0), CentsOf(0));

  Random rng(17);
  for (int i = 0; i < 100000; ++i) {
    const auto any = [&] {
      const std::int64_t limit = i % 2 ? 2000000 : 2000000000000000000;
      return static_cast<std::int64_t>(rng.Below(static_cast<std::uint64_t>(limit))) - limit / 2;
    };
    const std::int64_t a = any() / 2, b = any() / 2;
    ASSERT_EQ((CentsOf(a) + CentsOf(b)).Whole(), a + b) << a << " " << b;
    ASSERT_EQ((CentsOf(a) - CentsOf(b)).Whole(), a - b) << a << " " << b;
    ASSERT_EQ(CentsOf(a) + CentsOf(b) <=> CentsOf(a + b), std::strong_ordering::equal);
  }
}
