#pragma once
// The loan's calendar: its 放款日 (start), its 还款日 (due_day, 1..31) and the
// due date of every period.
//
// The due date of period i is day min(due_day, the month's last day) of the
// month i - 1 after the first due date's month; period i runs from due date
// i - 1 (the start for i = 1) to due date i. Due dates fall on weekends and
// holidays as they are. The first due date is, unless given, day due_day of
// the month after the start's (clamped the same way); given, it must be after
// the start, on day due_day (clamped), and at most two months after the start
// (the start plus two months, clamped). due_day defaults to the start's day.
//
// Period 1 is regular when its due date is exactly one month after the
// start (the start's day in the next month, clamped): a start on 01-31 due on
// 02-28 is regular, one on 04-30 due on 05-31 is not (31 days, one more than
// the month from 04-30).
//
// Examples: start 2024-01-15, due_day 25: first due 2024-02-25, a first
// period of 41 days. Start 2023-01-31, due_day 31: due dates 2023-02-28,
// 03-31, 04-30, ...; period 1 regular.

#include <cstdint>
#include <optional>

#include "ledger/Date.h"

namespace jorvane::ledger {

class DueDates {
 public:
  // Refuses (Refused, naming the field) a count of months below 1
  // ("months"), a due_day outside 1..31 ("due_day"), a first due date that
  // is not after the start, not on due_day or too late ("first_due"), and a
  // last due date after 9999-12-31 ("months").
  DueDates(Date start, std::int32_t months, std::optional<int> dueDay = std::nullopt,
           std::optional<Date> firstDue = std::nullopt);

  Date Start() const { return start_; }
  int DueDay() const { return dueDay_; }
  std::int32_t Periods() const { return months_; }
  Date FirstDue() const { return firstDue_; }
  Date LastDue() const { return Due(months_); }
  // Due date of period i, 0 <= i <= Periods() (0: the start).
  Date Due(std::int32_t i) const;
  // Days of period i, 1 <= i <= Periods().
  std::int32_t PeriodDays(std::int32_t i) const { return Date::DaysBetween(Due(i - 1), Due(i)); }
  bool FirstPeriodRegular() const { return regular_; }

 private:
  Date start_;
  int dueDay_;
  std::int32_t months_;
  Date firstDue_;
  bool regular_;
};

}  // namespace jorvane::ledger
