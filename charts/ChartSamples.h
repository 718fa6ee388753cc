#pragma once
// What the charts show of a loan, read from its rows without a pass over its
// months: at most kMaxSamples months (every month of a short loan; else the
// first, the last, the events' months and the rest evenly spread), each a
// replay from the checkpoint before it; the first month from which the
// principal part shows more than the interest part; the remaining principal
// at a quarter, half and three quarters of the term; and the totals.
//
// A schedule of 2147483647 months gives 2000 samples, each at most 512
// months of replay: about a million months of work, where the schedule's
// own pass is 2147483647 (bench/bench_charts.cpp).
//
//   10 万元, 12 months, 4.9 %, 等额本息: samples of months 1..12; crossover
//   month 1 (8147.83 of principal against 408.33 of interest); remaining at
//   months 3, 6, 9: 75456.55, 50611.22, 25460.29 (as the rows show them).

#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "charts/ChartLoan.h"

namespace jorvane::charts {

inline constexpr std::size_t kMaxSamples = 2000;

// The months to sample of 1..last: every month up to `max`; else 1, last,
// the `always` months within 1..last (thinned evenly when they alone are
// too many) and evenly spread months up to `max` in all. Ascending, unique.
//   (12, {}, 2000) -> 1..12;  (2147483647, {36}, 5) -> 1, 36, 715827883, 1431655765, 2147483647
std::vector<std::int32_t> SampleMonths(std::int32_t last, const std::vector<std::int32_t>& always,
                                       std::size_t max = kMaxSamples);

// The rows of `months` (ascending, within the loan), consecutive months in
// one forward pass.
std::vector<ChartRow> SampleRows(const ChartLoan& loan, const std::vector<std::int32_t>& months);

// The first month whose principal part shows more than its interest part,
// compared as their amount texts (in whole cents); none when no month does.
// A binary search within each run (ChartLoan::runEnds), whose months only
// move one way: a few dozen rows replayed a run, never a pass.
std::optional<std::int32_t> CrossoverMonth(const ChartLoan& loan);

// Everything the window, the pictures and the pages draw and say.
struct ChartData {
  std::vector<ChartRow> samples;        // the loan charted
  std::vector<ChartRow> beforeSamples;  // the loan without the change, if any
  bool hasBefore = false;
  std::vector<ChartEvent> events;
  std::int32_t lastMonth = 0;
  std::int32_t beforeLastMonth = 0;
  numeric::AmountCents principal, interest;
  std::optional<numeric::AmountCents> savedInterest;
  std::optional<std::int32_t> crossover;
  std::optional<double> yearOfMonthZero;  // a dated loan's, as ChartInput has it
  // The remaining principal after months ceil(q x lastMonth) for q = 1/4, 1/2, 3/4.
  struct Quarter {
    std::int32_t month = 0;
    numeric::AmountCents remaining;
  };
  std::vector<Quarter> quarters;

  // interest / (principal + interest), for the ring; 0 for an empty loan.
  double InterestShare() const;
  // The sentence a screen reader hears for the whole picture:
  //   "三张图：剩余本金、每期还款构成、本息比例。利息总额 2673.99 元，占还款总额的
  //    2.6%，本金 100000.00 元，占 97.4%。从第 1 期起本金多于利息。剩余本金：第 3 期后
  //    75456.55 元，第 6 期后 50611.22 元，第 9 期后 25460.29 元。"
  // and, with a change, "调整后节省利息 783.78 元。" and the events.
  QString Description(char16_t sep) const;
};

// Samples and figures of `input` (which must be Charted()).
ChartData SampleChart(const ChartInput& input);

// An amount as a double in yuan, for plotting.
double Yuan(const numeric::AmountCents& cents);
// Its amount text.
QString AmountString(const numeric::AmountCents& cents, char16_t sep);

}  // namespace jorvane::charts
