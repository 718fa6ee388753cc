#pragma once
// A loan as it lives: the panel's loan (method, term n, loan in 万元, annual
// rate) and events, each after a month k: a prepayment of A 万元 (缩短还款期限
// or 减少每月还款), a new annual rate from month k+1, or both. Pure C++, no
// widgets; every step in extended from the values as held, stored as doubles,
// exactly as the schedule computes.
//
// The rules, with L the plan's last month at that point (n at first) and m =
// L - k the months left:
//
//   - months before the first event are the schedule's own rows; after each
//     event the schedule's loop goes on (Schedule::Continue) from R_k and
//     sum_k, the remaining principal and interest sum after month k as held;
//   - prepayment: pay-off, X, m' and the new payment as a single prepayment
//     decides them (numeric/PrepayDecision.h), "the payment shown now" being
//     the current months' payment M (equal installments) or principal part
//     Pp (equal principal); a pay-off ends the plan with month k;
//   - new rate: r' = MonthlyRateFor(rate), as the panel forms its rate. Equal
//     installments: M' = q(m) x R_k at r', stored. Equal principal: Pp is
//     kept, only the interest follows r'. L does not move;
//   - both in one month: the prepayment first, with q at r' (so 缩短 searches
//     at the new rate); a pay-off leaves nothing for the rate to apply to;
//   - refused (PlanRefused): an event after month 0 or at or after L, after a
//     pay-off, a second event in one month, an event with nothing in it, a
//     negative or non-finite amount or rate, more than 1000 events.
//
// Results: the last month L, months saved n - L, the interest (the continued
// sum), the interest saved (the interest without events - the plan's, stored:
// negative when a higher rate costs more), the total repaid (the principal
// formed afresh + the interest), the pay-off month if any, and the segments
// (the months between events, each with its rate and payment).
//
// Memory: rows are never all kept. The segments share one budget of 2^22
// checkpoints (the schedule's own) in proportion to their months, so a plan of
// 2147483647 months keeps about 36 MiB whatever its events (each adds at most
// 16 bytes); any row replays at most 512 months, as the schedule's do.
//
// How a caller uses it (the panel's inputs read as the panel reads them):
//
//   LoanPlan plan({EqualInstallment, 240, 50, 3.25,
//                  {{36, PlanPrepayment{10, PrepayChoice::ShortenTerm}, {}},
//                   {60, {}, 3.1}}});                // may throw PlanRefused
//   switch (plan.Run(progress)) { ... }              // Complete, or as a schedule's
//   plan.Row(i), plan.FillRows(first, rows);         // months 1..plan.RowCount()
//   plan.Results(), plan.Original(), plan.Segments();
//
// Worked example, 10 万元 over 12 months at 4.9 %, equal installments (M
// 8556.17, interest 2673.99), 1 万元 after month 2 (缩短) and 1 万元 after
// month 6 (减少): R_2 shows 83671.06, X = 73671.06 and the fewest months whose
// payment shows no more than 8556.17 are 9 (8353.71; 8 would pay more), so
// months 3..6 pay 8353.71; R_6 shows 41261.70, and months 7..11 pay 6329.14.
// Last month 11, 1 month saved, interest 2172.85, 501.14 saved, total
// 102172.85 (every cell in tests/numeric/test_loan_plan.cpp, from an
// exact-fraction reference).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "numeric/PrepayDecision.h"
#include "numeric/Schedule.h"

namespace jorvane::numeric {

struct PlanPrepayment {
  double amount = 0;  // A, 万元, as the loan field reads it
  PrepayChoice choice = PrepayChoice::ShortenTerm;
};

// After month `month`: a prepayment, a new annual rate (%) from the next
// month, or both.
struct PlanEvent {
  std::int32_t month = 0;
  std::optional<PlanPrepayment> prepayment;
  std::optional<double> rate;
};

// The panel's inputs and the events (in any order).
struct LoanInputs {
  RepaymentMethod method = RepaymentMethod::EqualInstallment;
  std::int32_t months = 0;
  double loan = 0;  // 万元
  double rate = 0;  // annual, %
  std::vector<PlanEvent> events;
};

// The months between two events (or the ends), as the loop runs them.
struct PlanSegment {
  std::int32_t firstMonth = 0;
  std::int32_t lastMonth = 0;
  double annualRate = 0;      // % (the loan's, or the last new rate's)
  double monthlyRate = 0;     // r, formed from it
  double fixed = 0;           // M (equal installments) or Pp (equal principal)
  double payment = 0;         // the first month's payment: M, or Pp + its interest
  std::ptrdiff_t event = -1;  // the event it follows (index into Events()), -1 for the first
};

// What the plan comes to, after a Complete run.
struct PlanResults {
  std::int32_t lastMonth = 0;
  std::int32_t savedMonths = 0;  // n - lastMonth
  double interest = 0;
  double savedInterest = 0;  // the loan's interest without events - interest
  double total = 0;          // principal + interest
  std::optional<std::int32_t> payoffMonth;
};

// The loan without events, as the panel shows it.
struct LoanFigures {
  std::int32_t lastMonth = 0;  // n
  double payment = 0;          // M, or the first month's payment (equal principal)
  double interest = 0;
  double total = 0;
  double decline = 0;  // equal principal: first - second payment; else 0
};

// An event the plan cannot take. Not an arithmetic error (those are the
// MathErrors, numeric/MathErrors.h): the input is what is wrong.
class PlanRefused : public std::invalid_argument {
 public:
  enum class Reason {
    MonthBeforeFirst,    // after month 0 or below
    NotBeforeLastMonth,  // at or after the plan's last month at that point
    AfterPayOff,         // after an earlier event paid the loan off
    SameMonth,           // a second event after the same month
    Empty,               // neither a prepayment nor a rate
    BadAmount,           // a negative, infinite or NaN amount
    BadRate,             // a negative, infinite or NaN rate
    TooManyEvents,       // more than LoanPlan::kMaxEvents
  };
  // `event` is the event's index in the list as given, `month` its k, `limit`
  // the last month (NotBeforeLastMonth) or the pay-off month (AfterPayOff).
  PlanRefused(Reason reason, std::size_t event, std::int32_t month, std::int32_t limit = 0);

