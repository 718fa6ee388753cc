#pragma once
// A civil date of the proleptic Gregorian calendar, 0001-01-01 to 9999-12-31,
// the range that YYYY-MM-DD can write.
//
// Days between two dates are actual calendar days, the first counted and the
// last not: DaysBetween(2024-01-15, 2024-02-25) = 41. Adding months keeps the
// day but clamps it at the month's end, each sum taken from the date given
// (so adding 1 month twice is not always adding 2):
//   2023-01-31 + 1 month   = 2023-02-28     2024-01-31 + 1 month = 2024-02-29
//   2024-02-29 + 12 months = 2025-02-28     2024-03-31 - 1 month = 2024-02-29
//   2023-02-28 + 1 month   = 2023-03-28     (the clamp is not remembered)

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace jorvane::ledger {

class Date {
 public:
  // The date, if year, month and day name one in range (the day within its
  // month); nothing otherwise.
  static std::optional<Date> Make(int year, int month, int day);
  // Exactly ten characters YYYY-MM-DD with ASCII digits and hyphens, naming a
  // date in range; nothing for anything else (no spaces, no signs, no
  // shorter fields, no 0000, no 02-30).
  static std::optional<Date> Parse(std::string_view text);
  static Date Earliest() { return Date(1, 1, 1); }
  static Date Latest() { return Date(9999, 12, 31); }

  int Year() const { return year_; }
  int Month() const { return month_; }
  int Day() const { return day_; }
  std::string Text() const;  // YYYY-MM-DD

  // Days since 0001-01-01 (which is 0).
  std::int32_t Serial() const;
  static Date FromSerial(std::int32_t serial);  // serial within the range
  // Actual calendar days from a to b (negative when b is before a).
  static std::int32_t DaysBetween(Date a, Date b) { return b.Serial() - a.Serial(); }

  // This date moved by months (negative: back), the day clamped at the
  // month's end; nothing when the month falls outside 0001-01 .. 9999-12.
  std::optional<Date> AddMonths(std::int64_t months) const;
  // Day `day` (1..31) of this date's month, clamped at the month's end.
  Date OnDay(int day) const;
  // The first day of the next year; nothing after 9999.
  std::optional<Date> NextJanuaryFirst() const;

  static int LastDayOfMonth(int year, int month);
  static bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

  friend bool operator==(Date, Date) = default;
  friend std::strong_ordering operator<=>(Date a, Date b) {
    if (a.year_ != b.year_) return a.year_ <=> b.year_;
    if (a.month_ != b.month_) return a.month_ <=> b.month_;
    return a.day_ <=> b.day_;
  }

 private:
  Date(int year, int month, int day) : year_(year), month_(month), day_(day) {}
  int year_;
  int month_;
  int day_;
};

}  // namespace jorvane::ledger
