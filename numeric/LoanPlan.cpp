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

// One Run's state. The months being run are the plan's L so far, then the
// loan's own n; the current segment starts from R and sum, the remaining
// principal and the interest sum as held after the month before its first.
struct LoanPlan::Pass {
  const Schedule::Progress& progress;
  std::int32_t n;
  std::int32_t last;  // L
  PlanSegment current;
  double R;
  double sum = 0;
  std::int64_t reported = 0;

  // Progress over the months run so far (the plan's, then the loan's own),
  // reported as a schedule reports it: every kProgressInterval months, also
  // where segments shorter than that meet. False: stop.
  bool Report(std::int64_t done) {
    if (!progress || done - reported < Schedule::kProgressInterval) return true;
    reported = done;
    return progress(done, std::int64_t{last} + n);
  }
  // A schedule's progress, its months counted after the plan's first `before`.
  Schedule::Progress Within(std::int64_t before) {
    return progress ? Schedule::Progress(
                          [this, before](std::int64_t done, std::int64_t) { return Report(before + done); })
                    : Schedule::Progress();
  }
};

// Event by event: the segment up to it, then the event; the last segment,
// then the results.
Schedule::Outcome LoanPlan::Run(const Schedule::Progress& progress) {
  ClearRun();
  Pass pass{progress,
            inputs_.months,
            inputs_.months,
            {1, 0, inputs_.rate, prepared_.MonthlyRate(), prepared_.FixedAmount(), 0, -1},
            prepared_.StartRemaining()};
  const std::vector<PlanEvent>& events = inputs_.events;
  for (std::size_t i = 0; i < events.size(); ++i) {
    const std::int32_t k = events[i].month;
    // Refused only now that the earlier events have moved L: an event after a
    // pay-off, or at or after L.
    if (payoff_) throw PlanRefused(PlanRefused::Reason::AfterPayOff, given_[i], k, *payoff_);
    if (k >= pass.last) throw PlanRefused(PlanRefused::Reason::NotBeforeLastMonth, given_[i], k, pass.last);
    if (const Schedule::Outcome o = RunSegment(pass, k); o != Schedule::Outcome::Complete) return o;
    TakeEvent(pass, i);
  }
  if (!payoff_) {
    if (const Schedule::Outcome o = RunSegment(pass, pass.last); o != Schedule::Outcome::Complete) return o;
  }
  return FinishResults(pass);
}

// Nothing of an earlier run, nor of a cancelled one, stays.
void LoanPlan::ClearRun() {
  segments_.clear();
  runs_.clear();
  original_.reset();
  payoff_.reset();
  rowCount_ = 0;
  complete_ = false;
  originalOverflow_ = false;
}

// A segment: the current one's months through `to`, at its rate and fixed
// amount, the schedule's loop going on (Schedule::Continue) from R and sum as
// held. Complete: the segment is kept, and R and sum are those after month
// `to`; Overflow: RowCount() counts the months before the failing one, their
// run kept for their rows but no segment; Cancelled: no rows.
Schedule::Outcome LoanPlan::RunSegment(Pass& pass, std::int32_t to) {
  PlanSegment& current = pass.current;
  Schedule::Continuation c;
  c.method = inputs_.method;
  c.monthlyRate = current.monthlyRate;
  c.fixed = current.fixed;
  c.remaining = pass.R;
  c.interest = pass.sum;
  c.firstMonth = current.firstMonth;
  c.months = to - current.firstMonth + 1;
  c.loan = inputs_.loan;
  // The segment's share of the plan's checkpoints; its stride is then at
  // most the one of the loan's whole term.
  c.maxCheckpoints = std::max<std::int64_t>(2, (c.months * checkpoints_ + pass.n - 1) / pass.n);
  Schedule run = Schedule::Continue(c);
  const std::int64_t before = current.firstMonth - 1;
  const Schedule::Outcome outcome =
      pass.Report(before) ? run.Run(pass.Within(before)) : Schedule::Outcome::Cancelled;
  if (outcome == Schedule::Outcome::Cancelled) {
    ClearRun();
    return outcome;
  }
  rowCount_ = current.firstMonth - 1 + run.RowCount();
  if (outcome != Schedule::Outcome::Complete) {
    runs_.push_back(std::move(run));  // the rows before the failing month
    return outcome;
  }
  current.lastMonth = to;
  current.payment = run.Payment();
  pass.R = run.Row(run.RowCount() - 1).remaining;
  pass.sum = run.Interest();
  segments_.push_back(current);
  runs_.push_back(std::move(run));
  return outcome;
}

