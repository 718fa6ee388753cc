#include "ledger/Date.h"

#include <algorithm>

namespace jorvane::ledger {

namespace {

// Days from 0000-03-01 of the proleptic calendar to y-m-d, counting years
// from March so that the leap day is the last of its year.
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  y -= m <= 2 ? 1 : 0;
  const std::int64_t era = y / 400;  // y >= 0 here: the range starts at year 1
  const std::int64_t yearOfEra = y - era * 400;
  const std::int64_t dayOfYear = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra;
}

const std::int64_t kEpoch = DaysFromCivil(1, 1, 1);

}  // namespace

int Date::LastDayOfMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

std::optional<Date> Date::Make(int year, int month, int day) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > LastDayOfMonth(year, month)) {
    return std::nullopt;
  }
  return Date(year, month, day);
}

std::optional<Date> Date::Parse(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  auto field = [&](std::size_t from, std::size_t length) -> int {
    int value = 0;
    for (std::size_t i = from; i < from + length; ++i) {
      if (text[i] < '0' || text[i] > '9') return -1;
      value = value * 10 + (text[i] - '0');
    }
    return value;
  };
  const int year = field(0, 4), month = field(5, 2), day = field(8, 2);
  if (year < 0 || month < 0 || day < 0) return std::nullopt;
  return Make(year, month, day);
}

std::string Date::Text() const {
  std::string text = "0000-00-00";
  auto put = [&](std::size_t end, int value) {
    for (std::size_t i = end; value > 0; value /= 10) text[--i] = static_cast<char>('0' + value % 10);
  };
  put(4, year_);
  put(7, month_);
  put(10, day_);
  return text;
}

std::int32_t Date::Serial() const {
  return static_cast<std::int32_t>(DaysFromCivil(year_, month_, day_) - kEpoch);
}

Date Date::FromSerial(std::int32_t serial) {
  // The inverse of DaysFromCivil, on the same March-based years.
  const std::int64_t z = serial + kEpoch;
  const std::int64_t era = z / 146097;
  const std::int64_t dayOfEra = z - era * 146097;
  const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t mp = (5 * dayOfYear + 2) / 153;
  const int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
  return Date(year, month, day);
}

std::optional<Date> Date::AddMonths(std::int64_t months) const {
  // Months counted from 0001-01; the range holds 9999 * 12 of them.
  const std::int64_t limit = 9999 * 12;
  if (months > limit || months < -limit) return std::nullopt;
  const std::int64_t index = (year_ - 1) * 12 + (month_ - 1) + months;
  if (index < 0 || index >= limit) return std::nullopt;
  const int year = static_cast<int>(index / 12 + 1);
  const int month = static_cast<int>(index % 12 + 1);
  return Date(year, month, std::min(day_, LastDayOfMonth(year, month)));
}

Date Date::OnDay(int day) const {
  return Date(year_, month_, std::clamp(day, 1, LastDayOfMonth(year_, month_)));
}

std::optional<Date> Date::NextJanuaryFirst() const { return Make(year_ + 1, 1, 1); }

}  // namespace jorvane::ledger
