#pragma once
// What the chart window draws, whatever the table: a loan's months as the
// charts read them (every amount as its text shows it, in whole cents), the
// loan without the change for a prepayment or a plan, and the events.
// Cheap to make: it holds the core's objects and replays their rows only when
// the charts sample them, so a table's owner may describe it as often as a
// menu opens.
//
// The four kinds of table, each from the core's own objects:
//
//   ScheduleChart(panelSchedule)                  the panel's schedule
//   PrepaymentChart(panelSchedule, k, newMonths,  months 1..k of the panel's,
//                   "第 3 期后提前还款 10 万元")     then the new months; before:
//                                                 the panel's schedule
//   PlanChart(plan[, withoutEvents])              the plan's months; before:
//                                                 the loan without events
//   CombinedChart(combined)                       the combined months, the two
//                                                 parts' events
//
// For 10 万元 over 12 months at 4.9 % (等额本息), 3 万元 paid back after
// month 4 with a shorter term: the charted loan has months 1..9 (1..4 the
// panel's rows, 5..9 of 7533.11), `before` months 1..12, one event after
// month 4, and the interest saved 783.78.

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "numeric/AmountCents.h"
#include "numeric/CombinedLoan.h"
#include "numeric/LoanPlan.h"
#include "numeric/Schedule.h"

namespace jorvane::charts {

// One month, as the table shows it.
struct ChartRow {
  std::int32_t month = 0;
  numeric::AmountCents payment, interest, principal, remaining;
};

// A loan's months 1..lastMonth.
struct ChartLoan {
  std::int32_t lastMonth = 0;
  // Writes the rows of months first .. first + out.size() - 1 (all within
  // 1..lastMonth), replaying from the checkpoint before `first`.
  std::function<void(std::int32_t first, std::span<ChartRow> out)> fill;
  // The last month of every run of months that one loop computes with the
  // same payment and rate (the months between events, a part's end),
  // ascending, ending with lastMonth. Within a run the interest part never
  // grows and the principal part never falls.
  std::vector<std::int32_t> runEnds;
  // The whole loan's principal and interest, as shown.
  numeric::AmountCents principal, interest;

  ChartRow Row(std::int32_t month) const;
};

// A change to the loan after a month, as the chart names it.
struct ChartEvent {
  std::int32_t month = 0;  // after this month
  QString text;            // "第 4 期后提前还款 3 万元（缩短还款期限）"
  bool mark = false;       // a date marked on the loan (截至 2027-01-02), not a change
};

struct ChartInput {
  ChartLoan loan;                                     // the loan charted
  std::optional<ChartLoan> before;                    // the loan without the change
  std::vector<ChartEvent> events;                     // ascending months
  std::optional<numeric::AmountCents> savedInterest;  // before's interest - the loan's, as the owner shows it
  // A dated loan's place on the calendar: the year, with its fraction, of
  // month 0 (the month before its first due date's); the horizontal axis
  // then counts the calendar's years, month m at yearOfMonthZero + m / 12.
  std::optional<double> yearOfMonthZero;

  // Whether there is a completed schedule to chart.
  bool Charted() const { return loan.lastMonth > 0 && loan.fill != nullptr; }
};

// A completed schedule of the panel's (months from its first); none or one
// not completed: nothing to chart.
ChartInput ScheduleChart(std::shared_ptr<const numeric::Schedule> schedule);

// The panel's schedule with `newMonths` (the continuation after `month`, run
// to completion; no months for a pay-off) in place of its months after
// `month`. `event` names the prepayment. Nothing to chart when either is
// missing or not completed.
ChartInput PrepaymentChart(std::shared_ptr<const numeric::Schedule> schedule, std::int32_t month,
                           std::shared_ptr<const numeric::Schedule> newMonths, const QString& event);

// A plan run to completion. The loan without events is `withoutEvents` when
// given (the panel's schedule of the same method, term, loan and rate, whose
// checkpoints the charts replay); else it is prepared here and run when first
// sampled, one pass over its months. Events are named in the command line's
// words, with the regional separator.
ChartInput PlanChart(std::shared_ptr<const numeric::LoanPlan> plan,
                     std::shared_ptr<const numeric::Schedule> withoutEvents = nullptr);

// A combined loan run to completion: the combined months, both parts'
// events (named with their part), the interest saved when either has events.
ChartInput CombinedChart(std::shared_ptr<const numeric::CombinedLoan> loan);

}  // namespace jorvane::charts
