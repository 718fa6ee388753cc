/*
 * Turns a completed schedule and a prepayment into a plan, then into the months that follow and
 * their totals. Plan copies what it needs from the schedule, so the later steps read only the
 * plan's fields. NewSchedule's result has to be run before Results accepts it; a pay-off has zero
 * months and needs no run.
 */
#include "numeric/Prepayment.h"

#include <stdexcept>

#include "numeric/NumberText.h"
#include "numeric/PrepayDecision.h"

namespace jorvane::numeric {
Prepayment Prepayment::Plan(const Schedule& schedule, std::int32_t month, double amount,
                            PrepayChoice choice) {
  if (schedule.Months() == 0 || schedule.RowCount() != schedule.Months()) {
    throw std::logic_error("prepayment on a schedule that has not completed");
  }
  // Subtracting 1 before adding keeps the sum within int32 for a continuation that ends at
  // INT32_MAX.
  const std::int32_t first = schedule.FirstMonth();
  const std::int32_t last = first + (schedule.Months() - 1);
  if (month < first || month >= last) throw std::out_of_range("prepayment month");
  if (!(amount >= 0) || !Extended(amount).IsFinite()) throw std::invalid_argument("prepayment amount");

  Prepayment p;
  p.method_ = schedule.Method();
  p.choice_ = choice;
  p.month_ = month;
  p.lastMonth_ = last;
  p.loan_ = schedule.Loan();
  p.monthlyRate_ = schedule.MonthlyRate();
  p.scheduleInterest_ = schedule.Interest();
  // Row indexes count from 0, so month 4 of a schedule starting at month 1 is index 3; InterestSum
  // includes that month's own interest.
  p.remainingBefore_ = schedule.Row(month - first).remaining;
  p.interestBefore_ = schedule.InterestSum(month - first);

  const PrepayDecision d = DecidePrepayment(p.method_, p.remainingBefore_, amount, last - month,
                                            schedule.FixedAmount(), p.monthlyRate_, choice);
  p.paysOff_ = d.paysOff;
  p.remaining_ = d.remaining;
  p.newMonths_ = d.months;
  p.newFixed_ = d.fixed;
  return p;
}

Schedule Prepayment::NewSchedule() const {
  Schedule::Continuation c;
  c.method = method_;
  c.monthlyRate = monthlyRate_;
  c.fixed = newFixed_;
  c.remaining = remaining_;
  c.interest = interestBefore_;
  // newMonths_ is at most lastMonth_ - month_, so the continuation cannot run past the old last
  // month.
  c.firstMonth = month_ + 1;
  c.months = newMonths_;
  c.loan = loan_;
  return Schedule::Continue(c);
}

PrepaymentResults Prepayment::Results(const Schedule& newSchedule) const {
  // A cancelled or overflowed run leaves fewer rows than months and is refused here.
  if (newSchedule.FirstMonth() != month_ + 1 || newSchedule.Months() != newMonths_ ||
      newSchedule.RowCount() != newMonths_) {
    throw std::logic_error("prepayment results need its new months, run to completion");
  }
  PrepaymentResults r;
  r.newEnd = month_ + newMonths_;
  r.savedMonths = lastMonth_ - r.newEnd;
  r.interest = newSchedule.Interest();
  r.savedInterest = StoreDouble(Extended(scheduleInterest_) - r.interest);
  r.total = newSchedule.TotalRepaid();
  if (!paysOff_) {
    r.payment = newSchedule.Payment();
    if (method_ == RepaymentMethod::EqualPrincipal) r.decline = newSchedule.Decline();
  }
  return r;
}

}  // namespace jorvane::numeric
