// Civil dates: the strict YYYY-MM-DD form, day counts across month ends,
// leap years and the whole range, months added with the day clamped.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ledger/Date.h"
#include "tests/ledger/DateTexts.h"

using jorvane::ledger::Date;
using jorvane::ledger::testing::D;
using jorvane::ledger::testing::Shown;

TEST(Date, ParsesOnlyTheStrictForm) {
  for (const char* text :
       {"2024-02-29", "2000-02-29", "0001-01-01", "9999-12-31", "2023-12-31", "2024-04-30"}) {
    EXPECT_EQ(Shown(Date::Parse(text)), text);
  }
  for (const char* text : {"",
                           "2023-02-29",
                           "1900-02-29",
                           "2024-04-31",
                           "2024-01-32",
                           "2024-13-01",
                           "2024-00-10",
                           "2024-01-00",
                           "0000-01-01",
                           "2024-1-01",
                           "2024-01-1",
                           " 2024-01-01",
                           "2024-01-01 ",
                           "2024/01/01",
                           "+024-01-01",
                           "-024-01-01",
                           "2024-01-01x",
                           "20240101",
                           "2024-0a-01",
                           "\xEF\xBC\x92"
                           "024-01-01",
                           "10000-01-01"}) {
    EXPECT_EQ(Shown(Date::Parse(text)), "none") << '"' << text << '"';
  }
  EXPECT_EQ(Shown(Date::Parse(std::string_view("2024-01-01\0", 11))), "none");
}

TEST(Date, MonthLengthsAndLeapYears) {
  struct Case {
    int year, month, last;
  } const cases[] = {{2023, 2, 28}, {2024, 2, 29}, {1900, 2, 28},  {2000, 2, 29}, {2100, 2, 28},
                     {9999, 2, 28}, {2024, 4, 30}, {2024, 12, 31}, {2024, 1, 31}, {2023, 11, 30}};
  for (const Case& c : cases)
    EXPECT_EQ(Date::LastDayOfMonth(c.year, c.month), c.last) << c.year << '-' << c.month;
}

TEST(Date, DaysBetweenCountsCalendarDays) {
  struct Case {
    const char *from, *to;
    int days;
  } const cases[] = {
      {"2024-01-15", "2024-02-25", 41},      {"2023-02-28", "2023-03-01", 1},
      {"2024-02-28", "2024-03-01", 2},       {"1900-02-28", "1900-03-01", 1},
      {"2000-02-28", "2000-03-01", 2},       {"2024-12-31", "2025-01-01", 1},
      {"2024-01-01", "2025-01-01", 366},     {"2023-01-01", "2024-01-01", 365},
      {"2024-05-31", "2024-05-31", 0},       {"2025-01-01", "2024-12-01", -31},
      {"0001-01-01", "9999-12-31", 3652058},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Date::DaysBetween(D(c.from), D(c.to)), c.days) << c.from << ' ' << c.to;
}

// Every day of the range: its serial is one more than the day before's, and
// the serial gives the date back.
TEST(Date, SerialsRunDayByDayOverTheWholeRange) {
  Date day = Date::Earliest();
  for (std::int32_t serial = 0;; ++serial) {
    ASSERT_EQ(day.Serial(), serial) << day.Text();
    ASSERT_EQ(Date::FromSerial(serial), day) << day.Text();
    if (day == Date::Latest()) break;
    const auto next = Date::Make(day.Year(), day.Month(), day.Day() + 1);
    day = next ? *next
               : (day.Month() < 12 ? *Date::Make(day.Year(), day.Month() + 1, 1) : *day.NextJanuaryFirst());
  }
  EXPECT_EQ(Date::Latest().Serial(), 3652058);
  EXPECT_EQ(Shown(Date::Latest().NextJanuaryFirst()), "none");
}

TEST(Date, AddMonthsClampsTheDay) {
  struct Case {
    const char* from;
    int months;
    const char* to;
  } const cases[] = {
      {"2023-01-31", 1, "2023-02-28"},   {"2024-01-31", 1, "2024-02-29"},
      {"2024-02-29", 12, "2025-02-28"},  {"2024-02-29", 48, "2028-02-29"},
      {"2024-03-31", -1, "2024-02-29"},  {"2023-02-28", 1, "2023-03-28"},
      {"2024-05-31", 1, "2024-06-30"},   {"2023-12-15", 1, "2024-01-15"},
      {"2024-01-15", -1, "2023-12-15"},  {"2024-08-31", 6, "2025-02-28"},
      {"2024-06-15", 0, "2024-06-15"},   {"9999-11-30", 1, "9999-12-30"},
      {"9999-12-01", 1, "none"},         {"0001-01-31", -1, "none"},
      {"0001-02-28", -1, "0001-01-28"},  {"0001-01-01", 9999 * 12 - 1, "9999-12-01"},
      {"0001-01-01", 9999 * 12, "none"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Shown(D(c.from).AddMonths(c.months)), c.to) << c.from << " + " << c.months;
  EXPECT_EQ(Shown(D("2024-01-01").AddMonths(INT64_MAX)), "none");
  EXPECT_EQ(Shown(D("2024-01-01").AddMonths(INT64_MIN)), "none");
}

TEST(Date, OrderAndOnDay) {
  EXPECT_LT(D("2024-12-31"), D("2025-01-01"));
  EXPECT_LT(D("2024-01-31"), D("2024-02-01"));
  EXPECT_LT(D("2024-02-01"), D("2024-02-02"));
  EXPECT_GT(D("2025-01-01"), D("2024-12-31"));
  EXPECT_EQ(D("2024-02-10").OnDay(31).Text(), "2024-02-29");
  EXPECT_EQ(D("2023-02-10").OnDay(30).Text(), "2023-02-28");
  EXPECT_EQ(D("2024-04-10").OnDay(1).Text(), "2024-04-01");
}
