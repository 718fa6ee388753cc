#include "ledger/RateTables.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "ledger/RateData.h"
#include "ledger/Refused.h"

namespace jorvane::ledger {

namespace {

// The tab-separated fields of every line that is neither blank nor a comment.
std::vector<std::vector<std::string_view>> Rows(std::string_view text) {
  std::vector<std::vector<std::string_view>> rows;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.empty() || line.front() == '#') continue;
    std::vector<std::string_view> fields;
    for (std::size_t tab; (tab = line.find('\t')) != std::string_view::npos; line = line.substr(tab + 1)) {
      fields.push_back(line.substr(0, tab));
    }
    fields.push_back(line);
    rows.push_back(fields);
  }
  return rows;
}

[[noreturn]] void BadLine(std::string_view line) {
  throw std::invalid_argument("rate table: unreadable line " + std::string(line));
}

Rate RateField(std::string_view field) {
  const auto rate = ReadRate(field);
  if (!rate) BadLine(field);
  return *rate;
}

bool Before(const LprLine& a, int year, int month) {
  return a.year < year || (a.year == year && a.month < month);
}

}  // namespace

LprTable LprTable::Read(std::string_view text) {
  LprTable table;
  for (const auto& row : Rows(text)) {
    // A month is its first day's date without the day.
    const auto month = row.size() == 3 ? Date::Parse(std::string(row[0]) + "-01") : std::nullopt;
    if (!month || row[0].size() != 7) BadLine(row[0]);
    const LprLine line{month->Year(), month->Month(), RateField(row[1]), RateField(row[2])};
    if (!table.lines_.empty() && !Before(table.lines_.back(), line.year, line.month)) BadLine(row[0]);
    table.lines_.push_back(line);
  }
  if (table.lines_.empty()) BadLine("(none)");
  return table;
}

const LprTable& LprTable::BuiltIn() {
  static const LprTable table = Read(data::kLprTable);
  return table;
}

void LprTable::Append(const LprLine& line) {
  if (!Date::Make(line.year, line.month, 1)) throw Refused("lpr", "not a month");
  if (!lines_.empty() && !Before(lines_.back(), line.year, line.month)) {
    const LprLine& last = lines_.back();
    throw Refused("lpr", "a month after " + Date::Make(last.year, last.month, 1)->Text().substr(0, 7));
  }
  lines_.push_back(line);
}

std::optional<Rate> LprTable::For(Date date, LprTerm term) const {
  const auto published = date.OnDay(1).AddMonths(-1);
  if (!published) return std::nullopt;
  // The last line at or before the month of publication (lines ascend).
  const auto after =
      std::upper_bound(lines_.begin(), lines_.end(), *published, [](Date month, const LprLine& line) {
        return month.Year() < line.year || (month.Year() == line.year && month.Month() < line.month);
      });
  if (after == lines_.begin()) return std::nullopt;
  const LprLine& found = *(after - 1);
  return term == LprTerm::OneYear ? found.oneYear : found.overFiveYears;
}

GjjTable GjjTable::Read(std::string_view text) {
  GjjTable table;
  for (const auto& row : Rows(text)) {
    const auto effective = row.size() == 3 ? Date::Parse(row[0]) : std::nullopt;
    if (!effective) BadLine(row.empty() ? std::string_view() : row[0]);
    if (!table.lines_.empty() && !(table.lines_.back().effective < *effective)) BadLine(row[0]);
    table.lines_.push_back({*effective, RateField(row[1]), RateField(row[2])});
  }
  if (table.lines_.empty()) BadLine("(none)");
  return table;
}

const GjjTable& GjjTable::BuiltIn() {
  static const GjjTable table = Read(data::kGjjTable);
  return table;
}

std::optional<Rate> GjjTable::AtStart(Date start, GjjBand band) const {
  std::optional<Rate> rate;
  for (const GjjLine& line : lines_) {
    if (line.effective <= start) rate = line.Of(band);
  }
  return rate;
}

std::optional<Date> GjjTable::AppliesToExistingFrom(Date effective) {
  if (effective.Month() == 1 && effective.Day() == 1) return effective;
  return effective.NextJanuaryFirst();
}

std::optional<Rate> GjjTable::ForExistingLoan(Date start, Date date, GjjBand band) const {
  std::optional<Rate> rate;
  for (const GjjLine& line : lines_) {
    const auto from = AppliesToExistingFrom(line.effective);
    // Lines are in order of effect, and so of application: the last that
    // applies stands.
    if (line.effective <= start || (rate && from && *from <= date)) rate = line.Of(band);
  }
  return rate;
}

std::vector<Date> RepricingDates(Date start, RepriceOrigin origin, int cycleMonths, Date through) {
  if (cycleMonths != 12 && cycleMonths != 6 && cycleMonths != 3) {
    throw Refused("cycle_months", "the cycle is 12, 6 or 3 months");
  }
  const Date from = origin == RepriceOrigin::Anniversary ? start : *Date::Make(start.Year(), 1, 1);
  std::vector<Date> dates;
  for (std::int64_t k = 1;; ++k) {
    const auto date = from.AddMonths(k * cycleMonths);
    if (!date || *date > through) break;
    if (*date > start) dates.push_back(*date);
  }
  return dates;
}

}  // namespace jorvane::ledger
