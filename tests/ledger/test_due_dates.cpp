// The loan's calendar: first due dates by default and given, day clamps at
// month ends, the regular first period, and every refusal with its field.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ledger/DueDates.h"
#include "ledger/Refused.h"
#include "tests/ledger/DateTexts.h"

using jorvane::ledger::Date;
using jorvane::ledger::DueDates;
using jorvane::ledger::Refused;
using jorvane::ledger::testing::D;

namespace {

std::optional<Date> Given(const char* text) { return text ? std::optional<Date>(D(text)) : std::nullopt; }

}  // namespace

TEST(DueDates, Calendars) {
  struct Case {
    const char* start;
    int months;
    std::optional<int> dueDay;
    const char* firstDue;           // given, or null
    std::vector<const char*> dues;  // due dates 1, 2, 3, ...
    const char* last;
    bool regular;
    int firstDays;
  } const cases[] = {
      {"2023-01-31", 12, {}, nullptr, {"2023-02-28", "2023-03-31", "2023-04-30"}, "2024-01-31", true, 28},
      {"2024-01-31", 3, 31, nullptr, {"2024-02-29", "2024-03-31", "2024-04-30"}, "2024-04-30", true, 29},
      {"2023-01-29", 2, {}, nullptr, {"2023-02-28", "2023-03-29"}, "2023-03-29", true, 30},
      {"2024-04-30", 2, {}, nullptr, {"2024-05-30", "2024-06-30"}, "2024-06-30", true, 30},
      {"2024-04-30", 3, 31, nullptr, {"2024-05-31", "2024-06-30", "2024-07-31"}, "2024-07-31", false, 31},
      {"2024-01-15", 2, 25, nullptr, {"2024-02-25", "2024-03-25"}, "2024-03-25", false, 41},
      {"2024-01-15", 2, 5, nullptr, {"2024-02-05", "2024-03-05"}, "2024-03-05", false, 21},
      {"2024-01-15", 2, {}, "2024-03-15", {"2024-03-15", "2024-04-15"}, "2024-04-15", false, 60},
      {"2024-01-15", 2, 20, "2024-01-20", {"2024-01-20", "2024-02-20"}, "2024-02-20", false, 5},
      {"2024-01-15", 1, {}, "2024-02-15", {"2024-02-15"}, "2024-02-15", true, 31},
      {"2023-12-31", 2, {}, "2024-02-29", {"2024-02-29", "2024-03-31"}, "2024-03-31", false, 60},
      {"2024-01-10", 1, 31, "2024-02-29", {"2024-02-29"}, "2024-02-29", false, 50},
      {"2023-12-20", 360, {}, nullptr, {"2024-01-20"}, "2053-12-20", true, 31},
      {"9999-10-31", 2, {}, nullptr, {"9999-11-30", "9999-12-31"}, "9999-12-31", true, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    const DueDates dates(D(c.start), c.months, c.dueDay, Given(c.firstDue));
    EXPECT_EQ(dates.Due(0), D(c.start));
    for (std::size_t i = 0; i < c.dues.size(); ++i)
      EXPECT_EQ(dates.Due(static_cast<int>(i) + 1).Text(), c.dues[i]);
    EXPECT_EQ(dates.FirstDue().Text(), c.dues[0]);
    EXPECT_EQ(dates.LastDue().Text(), c.last);
    EXPECT_EQ(dates.FirstPeriodRegular(), c.regular);
    EXPECT_EQ(dates.PeriodDays(1), c.firstDays);
    EXPECT_EQ(dates.DueDay(), c.dueDay.value_or(D(c.start).Day()));
  }
}

// Due dates keep the chosen day through short months: a day of 31 comes
// back after February, and every period runs from one due date to the next.
TEST(DueDates, DayComesBackAfterShortMonths) {
  const DueDates dates(D("2023-11-30"), 480, 31);
  for (int i = 1; i <= dates.Periods(); ++i) {
    const Date due = dates.Due(i);
    ASSERT_EQ(due.Day(), std::min(31, Date::LastDayOfMonth(due.Year(), due.Month()))) << i;
    ASSERT_EQ(dates.PeriodDays(i), Date::DaysBetween(dates.Due(i - 1), due)) << i;
    ASSERT_LT(dates.Due(i - 1), due) << i;
  }
  EXPECT_EQ(dates.Due(4).Text(), "2024-03-31");
  EXPECT_EQ(dates.Due(3).Text(), "2024-02-29");
}

TEST(DueDates, Refusals) {
  struct Case {
    const char* start;
    int months;
    std::optional<int> dueDay;
    const char* firstDue;
    const char* field;
  } const cases[] = {
      {"2024-01-15", 0, {}, nullptr, "months"},          {"2024-01-15", -5, {}, nullptr, "months"},
      {"2024-01-15", 12, 0, nullptr, "due_day"},         {"2024-01-15", 12, 32, nullptr, "due_day"},
      {"2024-01-15", 12, {}, "2024-01-15", "first_due"}, {"2024-01-15", 12, {}, "2024-01-14", "first_due"},
      {"2024-01-15", 12, {}, "2024-02-16", "first_due"}, {"2024-01-15", 12, 31, "2024-04-29", "first_due"},
      {"2024-01-15", 12, 31, "2024-02-28", "first_due"}, {"2024-01-15", 12, {}, "2024-04-15", "first_due"},
      {"2023-12-31", 12, {}, "2024-03-31", "first_due"}, {"2024-01-10", 12, 11, "2024-03-11", "first_due"},
      {"9999-11-30", 2, {}, nullptr, "months"},          {"2024-01-15", 9999 * 12, {}, nullptr, "months"},
      {"9999-12-15", 1, {}, nullptr, "start"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.start) + " " + std::to_string(c.months) + " " +
                 (c.firstDue ? c.firstDue : "-"));
    try {
      DueDates(D(c.start), c.months, c.dueDay, Given(c.firstDue));
      ADD_FAILURE() << "accepted";
    } catch (const Refused& e) {
      EXPECT_EQ(e.Field(), c.field);
      EXPECT_EQ(std::string(e.what()).rfind(std::string(c.field) + ": ", 0), 0u) << e.what();
    }
  }
}
