/*
 * Computes a loan with events by running one schedule for each stretch of months between them,
 * handing the remaining principal and interest sum at the end of one stretch to the next. The
 * constructor checks and sorts the events but runs nothing; Run can still refuse an event, because
 * earlier prepayments may have moved the last month. Segments and their runs are kept in step, so
 * a row lookup finds the segment by month and replays rows from the run at the same index. Results
 * and Original need a Complete run, and Run clears the previous outcome before it starts.
 */
#include "numeric/LoanPlan.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>

#include "numeric/Extended.h"
#include "numeric/MathErrors.h"
#include "numeric/NumberText.h"

namespace jorvane::numeric {
namespace {

// Only NotBeforeLastMonth and AfterPayOff put the limit into the text; TooManyEvents leaves out
// the month as well.
std::string Describe(PlanRefused::Reason reason, std::int32_t month, std::int32_t limit) {
  const std::string after = "the event after month " + std::to_string(month);
  switch (reason) {
    case PlanRefused::Reason::MonthBeforeFirst: return after + " comes before the first month";
    case PlanRefused::Reason::NotBeforeLastMonth:
      return after + " is not before the last month (" + std::to_string(limit) + ")";
    case PlanRefused::Reason::AfterPayOff:
      return after + " comes after the pay-off with month " + std::to_string(limit);
    case PlanRefused::Reason::SameMonth: return after + " is the second event of that month";
    case PlanRefused::Reason::Empty: return after + " has neither a prepayment nor a rate";
    case PlanRefused::Reason::BadAmount: return after + " has a negative or non-finite amount";
    case PlanRefused::Reason::BadRate: return after + " has a negative or non-finite rate";
    case PlanRefused::Reason::TooManyEvents:
      return "more than " + std::to_string(LoanPlan::kMaxEvents) + " events";
  }
  // Reached only by a value that is none of the enumerators.
  return after;
}

// A NaN fails x >= 0 and +infinity fails isfinite; zero passes, negative zero included.
bool Usable(double x) { return x >= 0 && std::isfinite(x); }

}  // namespace

PlanRefused::PlanRefused(Reason reason, std::size_t event, std::int32_t month, std::int32_t limit)
    : std::invalid_argument(Describe(reason, month, limit)),
      reason_(reason),
      event_(event),
      month_(month),
      limit_(limit) {}

// prepared_ reads inputs_, not the moved-from parameter, so inputs_ must stay declared before it
// in the class. Errors from Prepare come ahead of any refusal of an event.
LoanPlan::LoanPlan(LoanInputs inputs, std::int64_t checkpoints)
    : inputs_(std::move(inputs)),
      checkpoints_(checkpoints),
      prepared_(Schedule::Prepare(inputs_.method, inputs_.months, inputs_.loan, inputs_.rate)) {
  std::vector<PlanEvent>& events = inputs_.events;
  if (events.size() > kMaxEvents) {
    throw PlanRefused(PlanRefused::Reason::TooManyEvents, kMaxEvents, events[kMaxEvents].month);
  }
  // given_ holds indices and is sorted in place of the events, so a refusal can still name the
  // caller's own position. Months 36, 12, 36 give {1, 0, 2}.
  given_.resize(events.size());
  std::iota(given_.begin(), given_.end(), std::size_t{0});
  // Stable, so of two events in one month the one given later stays second and is the one refused:
  // event 2 for months 36, 12, 36.
  std::stable_sort(given_.begin(), given_.end(),
                   [&](std::size_t a, std::size_t b) { return events[a].month < events[b].month; });
  // Runs before the events are reordered, so i is the index as given and the first bad event in
  // the caller's order is reported.
  for (std::size_t i = 0; i < events.size(); ++i) {
    const PlanEvent& e = events[i];
    using Reason = PlanRefused::Reason;
    if (!e.prepayment && !e.rate) throw PlanRefused(Reason::Empty, i, e.month);
    if (e.prepayment && !Usable(e.prepayment->amount)) throw PlanRefused(Reason::BadAmount, i, e.month);
    if (e.rate && !Usable(*e.rate)) throw PlanRefused(Reason::BadRate, i, e.month);
    if (e.month < 1) throw PlanRefused(Reason::MonthBeforeFirst, i, e.month);
    // Tests against the full term only; Run repeats the test against the last month as prepayments
    // shorten it.
    if (e.month >= inputs_.months) throw PlanRefused(Reason::NotBeforeLastMonth, i, e.month, inputs_.months);
  }
  for (std::size_t i = 1; i < given_.size(); ++i) {
    if (events[given_[i]].month == events[given_[i - 1]].month) {
      throw PlanRefused(PlanRefused::Reason::SameMonth, given_[i], events[given_[i]].month);
    }
  }
  std::vector<PlanEvent> sorted;
  sorted.reserve(events.size());
  for (const std::size_t i : given_) sorted.push_back(events[i]);
  events = std::move(sorted);
}

Schedule::Outcome LoanPlan::Run(const Schedule::Progress& progress) {
  segments_.clear();
  runs_.clear();
  original_.reset();
  payoff_.reset();
  rowCount_ = 0;
  complete_ = false;
  originalOverflow_ = false;

  const RepaymentMethod method = inputs_.method;
  const std::int32_t n = inputs_.months;
  // The months being run: the plan's (L so far), then the loan's own n.
  std::int32_t last = n;
  // The first segment starts from the prepared loan; runTo fills in its last month and payment
  // once it has run.
  PlanSegment current{1, 0, inputs_.rate, prepared_.MonthlyRate(), prepared_.FixedAmount(), 0, -1};
  double R = prepared_.StartRemaining(), sum = 0;

  // Progress over the months run so far (the plan's, then the loan's own),
  // reported as a schedule reports it: every kProgressInterval months, also
  // where segments shorter than that meet.
  std::int64_t reported = 0;
  const auto report = [&](std::int64_t done) {
    // Skipped calls return true, meaning go on. The total below is widened first, since last + n
    // can exceed 32 bits.
    if (!progress || done - reported < Schedule::kProgressInterval) return true;
    reported = done;
    return progress(done, std::int64_t{last} + n);
  };
  // Shifts a run's own month count by the months done before it, so progress rises across
  // segments. Without a callback the run gets an empty one.
  const auto within = [&](std::int64_t before) {
    return progress ? Schedule::Progress([&report, before](std::int64_t done, std::int64_t) {
      return report(before + done);
    })
                    : Schedule::Progress();
  };
  const auto cancel = [&] {
    segments_.clear();
    runs_.clear();
    rowCount_ = 0;
    payoff_.reset();
    return Schedule::Outcome::Cancelled;
  };

  // Runs the current segment through month `to`; false when it did not
  // complete (the outcome in `outcome`).
  Schedule::Outcome outcome = Schedule::Outcome::Complete;
  const auto runTo = [&](std::int32_t to) {
    Schedule::Continuation c;
    c.method = method;
    c.monthlyRate = current.monthlyRate;
    c.fixed = current.fixed;
    c.remaining = R;
    c.interest = sum;
    c.firstMonth = current.firstMonth;
    // Both ends count: months 3 to 6 are 4. Its checkpoint share is rounded up, so 36 of 240
    // months with a budget of 2^22 get 629146.
    c.months = to - current.firstMonth + 1;
    c.loan = inputs_.loan;
    // The segment's share of the plan's checkpoints; its stride is then at
    // most the one of the loan's whole term.
    c.maxCheckpoints = std::max<std::int64_t>(2, (c.months * checkpoints_ + n - 1) / n);
    Schedule run = Schedule::Continue(c);
    const std::int64_t before = current.firstMonth - 1;
    // Reporting before the run lets a stop take effect between segments too short to report from
    // inside.
    outcome = report(before) ? run.Run(within(before)) : Schedule::Outcome::Cancelled;
    if (outcome == Schedule::Outcome::Cancelled) {
      cancel();
      return false;
    }
    rowCount_ = current.firstMonth - 1 + run.RowCount();
    if (outcome != Schedule::Outcome::Complete) return false;
    current.lastMonth = to;
    current.payment = run.Payment();
    // The stored doubles of the last row, not extended values, start the next segment.
    R = run.Row(run.RowCount() - 1).remaining;
    sum = run.Interest();
    segments_.push_back(current);
    runs_.push_back(std::move(run));
    return true;
  };

  const std::vector<PlanEvent>& events = inputs_.events;
  for (std::size_t i = 0; i < events.size(); ++i) {
    const PlanEvent& e = events[i];
    const std::int32_t k = e.month;
    // Tested before the month limit, because a pay-off also sets last to its month and the event
    // would otherwise be refused for the wrong reason.
    if (payoff_) throw PlanRefused(PlanRefused::Reason::AfterPayOff, given_[i], k, *payoff_);
    // Keeps m below at least 1. As months are distinct and sorted, the segment run up to k also
    // has at least one month.
    if (k >= last) throw PlanRefused(PlanRefused::Reason::NotBeforeLastMonth, given_[i], k, last);
    if (!runTo(k)) return outcome;

    const std::int32_t m = last - k;
    // Copying carries over whatever the event leaves alone: the old rate after a plain prepayment,
    // the old principal part after a plain rate change.
    PlanSegment next = current;
    next.firstMonth = k + 1;
    next.event = static_cast<std::ptrdiff_t>(i);
    if (e.rate) {
      next.annualRate = *e.rate;
      // Set before the prepayment is decided, which must use the new rate when both fall in one
      // month.
      next.monthlyRate = MonthlyRateFor(*e.rate);
    }
    if (e.prepayment) {
      const PrepayDecision d = DecidePrepayment(method, R, e.prepayment->amount, m, current.fixed,
                                                next.monthlyRate, e.prepayment->choice);
      if (d.paysOff) {
        payoff_ = k;
        last = k;
        // Leaves current as it was, with no segment after k. The loop goes on only so that a later
        // event is refused.
        continue;
      }
      R = d.remaining;
      next.fixed = d.fixed;
      // In the header's example the event after month 2 leaves 9 months, so last becomes 11; at
      // month 6, m is then 5.
      last = k + d.months;
    } else if (method == RepaymentMethod::EqualInstallment) {
      // A rate change alone needs a new installment for the same m months; equal principal keeps
      // its fixed part.
      next.fixed = FixedForTerm(method, next.monthlyRate, R, m);
    }
    current = next;
  }
  if (!payoff_ && !runTo(last)) return outcome;
  rowCount_ = last;

  // The loan without events: the one segment itself when there are none.
  if (!events.empty()) {
    Schedule::Continuation c;
    c.method = method;
    c.monthlyRate = prepared_.MonthlyRate();
    c.fixed = prepared_.FixedAmount();
    c.remaining = prepared_.StartRemaining();
    c.firstMonth = 1;
    c.months = n;
    c.loan = inputs_.loan;
    c.maxCheckpoints = 2;  // its totals alone
    Schedule original = Schedule::Continue(c);
    // Months count on from last, so progress does not start again for the second run.
    const Schedule::Outcome o = report(last) ? original.Run(within(last)) : Schedule::Outcome::Cancelled;
    if (o == Schedule::Outcome::Cancelled) return cancel();
    // Does not fail the plan: its rows stay readable, while Results and Original throw.
    originalOverflow_ = o == Schedule::Outcome::Overflow;
    original_ = std::move(original);
  }
  complete_ = true;
  return Schedule::Outcome::Complete;
}

ScheduleRow LoanPlan::Row(std::int32_t index) const {
  if (index < 0 || index >= rowCount_) throw std::out_of_range("plan row");
  ScheduleRow row;
  FillRows(index, std::span(&row, 1));
  return row;
}

LoanPlan::Block LoanPlan::RowBlock(std::int32_t index) const {
  if (index < 0 || index >= rowCount_) throw std::out_of_range("plan row");
  auto it = std::upper_bound(segments_.begin(), segments_.end(), index + 1,
                             [](std::int32_t month, const PlanSegment& s) { return month < s.firstMonth; });
  const Schedule& run = runs_[static_cast<std::size_t>(it - segments_.begin()) - 1];
  const std::int32_t start = run.FirstMonth() - 1;  // the segment's first row
  const std::int32_t stride = run.Stride();
  // Blocks are counted from the segment's first row, not from row 0. With start 2, stride 4 and 10
  // rows, index 11 gives 2 + 9 / 4 * 4 = 10, and the length is cut from 4 to 2.
  const std::int32_t first = start + (index - start) / stride * stride;
  return {first, std::min(stride, run.FirstMonth() - 1 + run.RowCount() - first)};
}

void LoanPlan::FillRows(std::int32_t first, std::span<ScheduleRow> out) const {
  // Summed in 64 bits so that a large first plus the size cannot wrap past the check.
  const std::int64_t end = std::int64_t{first} + static_cast<std::int64_t>(out.size());
  if (first < 0 || end > rowCount_) throw std::out_of_range("plan rows");
  if (out.empty()) return;
  // The segment of month first + 1: the last one starting at or before it.
  auto it = std::upper_bound(segments_.begin(), segments_.end(), first + 1,
                             [](std::int32_t month, const PlanSegment& s) { return month < s.firstMonth; });
  std::size_t segment = static_cast<std::size_t>(it - segments_.begin()) - 1;
  std::size_t done = 0;
  while (done < out.size()) {
    const Schedule& run = runs_[segment];
    // The row within this run. For 5 rows from first = 34 with segments starting at months 1 and
    // 37, the first pass takes 2 rows from index 34, the second 3 from index 0.
    const std::int32_t index = first + static_cast<std::int32_t>(done) + 1 - run.FirstMonth();
    const std::size_t count =
        std::min<std::size_t>(out.size() - done, static_cast<std::size_t>(run.RowCount() - index));
    run.FillRows(index, out.subspan(done, count));
    done += count;
    ++segment;
  }
}

double LoanPlan::SegmentDecline(std::size_t index) const {
  if (index >= runs_.size()) throw std::out_of_range("plan segment");
  return inputs_.method == RepaymentMethod::EqualPrincipal ? runs_[index].Decline() : 0;
}

PlanResults LoanPlan::Results() const {
  if (!complete_) throw std::logic_error("plan results before a complete run");
  if (originalOverflow_) throw EOverflow();
  // Each run continues the interest sum of the one before, so the last run alone holds the whole
  // plan's interest.
  const Schedule& last = runs_.back();
  PlanResults r;
  r.lastMonth = rowCount_;
  r.savedMonths = inputs_.months - rowCount_;
  r.interest = last.Interest();
  // Subtracted in extended and rounded once on storing. Without events both figures come from the
  // same run and the result is zero.
  r.savedInterest = StoreDouble(Extended(OriginalRun().Interest()) - r.interest);
  r.total = last.TotalRepaid();
  r.payoffMonth = payoff_;
  return r;
}

LoanFigures LoanPlan::Original() const {
  if (!complete_) throw std::logic_error("loan figures before a complete run");
  if (originalOverflow_) throw EOverflow();
  LoanFigures f;
  f.lastMonth = inputs_.months;
  const Schedule& original = OriginalRun();
  f.payment = original.Payment();
  f.interest = original.Interest();
  f.total = original.TotalRepaid();
  if (inputs_.method == RepaymentMethod::EqualPrincipal) f.decline = original.Decline();
  return f;
}

std::size_t LoanPlan::CheckpointBytes() const {
  // Without events original_ is empty and the single run is counted once, in the loop.
  std::size_t bytes = original_ ? original_->CheckpointBytes() : 0;
  for (const Schedule& run : runs_) bytes += run.CheckpointBytes();
  return bytes;
}

}  // namespace jorvane::numeric