  Reason Why() const { return reason_; }
  std::size_t Event() const { return event_; }
  std::int32_t Month() const { return month_; }
  std::int32_t Limit() const { return limit_; }

 protected:
  // The same refusal with another message (a part of a combined loan's).
  PlanRefused(const PlanRefused& refused, const std::string& message)
      : std::invalid_argument(message),
        reason_(refused.reason_),
        event_(refused.event_),
        month_(refused.month_),
        limit_(refused.limit_) {}

 private:
  Reason reason_;
  std::size_t event_;
  std::int32_t month_;
  std::int32_t limit_;
};

class LoanPlan {
 public:
  static constexpr std::size_t kMaxEvents = 1000;
  static constexpr std::int64_t kCheckpoints = std::int64_t{1} << 22;

  // Checks the events by themselves (PlanRefused) and prepares the loan as the
  // panel does (Schedule::Prepare's MathErrors: a term of 0, a rate of 0 with
  // equal installments, ...). Nothing runs yet. `checkpoints` is the budget of
  // the plan's rows (a combined loan gives each part half).
  explicit LoanPlan(LoanInputs inputs, std::int64_t checkpoints = kCheckpoints);

  // Runs the months event by event, then the loan without events for its
  // totals. Complete; Cancelled (the progress callback said stop, as a
  // schedule's; no rows); Overflow (a month's value left the double range:
  // RowCount() months before it, their rows readable; no segments). Throws
  // PlanRefused for an event at or after the last month that earlier events
  // left, or after a pay-off, and the MathError of an event's arithmetic (a
  // new rate of 0 with equal installments: EInvalidOp; a new payment beyond
  // the double range: EOverflow); RowCount() then counts the months before
  // that event.
  Schedule::Outcome Run(const Schedule::Progress& progress = {});

  const LoanInputs& Inputs() const { return inputs_; }
  RepaymentMethod Method() const { return inputs_.method; }
  // The events sorted by month.
  std::span<const PlanEvent> Events() const { return inputs_.events; }

  // Whether the last Run was Complete.
  bool Completed() const { return complete_; }
  // Months 1..RowCount() (the last month after Complete).
  std::int32_t RowCount() const { return rowCount_; }
  // Row of month index + 1 (its real month number), 0 <= index < RowCount().
  ScheduleRow Row(std::int32_t index) const;
  // Rows first .. first + out.size() - 1, in forward passes segment by segment.
  void FillRows(std::int32_t first, std::span<ScheduleRow> out) const;
  // The first row of row index's checkpoint block and the block's length:
  // Row(index) replays index - first + 1 months (at most 512), a sampler
  // that wants neighbours of one block takes them with one FillRows.
  struct Block {
    std::int32_t first = 0;
    std::int32_t length = 0;
  };
  Block RowBlock(std::int32_t index) const;

  // After Complete.
  std::span<const PlanSegment> Segments() const { return segments_; }
  // Equal principal: the decline of segment `index`'s payment, its first
  // month's less its second's, stored as the panel's 每月递减 is (its first
  // payment itself when it has one month); 0 for equal installments. Throws
  // EOverflow as Schedule::Decline, std::out_of_range for no such segment.
  //   the worked example's loan with equal principal, 2 万元 after month 3
  //   (减少) and 1.5 万元 after month 7 (缩短): 34.03, 24.95, 21.17
  double SegmentDecline(std::size_t index) const;
  // Throws std::logic_error before a Complete run, EOverflow when a figure
  // leaves the double range (or the loan without events overflowed).
  PlanResults Results() const;
  LoanFigures Original() const;

  std::size_t CheckpointBytes() const;

 private:
  struct Pass;  // one Run's months, segment and progress (LoanPlan.cpp)

  // Run's steps, one at a time (their rules beside them in LoanPlan.cpp).
  void ClearRun();
  Schedule::Outcome RunSegment(Pass& pass, std::int32_t to);
  void TakeEvent(Pass& pass, std::size_t index);
  Schedule::Outcome FinishResults(Pass& pass);
  std::size_t RunOf(std::int32_t month) const;

  const Schedule& OriginalRun() const { return original_ ? *original_ : runs_.front(); }

  LoanInputs inputs_;
  std::int64_t checkpoints_;
  Schedule prepared_;  // the panel's schedule, not run: r, M or Pp, R before month 1
  std::vector<PlanSegment> segments_;
  std::vector<Schedule> runs_;        // one a segment, run (and an overflowed one's)
  std::vector<std::size_t> given_;    // each sorted event's index in the list as given
  std::optional<Schedule> original_;  // the loan without events, run for its totals (none: runs_[0])
  std::optional<std::int32_t> payoff_;
  std::int32_t rowCount_ = 0;
  bool complete_ = false;
  bool originalOverflow_ = false;
};

}  // namespace jorvane::numeric
