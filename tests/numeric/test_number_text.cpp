// The number texts users type and see: readings, output forms and rounding.
// Every expected value is a double or an 80-bit pattern, so the verdict is
// the same on every processor.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "numeric/MathErrors.h"
#include "numeric/NumberText.h"
#include "numeric/Schedule.h"
#include "tests/numeric/Samples.h"
#include "tests/support/NumericChecks.h"

using namespace jorvane::numeric;

using jorvane::testsupport::Hex;
using jorvane::testsupport::SameDouble;
using jorvane::testsupport::SameExtended;
using jorvane::testsupport::SameText;

// The field readings as the three input edits use them (default -1: an
// empty field is an error). Texts are the user's, before trimming.
TEST(NumberText, FieldReadings) {
  struct Case {
    const char* name;
    std::u16string text;
    bool intValid;
    int intValue;
    std::u16string intShown;
    bool floatValid;
    double floatValue;
    std::u16string floatShown;
  };
  const Case cases[] = {
      {"empty", u"", false, 0, u"", false, 0.0, u""},
      {"blanks and controls only", u" \t\r\n ", false, 0, u"", false, 0.0, u""},
      {"240", u"240", true, 240, u"240", true, 240.0, u"240"},
      {"surrounding blanks", u"  12\t ", true, 12, u"12", true, 12.0, u"12"},
      {"plus sign", u"+5", true, 5, u"5", true, 5.0, u"5"},
      {"leading zeros", u"007", true, 7, u"7", true, 7.0, u"7"},
      {"negative", u"-5", false, 0, u"", false, 0.0, u""},
      {"negative zero", u"-0", true, 0, u"0", true, 0.0, u"0"},
      {"negative zero decimals", u"-0.00", false, 0, u"", true, 0.0, u"0"},
      {"letters", u"abc", false, 0, u"", false, 0.0, u""},
      {"inner blank", u"1 2", false, 0, u"", false, 0.0, u""},
      {"thousands separator", u"1,000", false, 0, u"", false, 0.0, u""},
      {"hex dollar", u"$10", true, 16, u"16", false, 0.0, u""},
      {"hex 0x", u"0x10", true, 16, u"16", false, 0.0, u""},
      {"hex above int max is negative", u"$80000000", false, 0, u"", false, 0.0, u""},
      {"int max", u"2147483647", true, 2147483647, u"2147483647", true, 2147483647.0, u"2147483647"},
      {"int max + 1", u"2147483648", false, 0, u"", true, 2147483648.0, u"2147483648"},
      {"third decimal 5 rounds up", u"3.255", false, 0, u"", true, 3.26, u"3.26"},
      {"0.5", u"0.5", false, 0, u"", true, 0.5, u"0.5"},
      {".5", u".5", false, 0, u"", true, 0.5, u"0.5"},
      {"rounds to zero", u"0.004", false, 0, u"", true, 0.0, u"0"},
      {"rounds to 100", u"99.995", false, 0, u"", true, 100.0, u"100"},
      {"lone separator", u".", false, 0, u"", true, 0.0, u"0"},
      {"exponent", u"1e2", false, 0, u"", true, 100.0, u"100"},
      {"exponent without digits", u"1E", false, 0, u"", true, 1.0, u"1"},
      {"beyond the double range", u"1E400", false, 0, u"", false, 0.0, u""},
      {"beyond the double range, negative", u"-1E400", false, 0, u"", false, 0.0, u""},
      {"underflow reads as zero", u"1E-400", false, 0, u"", true, 0.0, u"0"},
      {"exponent form shown", u"1E15", false, 0, u"", true, 1e15, u"1E15"},
      {"more than 15 digits rounds first", u"2.0049999999999999", false, 0, u"", true, 2.01, u"2.01"},
      {"15 digits below the tie", u"2.00499999999999", false, 0, u"", true, 2.0, u"2"},
      {"full-width digits", u"１２", false, 0, u"", false, 0.0, u""},
      {"inner control character", u"1\t2", false, 0, u"", false, 0.0, u""},
      {"two separators", u"1.2.3", false, 0, u"", false, 0.0, u""},
      {"sign alone", u"-", false, 0, u"", false, 0.0, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FieldRead<std::int32_t> i = ReadIntField(c.text, -1, u'.');
    EXPECT_EQ(i.valid, c.intValid);
    if (c.intValid) {
      EXPECT_EQ(i.value, c.intValue);
      EXPECT_PRED_FORMAT2(SameText, i.text, c.intShown);
    }
    const FieldRead<double> f = ReadFloatField(c.text, -1.0, u'.');
    EXPECT_EQ(f.valid, c.floatValid);
    if (c.floatValid) {
      EXPECT_PRED_FORMAT2(SameDouble, f.value, c.floatValue);
      EXPECT_FALSE(std::signbit(f.value));
      EXPECT_PRED_FORMAT2(SameText, f.text, c.floatShown);
    }
  }
}

// A non-negative default fills an empty field (never so in the panel); the
// decimal default is not rounded, and both show in decimal normal form.
TEST(NumberText, EmptyFieldTakesDefault) {
  const FieldRead<std::int32_t> i = ReadIntField(u"  ", 1000000000, u'.');
  EXPECT_TRUE(i.valid);
  EXPECT_EQ(i.value, 1000000000);
  EXPECT_PRED_FORMAT2(SameText, i.text, u"1000000000");
  const FieldRead<double> f = ReadFloatField(u"", 2.675, u'.');
  EXPECT_TRUE(f.valid);
  EXPECT_PRED_FORMAT2(SameDouble, f.value, 2.675);
  EXPECT_PRED_FORMAT2(SameText, f.text, u"2.675");
}

TEST(NumberText, IntegerReading) {
  struct Case {
    const char* name;
    std::u16string text;
    bool reads;
    int value;
  };
  const Case cases[] = {
      {"min with minus", u"-2147483648", true, static_cast<int>(0x80000000u)},
      {"below min", u"-2147483649", false, 0},
      {"leading spaces then sign", u"   -7", true, -7},
      {"space after sign", u"- 7", false, 0},
      {"trailing space", u"7 ", false, 0},
      {"hex max is -1", u"0XFFFFFFFF", true, -1},
      {"hex over 32 bits", u"$100000000", false, 0},
      {"hex leading zeros", u"x000000000000000001F", true, 31},
      {"minus hex", u"-$10", true, -16},
      {"minus hex min", u"-$80000000", true, static_cast<int>(0x80000000u)},
      {"prefix alone", u"0x", false, 0},
      {"dollar alone", u"$", false, 0},
      {"bad hex digit", u"$1G", false, 0},
      {"decimal separator", u"1.0", false, 0},
      {"exponent", u"1E2", false, 0},
      {"many leading zeros", std::u16string(5000, u'0') + u"42", true, 42},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<std::int32_t> v = ReadInteger(c.text);
    EXPECT_EQ(v.has_value(), c.reads);
    if (c.reads && v.has_value()) {
      EXPECT_EQ(*v, c.value);
    }
  }
}

// The decimal reading's limits: the value is built in extended precision
// and scaled by the nearest power of ten, so it reaches far beyond double.
TEST(NumberText, DecimalReadingLimits) {
  struct Case {
    const char* name;
    std::u16string text;
    bool reads;
  };
  const Case cases[] = {
      {"largest finite power", u"1E4932", true},
      {"power beyond extended", u"1E4933", false},
      {"mantissa times power beyond extended", u"2E4932", false},
      {"exponent digits stop at 500", u"1E4999", false},
      {"a digit left after 500", u"1E50000", false},
      {"leading exponent zeros", u"1E0000000002", true},
      {"subnormal extended", u"1E-4940", false},  // 10^4940 itself leaves the range
      {"tiny but representable", u"1E-4900", true},
      {"exponent sign without digits", u"5E-", true},
      {"exponent alone", u"E5", false},
      {"separator and exponent", u".E5", true},
      {"spaces around", u"  1.5  ", true},
      {"tab after", u"1.5\t", false},
      {"line break after", u"1.5\r\n", false},
      {"byte-order mark", u"\uFEFF1.5", false},
      {"hexadecimal", u"0x10", false},
      {"NUL inside", std::u16string(u"1\u00002", 3), false},
      {"million digits overflow", std::u16string(1000000, u'9'), false},
      {"million zero decimals", u"0." + std::u16string(4000, u'0') + u"1", true},
      {"decimals push the power beyond", u"0." + std::u16string(5000, u'0') + u"1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadDecimal(c.text, u'.').has_value(), c.reads);
  }
}

// Digits are built as one whole number in extended and scaled by the power:
// that is what makes the readings exact where a double parser differs. The
// expected values are 80-bit patterns, taken once from the x87.
TEST(NumberText, DecimalReadingValues) {
  // 3255.0L / 1000.0L = 3.255000000000000000104083...
  EXPECT_PRED_FORMAT2(SameExtended, *ReadDecimal(u"3.255", u'.'),
                      Extended::FromBits(0x4000, 0xD051EB851EB851ECu));
  // strtold("1e4932"), the extended nearest 10^4932 = 1.000000000000000000006019e4932
  EXPECT_PRED_FORMAT2(SameExtended, *ReadDecimal(u"1E4932", u'.'),
                      Extended::FromBits(0x7FFE, 0xD72CB2A95C7EF6CDu));
  // 2.0L
  EXPECT_PRED_FORMAT2(SameExtended, *ReadDecimal(u"+2E0", u'.'),
                      Extended::FromBits(0x4000, 0x8000000000000000u));
  const Extended negativeZero = *ReadDecimal(u"-0", u'.');
  EXPECT_TRUE(negativeZero.SignBit());
  EXPECT_PRED_FORMAT2(SameExtended, negativeZero, Extended::FromBits(0x8000, 0));  // -0.0L

  // 21 digits: the running value is rounded to extended after each step, which
  // ends one unit below the extended nearest the number.
  Extended built;
  for (char c : std::string("123456789012345678901")) {
    built = built * Extended(10.0);
    built = built + Extended::FromInt(c - '0');
  }
  const Extended read = *ReadDecimal(u"123456789012345678901", u'.');
  EXPECT_PRED_FORMAT2(SameExtended, read, built);
  // The x87's running build: 123456789012345678896 (strtold gives ...904, 0xD629D3F025E6CD87).
  EXPECT_PRED_FORMAT2(SameExtended, read, Extended::FromBits(0x4041, 0xD629D3F025E6CD86u));
}

// The separator is the caller's: under a comma locale the full stop is just
// another character.
TEST(NumberText, RegionalSeparator) {
  EXPECT_TRUE(ReadDecimal(u"3,255", u',').has_value());
  EXPECT_FALSE(ReadDecimal(u"3.255", u',').has_value());
  EXPECT_PRED_FORMAT2(SameText, AmountText(1234.5, u','), u"1234,50");
  EXPECT_PRED_FORMAT2(SameText, NormalForm(0.5, u','), u"0,5");
  const FieldRead<double> f = ReadFloatField(u"3,255", -1, u',');
  EXPECT_TRUE(f.valid);
  EXPECT_PRED_FORMAT2(SameDouble, f.value, 3.26);
  EXPECT_PRED_FORMAT2(SameText, f.text, u"3,26");
}

TEST(NumberText, AmountText) {
  struct Case {
    const char* name;
    double value;
    std::u16string text;
  };
  const Case cases[] = {
      {"zero", 0.0, u"0.00"},
      {"negative zero", -0.0, u"0.00"},
      {"cut", 16800.602222, u"16800.60"},
      {"binary tie rounds up", 1234567.125, u"1234567.13"},
      {"78.125", 78.125, u"78.13"},
      {"0.125", 0.125, u"0.13"},
      {"just below a tie", 1.005, u"1.00"},
      {"2.675 below its tie", 2.675, u"2.67"},
      {"negative to zero", -0.004, u"0.00"},
      {"tiny negative", -0.000000001, u"0.00"},
      {"negative tie away from zero", -0.005, u"-0.01"},
      {"below a cent", 0.004, u"0.00"},
      {"half a cent", 0.005, u"0.01"},
      {"carry through nines", 999.995, u"1000.00"},
      {"large integer", 123456789012345678.0, u"123456789012345680.00"},
      {"10^18", 1e18, u"1E18"},
      {"above 10^18", -1.5e20, u"-1.5E20"},
      {"largest double", std::numeric_limits<double>::max(), u"1.79769313486231571E308"},
      {"smallest subnormal", std::numeric_limits<double>::denorm_min(), u"0.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_PRED_FORMAT2(SameText, AmountText(c.value, u'.'), c.text);
  }
}

// The quick integer path of the amount text gives the 18-digit path's text
// wherever it decides, and hands over near a half cent: values of every
// magnitude, a few units of the last place around half a cent (ties such as
// 78.125 among them), and every amount of real schedules.
TEST(NumberText, QuickAmountTextAgreesWithTheDigits) {
  jorvane::numeric::testing::Random random(20261215);
  std::vector<double> values = {0.0049999999, 0.015, 9.995,        9999999999999.99,
                                1e13,         -1e13, std::nan(""), std::numeric_limits<double>::infinity()};
  for (int i = 0; i < 100000; ++i) {
    // 10^-5 .. 10^14, both signs: a random significand at a random power of two.
    const double unit = std::ldexp(1.0, static_cast<int>(random.Below(64)) - 17);
    const double x = unit * (1 + static_cast<double>(random.Next() >> 12) / 4503599627370496.0);
    values.push_back(random.Chance(50) ? -x : x);
  }
  for (int i = 0; i < 20000; ++i) {
    double x = (static_cast<double>(random.Below(10000000000)) + 0.5) / 100;
    for (int k = 0; k < 3; ++k) x = std::nextafter(x, 0.0);
    for (int k = 0; k < 7; ++k, x = std::nextafter(x, 1e300)) values.push_back(x);
  }
  for (const double loan : {0.01, 1.0, 57.3, 1234.56}) {
    for (const double rate : {0.01, 4.9}) {
      for (const auto method : {RepaymentMethod::EqualInstallment, RepaymentMethod::EqualPrincipal}) {
        Schedule s = Schedule::Prepare(method, 360, loan, rate);
        ASSERT_EQ(s.Run(), Schedule::Outcome::Complete);
        for (std::int32_t i = 0; i < s.RowCount(); ++i) {
          const ScheduleRow r = s.Row(i);
          values.insert(values.end(), {r.payment, r.interest, r.principal, r.remaining});
        }
      }
    }
  }
  for (const char16_t sep : {u'.', u','}) {
    for (const double x : values) {
      const std::u16string digits = AmountTextByDigits(x, sep);
      char16_t buffer[kAmountTextMax];
      const std::u16string written(buffer, WriteAmountText(x, sep, buffer));
      ASSERT_PRED_FORMAT2(SameText, written, digits) << Hex(x);
      ASSERT_PRED_FORMAT2(SameText, AmountText(x, sep), digits) << Hex(x);
    }
  }
}

TEST(NumberText, NormalForm) {
  struct Case {
    const char* name;
    double value;
    std::u16string text;
  };
  const Case cases[] = {
      {"zero", 0.0, u"0"},
      {"negative zero", -0.0, u"0"},
      {"integer", 100.0, u"100"},
      {"decimals", 1234.5, u"1234.5"},
      {"negative", -0.5, u"-0.5"},
      {"smallest fixed", 0.0001, u"0.0001"},
      {"below fixed", 9.9e-5, u"9.9E-5"},
      {"largest fixed", 999999999999999.0, u"999999999999999"},
      {"10^15", 1e15, u"1E15"},
      {"15 digits in exponent form", 1234567890123456.0, u"1.23456789012346E15"},
      {"15 digits rounded", 0.1 + 0.2, u"0.3"},
      {"2.675 has a 15-digit tie", 2.675, u"2.675"},
      {"largest double", std::numeric_limits<double>::max(), u"1.79769313486232E308"},
      {"smallest subnormal", std::numeric_limits<double>::denorm_min(), u"4.94065645841247E-324"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_PRED_FORMAT2(SameText, NormalForm(c.value, u'.'), c.text);
  }
}

TEST(NumberText, RoundToDecimals) {
  struct Case {
    const char* name;
    double value;
    double rounded;
  };
  const Case cases[] = {
      {"3.255", 3.255, 3.26},
      {"2.675 (double below the tie)", 2.675, 2.68},
      {"1.005 (double below the tie)", 1.005, 1.01},
      {"99.995", 99.995, 100.0},
      {"more than 15 digits", 2.0049999999999999, 2.01},
      {"15 digits", 2.00499999999999, 2.0},
      {"negative tie", -0.005, -0.01},
      {"negative to zero", -0.004, 0.0},
      {"zero", 0.0, 0.0},
      {"large, unchanged", 123456789012.0, 123456789012.0},
      {"beyond 10^18 keeps 15 digits", 1.2345678901234567e20, 1.23456789012346e20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double r = RoundToDecimals(2, c.value, u'.');
    EXPECT_PRED_FORMAT2(SameDouble, r, c.rounded);
    EXPECT_EQ(std::signbit(r), std::signbit(c.rounded));
  }
}

// The 15-digit form of a double just below the largest lies beyond the
// double range: the rounding overflows, and that is not an invalid field.
TEST(NumberText, RoundingOverflowIsRaised) {
  EXPECT_THROW(RoundToDecimals(2, std::numeric_limits<double>::max(), u'.'), EOverflow);
  try {
    ReadFloatField(u"1.7976931348623157E308", -1, u'.');
    ADD_FAILURE() << "no error raised";
  } catch (const EOverflow& e) {
    EXPECT_STREQ(e.what(), "Floating point overflow");
  }
  // Just inside: 1.79769313486231E308 reads, rounds and stays.
  EXPECT_TRUE(ReadFloatField(u"1.79769313486231E308", -1, u'.').valid);
}

// A value that is not a number has no decimal text to round: its text does
// not read back, and that is a conversion error naming the text.
TEST(NumberText, RoundingANonNumberIsAConversionError) {
  for (const auto& [value, message] :
       {std::pair{std::nan(""), "'NAN' is not a valid floating point value"},
        std::pair{-std::numeric_limits<double>::infinity(), "'-INF' is not a valid floating point value"}}) {
    try {
      RoundToDecimals(2, value, u'.');
      ADD_FAILURE() << "no error raised for " << message;
    } catch (const EConvertError& e) {
      EXPECT_STREQ(e.what(), message);
    }
  }
}
