#include "ledger/DueDates.h"

#include <string>

#include "ledger/Refused.h"

namespace jorvane::ledger {

namespace {

int ChosenDay(Date start, std::optional<int> dueDay) {
  if (!dueDay) return start.Day();
  if (*dueDay < 1 || *dueDay > 31) throw Refused("due_day", "the day of the month is 1 to 31");
  return *dueDay;
}

Date ChosenFirstDue(Date start, int day, std::optional<Date> given) {
  if (!given) {
    const auto next = start.AddMonths(1);
    if (!next) throw Refused("start", "no due date after it before 9999-12-31");
    return next->OnDay(day);
  }
  if (*given <= start) throw Refused("first_due", "must be after start " + start.Text());
  if (given->Day() != given->OnDay(day).Day()) {
    throw Refused("first_due",
                  "must fall on day " + std::to_string(day) + " of its month (the month's end if shorter)");
  }
  const auto latest = start.AddMonths(2);
  if (latest && *given > *latest)
    throw Refused("first_due", "at most two months after start, " + latest->Text());
  return *given;
}

}  // namespace

DueDates::DueDates(Date start, std::int32_t months, std::optional<int> dueDay, std::optional<Date> firstDue)
    : start_(start),
      dueDay_(ChosenDay(start, dueDay)),
      months_(months),
      firstDue_(ChosenFirstDue(start, dueDay_, firstDue)),
      regular_(start.AddMonths(1) == firstDue_) {
  if (months < 1) throw Refused("months", "at least 1");
  if (!firstDue_.AddMonths(months - 1)) throw Refused("months", "the last due date falls after 9999-12-31");
}

Date DueDates::Due(std::int32_t i) const {
  if (i == 0) return start_;
  return firstDue_.AddMonths(i - 1)->OnDay(dueDay_);
}

}  // namespace jorvane::ledger