// The event after month k (sorted index `index`), R and sum those after month
// k, m = L - k months left; the next segment starts with month k + 1.
//   - new rate: r' = MonthlyRateFor(rate), as the panel forms its rate;
//   - prepayment: pay-off, X, m' and the new payment as a single prepayment
//     decides them, "the payment shown now" being the current M or Pp, and q
//     at r' when both come in one month (so 缩短 searches at the new rate); a
//     pay-off ends the plan with month k and leaves nothing for the rate;
//   - new rate alone: equal installments M' = q(m) x R at r', stored; equal
//     principal keeps Pp. L does not move.
void LoanPlan::TakeEvent(Pass& pass, std::size_t index) {
  const PlanEvent& e = inputs_.events[index];
  const std::int32_t k = e.month;
  const std::int32_t m = pass.last - k;
  PlanSegment next = pass.current;
  next.firstMonth = k + 1;
  next.event = static_cast<std::ptrdiff_t>(index);
  if (e.rate) {
    next.annualRate = *e.rate;
    next.monthlyRate = MonthlyRateFor(*e.rate);
  }
  if (e.prepayment) {
    const PrepayDecision d = DecidePrepayment(inputs_.method, pass.R, e.prepayment->amount, m,
                                              pass.current.fixed, next.monthlyRate, e.prepayment->choice);
    if (d.paysOff) {
      payoff_ = k;
      pass.last = k;
      return;
    }
    pass.R = d.remaining;
    next.fixed = d.fixed;
    pass.last = k + d.months;
  } else if (inputs_.method == RepaymentMethod::EqualInstallment) {
    next.fixed = FixedForTerm(inputs_.method, next.monthlyRate, pass.R, m);
  }
  pass.current = next;
}

// The results: the plan's rows end with month L, and the loan without events
// runs for its totals (the interest saved, Original()): the one segment itself
// when there are no events, otherwise a schedule of n months from the panel's
// prepared loan keeping its totals alone. Its overflow is not the plan's: the
// run is Complete, and Results() and Original() throw EOverflow.
Schedule::Outcome LoanPlan::FinishResults(Pass& pass) {
  rowCount_ = pass.last;
  if (!inputs_.events.empty()) {
    Schedule::Continuation c;
    c.method = inputs_.method;
    c.monthlyRate = prepared_.MonthlyRate();
    c.fixed = prepared_.FixedAmount();
    c.remaining = prepared_.StartRemaining();
    c.firstMonth = 1;
    c.months = pass.n;
    c.loan = inputs_.loan;
    c.maxCheckpoints = 2;
    Schedule original = Schedule::Continue(c);
    const Schedule::Outcome o =
        pass.Report(pass.last) ? original.Run(pass.Within(pass.last)) : Schedule::Outcome::Cancelled;
    if (o == Schedule::Outcome::Cancelled) {
      ClearRun();
      return o;
    }
    originalOverflow_ = o == Schedule::Outcome::Overflow;
    original_ = std::move(original);
  }
  complete_ = true;
  return Schedule::Outcome::Complete;
}

// The run of `month`, 1 <= month <= RowCount(): the last one starting at or
// before it (an overflowed run's too, which has no segment).
std::size_t LoanPlan::RunOf(std::int32_t month) const {
  auto it = std::upper_bound(runs_.begin(), runs_.end(), month,
                             [](std::int32_t m, const Schedule& run) { return m < run.FirstMonth(); });
  return static_cast<std::size_t>(it - runs_.begin()) - 1;
}

ScheduleRow LoanPlan::Row(std::int32_t index) const {
  if (index < 0 || index >= rowCount_) throw std::out_of_range("plan row");
  ScheduleRow row;
  FillRows(index, std::span(&row, 1));
  return row;
}

LoanPlan::Block LoanPlan::RowBlock(std::int32_t index) const {
  if (index < 0 || index >= rowCount_) throw std::out_of_range("plan row");
  const Schedule& run = runs_[RunOf(index + 1)];
  const std::int32_t start = run.FirstMonth() - 1;  // the segment's first row
  const std::int32_t stride = run.Stride();
  const std::int32_t first = start + (index - start) / stride * stride;
  return {first, std::min(stride, run.FirstMonth() - 1 + run.RowCount() - first)};
}

void LoanPlan::FillRows(std::int32_t first, std::span<ScheduleRow> out) const {
  const std::int64_t end = std::int64_t{first} + static_cast<std::int64_t>(out.size());
  if (first < 0 || end > rowCount_) throw std::out_of_range("plan rows");
  if (out.empty()) return;
  std::size_t segment = RunOf(first + 1);
  std::size_t done = 0;
  while (done < out.size()) {
    const Schedule& run = runs_[segment];
    const std::int32_t index = first + static_cast<std::int32_t>(done) + 1 - run.FirstMonth();
    const std::size_t count =
        std::min<std::size_t>(out.size() - done, static_cast<std::size_t>(run.RowCount() - index));
    run.FillRows(index, out.subspan(done, count));
    done += count;
    ++segment;
  }
}

double LoanPlan::SegmentDecline(std::size_t index) const {
  if (index >= segments_.size()) throw std::out_of_range("plan segment");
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
