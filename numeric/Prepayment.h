#pragma once
// Prepayment (提前还款) after any month of a schedule: a sum paid back at
// once after month k, then either the same payment for fewer months
// (缩短还款期限) or a lower payment up to the same last month (减少每月还款).
// Pure C++, no widgets; the dialog reads the amount, calls, and shows.
//
// Every step computes in extended from the values as held and stores a
// double, exactly as the schedule does; the new months are a continuation
// of the schedule (Schedule::Continue), so they run, replay and total with
// the schedule's own loop, and the decision is the one a plan's prepayments
// make too (numeric/PrepayDecision.h). With the schedule's method, last month n, loan
// and monthly rate r:
//
//   R_k, sum_k  the remaining principal after month k (the row's value) and
//               the running interest sum there;
//   A, P        the amount read in 万元 (two decimals, as the loan field is
//               read) and the amount paid, P = 100 x N yuan with N the whole
//               number nearest to 100 x A (half up), exact (PrepaidAmount);
//   pay-off     when P covers R_k as its row shows it, in whole cents of the
//               amount texts: 10000 x N >= cents of AmountText(R_k). Nothing
//               remains and there are no new months;
//   otherwise   X = R_k - P stored as a double, m = n - k months left, and
//     减少每月还款  m' = m; M' = q(m) x X (equal installments), or
//                 Pp' = X / m (equal principal);
//     缩短还款期限  m' = the smallest of 1..m whose M' = q(m') x X shows no
//                 more than the schedule's payment M shows (equal
//                 installments), or whose Pp' = X / m' shows no more than the
//                 schedule's principal part Pp shows (equal principal); m
//                 when none does (a payment beyond the double range does
//                 not). The payment falls as m' grows: a binary search, at
//                 most 32 probes;
//   new months  k+1 .. k+m': the method's loop from R = X with M' (or Pp'),
//               the interest sum going on from sum_k.
//
// q(m) = t / d is formed for m months exactly as the schedule forms it
// (InstallmentFactor). Amounts are compared as their texts show them, never
// as doubles, so a hair of binary rounding neither turns a pay-off into
// months of 0.00 rows nor adds a month to a term.
//
// How the dialog uses it (`schedule` is the panel's, run to completion):
//
//   const FieldRead<double> a = ReadFloatField(TxtAmount text, -1, sep);
//   // not valid, or a.value == 0: the field's error; nothing is computed
//   const Prepayment plan = Prepayment::Plan(*schedule, k, a.value, choice);
//   auto months = std::make_shared<Schedule>(plan.NewSchedule());
//   switch (months->Run(progress)) {   // the progress dialog and cancel
//     case Schedule::Outcome::Cancelled: return;
//     case Schedule::Outcome::Overflow: throw EOverflow();  // as the panel
//     case Schedule::Outcome::Complete: break;
//   }
//   const PrepaymentResults r = plan.Results(*months);  // may throw EOverflow
//   LVPrepay: months->Row(i), i < months->RowCount(); Row(i).month is the
//     real month number k+1+i already (a model's month offset stays 0);
//   plan.PaysOff(): LblPayoff "剩余本金 " + AmountText(plan.RemainingBefore())
//     + " 元，一次还清", no payment fields, the table empty;
//   else TxtNewPayment = r.payment, TxtNewDecline = r.decline (equal
//     principal); always TxtNewEnd = r.newEnd, TxtSavedMonths =
//     r.savedMonths, TxtNewInterest = r.interest, TxtSavedInterest =
//     r.savedInterest, TxtNewTotal = r.total (amount texts but the two
//     month numbers).
//
// Worked example: loan 10 (万元), 12 months, 4.9 %, equal installments
// (M shows 8556.17, interest 2673.99), 3 万元 paid after month 4 (R_4 shows
// 67208.50, sum_4 1433.17), X = 37208.50:
//   缩短还款期限  q(4) x X shows 9397.28 > 8556.17, q(5) x X 7533.11: m' = 5,
//               months 5..9 of 7533.11; newEnd 9, savedMonths 3, interest
//               1890.21, savedInterest 783.78, total 101890.21;
//   减少每月还款  m' = 8, months 5..12 of 4736.93; newEnd 12, savedMonths 0,
//               interest 2120.12, savedInterest 553.87, total 102120.12.
// The same loan with equal principal (Pp shows 8333.33, R_4 66666.67):
//   缩短还款期限  X / 4 shows 9166.67, X / 5 7333.33: m' = 5, months 5..9,
//               payment 7483.06 (the first), decline 29.94, interest 1878.33,
//               savedInterest 775.83, total 101878.33;
//   减少每月还款  Pp' = X / 8 shows 4583.33: months 5..12, payment 4733.06,
//               decline 18.72, interest 2102.92, savedInterest 551.25.
// 7 万元 after month 4 of the equal installments covers R_4: PaysOff(),
// LblPayoff "剩余本金 67208.50 元，一次还清", newEnd 4, savedMonths 8,
// interest 1433.17, savedInterest 1240.83, total 101433.17.

