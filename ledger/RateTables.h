#pragma once
// The published rates a ledger follows: the LPR by month of publication and
// the 公积金 rate by date of effect (ledger/data/*.tsv, built in), and the
// dates on which an LPR loan is repriced.
//
// LPR for a date: the value published in the calendar month before the
// date's month, that is, the last line at or before that month (a 1 January
// repricing of 2025 takes December 2024's: 3.10 / 3.60). Before the table's
// first month there is none; after its last line the last values hold.
//
// 公积金: a new loan takes the rate of its band in force at its start (the
// last change effective on or before it). For a loan already running, a
// change effective on E applies from the 1 January after E, or from E itself
// when E is a 1 January: a loan of 2023 pays 3.10 % until 2024-12-31, 2.85 %
// in 2025 (the cut of 2024-05-18) and 2.60 % from 2026-01-01.
//
// Repricing: every cycle (12, 6 or 3 months) from 1 January of the start's
// year, or from the start (its anniversaries), each date k × cycle months
// after that origin (k = 1, 2, ..., each from the origin, the day clamped at
// the month's end), those after the start. A loan of 2020-08-31 repriced
// every 6 months on its anniversary: 2021-02-28, 2021-08-31, 2022-02-28, ...

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "ledger/Date.h"
#include "ledger/Money.h"

namespace jorvane::ledger {

enum class LprTerm { OneYear, OverFiveYears };

struct LprLine {
  int year;
  int month;
  Rate oneYear;
  Rate overFiveYears;
  friend bool operator==(const LprLine&, const LprLine&) = default;
};

class LprTable {
 public:
  // The built-in table, read once.
  static const LprTable& BuiltIn();
  // Lines of "YYYY-MM<TAB>rate<TAB>rate", '#' comments and blank lines
  // skipped, months strictly ascending; std::invalid_argument otherwise.
  static LprTable Read(std::string_view text);

  // A month after the last one (a loan file's newer announcements); Refused
  // ("lpr") for a month not after the last.
  void Append(const LprLine& line);

  // The LPR of the term that applies on the date; nothing before the table.
  std::optional<Rate> For(Date date, LprTerm term) const;
  const std::vector<LprLine>& Lines() const { return lines_; }

 private:
  std::vector<LprLine> lines_;
};

// 公积金 bands: a term of at most 60 months, or a longer one.
enum class GjjBand { UpToFiveYears, OverFiveYears };
constexpr GjjBand BandOfTerm(std::int32_t months) {
  return months <= 60 ? GjjBand::UpToFiveYears : GjjBand::OverFiveYears;
}

struct GjjLine {
  Date effective;
  Rate upToFiveYears;
  Rate overFiveYears;
  Rate Of(GjjBand band) const { return band == GjjBand::UpToFiveYears ? upToFiveYears : overFiveYears; }
};

class GjjTable {
 public:
  static const GjjTable& BuiltIn();
  // Lines of "YYYY-MM-DD<TAB>rate<TAB>rate", dates strictly ascending.
  static GjjTable Read(std::string_view text);

  // The rate of a new loan started on the date; nothing before the table.
  std::optional<Rate> AtStart(Date start, GjjBand band) const;
  // The rate a loan started on `start` pays on `date` (date >= start) by the
  // table alone; nothing when the loan starts before the table.
  std::optional<Rate> ForExistingLoan(Date start, Date date, GjjBand band) const;
  // The date from which a change effective on E applies to a running loan;
  // nothing when that 1 January is past 9999.
  static std::optional<Date> AppliesToExistingFrom(Date effective);
  const std::vector<GjjLine>& Lines() const { return lines_; }

 private:
  std::vector<GjjLine> lines_;
};

enum class RepriceOrigin { JanuaryFirst, Anniversary };

// The repricing dates after `start` up to and including `through`, in order.
// Refused ("cycle_months") for a cycle other than 12, 6 or 3.
std::vector<Date> RepricingDates(Date start, RepriceOrigin origin, int cycleMonths, Date through);

}  // namespace jorvane::ledger
