#pragma once
// The checks the numeric core's tests share (GoogleTest, no Qt). Money needs
// the exact double: values compare bit for bit, never within a tolerance.
//
//   EXPECT_PRED_FORMAT2(SameText, Amount(s.Payment()), u"16800.60");
//   EXPECT_TRUE(SameRow(rows[i], s.Row(i)));

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

#include "numeric/Extended.h"
#include "numeric/Schedule.h"
#include "tests/support/NumericTexts.h"

namespace jorvane::testsupport {

inline bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

inline ::testing::AssertionResult SameText(const char* actualExpr, const char* expectedExpr,
                                           const std::u16string& actual, const std::u16string& expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actualExpr << " is \"" << Utf8(actual) << "\", expected "
                                       << expectedExpr << " = \"" << Utf8(expected) << "\"";
}

inline ::testing::AssertionResult SameTexts(const char* actualExpr, const char* expectedExpr,
                                            const Texts& actual, const Texts& expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << actualExpr << " is " << Utf8(actual) << ", expected " << expectedExpr << " = " << Utf8(expected);
}

inline ::testing::AssertionResult SameDouble(const char* actualExpr, const char* expectedExpr, double actual,
                                             double expected) {
  if (SameBits(actual, expected)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << actualExpr << " is " << Hex(actual) << ", expected " << expectedExpr << " = " << Hex(expected);
}

inline ::testing::AssertionResult SameExtended(const char* actualExpr, const char* expectedExpr,
                                               numeric::Extended actual, numeric::Extended expected) {
  if (actual.SignExponent() == expected.SignExponent() && actual.Significand() == expected.Significand()) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << actualExpr << " is " << Hex(actual) << ", expected " << expectedExpr << " = " << Hex(expected);
}

// The same month with the same four values, bit for bit.
inline ::testing::AssertionResult SameRow(const numeric::ScheduleRow& actual,
                                          const numeric::ScheduleRow& expected) {
  if (actual.month == expected.month && SameBits(actual.payment, expected.payment) &&
      SameBits(actual.interest, expected.interest) && SameBits(actual.principal, expected.principal) &&
      SameBits(actual.remaining, expected.remaining)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "month " << actual.month << " " << Utf8(RowTexts(actual)) << " vs month " << expected.month << " "
         << Utf8(RowTexts(expected)) << " (compared bit for bit)";
}

// A schedule run to its end. Thrown, not just reported, when it does not
// complete: nothing after that could be read.
inline numeric::Schedule Completed(numeric::RepaymentMethod method, int months, double loan, double rate) {
  numeric::Schedule s = numeric::Schedule::Prepare(method, months, loan, rate);
  if (s.Run() != numeric::Schedule::Outcome::Complete) throw std::runtime_error("schedule did not complete");
  return s;
}

// One store of the sequential loop: the operation in extended, kept as a
// double. Extended's own operators, not the quick steps the schedule runs on.
inline double ExtendedAdd(double a, double b) {
  return (numeric::Extended(a) + numeric::Extended(b)).ToDouble();
}
inline double ExtendedSub(double a, double b) {
  return (numeric::Extended(a) - numeric::Extended(b)).ToDouble();
}
inline double ExtendedMul(double a, double b) {
  return (numeric::Extended(a) * numeric::Extended(b)).ToDouble();
}

}  // namespace jorvane::testsupport
