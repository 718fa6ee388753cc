// Exact amounts and rates from their texts, and the two roundings half up
// from the exact quotient, at ties, at zero and at the limits.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "ledger/Money.h"
#include "numeric/MathErrors.h"

using namespace jorvane::ledger;
using jorvane::numeric::EInvalidOp;
using jorvane::numeric::EOverflow;

namespace {

enum Kind { kWan, kYuan, kRate };

std::optional<std::int64_t> ReadAs(Kind kind, const char* text) {
  if (kind == kWan) return ReadWanYuan(text);
  if (kind == kYuan) return ReadYuan(text);
  const auto rate = ReadRate(text);
  return rate ? std::optional<std::int64_t>(rate->tenThousandths) : std::nullopt;
}

Cents Daily(Cents balance, std::initializer_list<std::pair<std::int64_t, std::int64_t>> rateDays) {
  RateDays sum;
  for (const auto& [rate, days] : rateDays) sum.Add(Rate{rate}, days);
  return RoundDaily(balance, sum);
}

}  // namespace

TEST(Money, ReadsTextsExactly) {
  struct Case {
    Kind kind;
    const char* text;
    std::optional<std::int64_t> value;
  } const cases[] = {
      {kWan, "50", 50000000},
      {kWan, "0.000001", 1},
      {kWan, "83.5491", 83549100},
      {kWan, "83.549100", 83549100},
      {kWan, "0", 0},
      {kWan, "007.5", 7500000},
      {kWan, "1.0000001", {}},
      {kWan, "9223372036854.775807", INT64_MAX},
      {kWan, "9223372036854.775808", {}},
      {kWan, "9223372036855", {}},
      {kYuan, "835491.00", 83549100},
      {kYuan, "712345.67", 71234567},
      {kYuan, "12", 1200},
      {kYuan, "0.5", 50},
      {kYuan, "0.005", {}},
      {kYuan, "92233720368547758.07", INT64_MAX},
      {kYuan, "92233720368547758.08", {}},
      {kYuan, "99999999999999999999999", {}},
      {kRate, "3.65", 36500},
      {kRate, "3.325", 33250},
      {kRate, "4.9", 49000},
      {kRate, "0.0001", 1},
      {kRate, "100", 1000000},
      {kRate, "3.32501", {}},
      {kRate, "3,65", {}},
      {kRate, "3.6.5", {}},
      {kRate, "-1", {}},
      {kRate, "+1", {}},
      {kRate, "1e2", {}},
      {kRate, " 3.65", {}},
      {kRate, "3.65 ", {}},
      {kRate, ".5", {}},
      {kRate, "5.", {}},
      {kRate, "", {}},
      {kRate, ".", {}},
      {kRate, "\xEF\xBC\x93", {}},
      {kRate, "inf", {}},
      {kRate, "0x10", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadAs(c.kind, c.text), c.value) << c.kind << " \"" << c.text << '"';
  }
  EXPECT_EQ(ReadRate(std::string_view("3.65\0", 5)), std::nullopt);
}

TEST(Money, RegularPeriodInterest) {
  struct Case {
    Cents balance;
    std::int64_t rate;
    Cents interest;
  } const cases[] = {
      {83549100, 36500, 254129},                 // 835,491.00 at 3.65 %: 2541.285 -> 2,541.29
      {50000000, 49000, 204167},                 // 500,000.00 at 4.9 %: 2041.666...
      {1, 6000000, 1},                           // exactly half a cent: up
      {1, 5999999, 0},                           // just under half
      {3, 2000000, 1},                           // exactly half again
      {7, 36500, 0},                             //
      {100000000, 0, 0},                         // a 0 % loan
      {0, 36500, 0},                             //
      {INT64_MAX, 1000000, 768614336404564651},  // 128-bit product, no overflow
  };
  for (const Case& c : cases)
    EXPECT_EQ(RoundMonthly(c.balance, Rate{c.rate}), c.interest) << c.balance << ' ' << c.rate;
  EXPECT_THROW(RoundMonthly(INT64_MAX, Rate{INT64_MAX}), EOverflow);
  EXPECT_THROW(RoundMonthly(-1, Rate{36500}), EInvalidOp);
  EXPECT_THROW(RoundMonthly(100, Rate{-1}), EInvalidOp);
}

TEST(Money, DayCountedInterest) {
  // A first period of 41 days: 1,000,000.00 at 3.65 % -> 4,156.944... -> 4,156.94.
  EXPECT_EQ(Daily(100000000, {{36500, 41}}), 415694);
  // A period split by a cut from 4.10 % to 3.70 % after 10 of its 31 days,
  // rounded once: 500,000.49 gives 1,648.61 (rounding each part would give
  // 569.45 + 1,079.17 = 1,648.62).
  EXPECT_EQ(Daily(50000049, {{41000, 10}, {37000, 21}}), 164861);
  EXPECT_EQ(Daily(50000049, {{41000, 10}}) + Daily(50000049, {{37000, 21}}), 164862);
  EXPECT_EQ(Daily(50000000, {{41000, 10}, {37000, 21}}), 164861);
  // 31 days of 360 are not the regular month's twelfth: 2,625.99, not 2,541.29.
  EXPECT_EQ(Daily(83549100, {{36500, 31}}), 262599);
  EXPECT_EQ(Daily(1, {{18000000, 10}}), 1);  // exactly half
  EXPECT_EQ(Daily(1, {{17999999, 10}}), 0);
  EXPECT_EQ(Daily(1000, {}), 0);
  EXPECT_EQ(Daily(INT64_MAX, {{36000, 10000}}), INT64_MAX);
  EXPECT_THROW(Daily(INT64_MAX, {{36000, 10001}}), EOverflow);
  EXPECT_THROW(Daily(-1, {{36500, 1}}), EInvalidOp);
  RateDays sum;
  EXPECT_THROW(sum.Add(Rate{36500}, -1), EInvalidOp);
  EXPECT_THROW(sum.Add(Rate{-1}, 1), EInvalidOp);
  EXPECT_THROW(sum.Add(Rate{INT64_MAX}, 2), EOverflow);
  sum.Add(Rate{INT64_MAX}, 1);
  EXPECT_THROW(sum.Add(Rate{1}, 1), EOverflow);
}