#include <cstdint>

#include "numeric/Extended.h"
#include "numeric/PrepayDecision.h"
#include "numeric/Schedule.h"

namespace jorvane::numeric {

// What the result fields show, after a pay-off or a completed run of the new
// months.
struct PrepaymentResults {
  std::int32_t newEnd = 0;       // k + m' (k when paid off)
  std::int32_t savedMonths = 0;  // n - newEnd
  double payment = 0;            // M', or the first new month's payment (equal principal); 0 when paid off
  double decline = 0;            // equal principal: first - second new payment, with one new
                                 // month the first itself (as the panel does); else 0
  double interest = 0;           // the whole loan's interest: the continued sum (sum_k when paid off)
  double savedInterest = 0;      // the schedule's interest - interest, stored as a double
  double total = 0;              // principal (formed afresh) + interest, stored as a double
};

class Prepayment {
 public:
  // Decides pay-off, m' and M' (or Pp') for paying `amount` 万元 after month
  // `month` of `schedule`: O(log m) probes, replaying at most a few thousand
  // months for R_k and sum_k. `schedule` must have run to completion and
  // `month` must be one of its months but the last (a term of 0 or 1
  // months cannot be prepaid). Throws std::logic_error (not completed),
  // std::out_of_range (the month), std::invalid_argument (a negative or
  // non-finite amount), EOverflow (a value beyond the double range, with the
  // schedule's message). The plan keeps no reference to `schedule`.
  static Prepayment Plan(const Schedule& schedule, std::int32_t month, double amount, PrepayChoice choice);

  bool PaysOff() const { return paysOff_; }
  RepaymentMethod Method() const { return method_; }
  PrepayChoice Choice() const { return choice_; }
  std::int32_t Month() const { return month_; }                // k
  std::int32_t LastMonth() const { return lastMonth_; }        // n
  double RemainingBefore() const { return remainingBefore_; }  // R_k
  double InterestBefore() const { return interestBefore_; }    // sum_k
  double Remaining() const { return remaining_; }              // X; 0 when paid off
  std::int32_t NewMonths() const { return newMonths_; }        // m'; 0 when paid off
  double NewFixed() const { return newFixed_; }                // M' or Pp'; 0 when paid off

  // The new months k+1 .. k+m' as a schedule of their own, not yet run (no
  // months when paid off: it completes at once). Cheap; Run it with the
  // progress and cancel of any schedule.
  Schedule NewSchedule() const;

  // The result fields, from NewSchedule() after a Complete run. Throws
  // std::logic_error for another schedule or one not completed, EOverflow when
  // the saved interest, the total or the decline leave the double range.
  PrepaymentResults Results(const Schedule& newSchedule) const;

 private:
  Prepayment() = default;

  RepaymentMethod method_ = RepaymentMethod::EqualInstallment;
  PrepayChoice choice_ = PrepayChoice::ShortenTerm;
  std::int32_t month_ = 0;
  std::int32_t lastMonth_ = 0;
  double loan_ = 0;
  double monthlyRate_ = 0;
  double scheduleInterest_ = 0;
  double remainingBefore_ = 0;
  double interestBefore_ = 0;
  bool paysOff_ = false;
  double remaining_ = 0;
  std::int32_t newMonths_ = 0;
  double newFixed_ = 0;
};

}  // namespace jorvane::numeric
