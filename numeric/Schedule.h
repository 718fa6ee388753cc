#pragma once
// The month-by-month repayment schedule of one loan, for both repayment
// methods. Pure C++, no widgets.
//
// Every step computes in extended precision (numeric/Extended.h) from the
// values as held and rounds to double when it stores, exactly as the
// sequential loop of the calculator does; plain double arithmetic gives other
// cents.
//
// Terms go up to 2147483647 months, so rows are never all kept: Run() makes
// one pass over the months for the totals and keeps the remaining principal
// every `Stride()` months; Row(i) replays from the nearest checkpoint with the
// same operations, so it is bit for bit the row of the sequential loop.
// Memory: at most 2^22 checkpoints of 8 bytes (32 MiB) for the longest term.
//
// The running interest sum is kept too, at every 8th checkpoint, for
// InterestSum(i) (a prepayment continues from it): 4 MiB more for the
// longest term, 36 MiB in all. A continuation (Continue) lives beside the
// schedule it continues, so it keeps at most 2^21 checkpoints (18 MiB with its
// sums): a schedule of 2147483647 months and the longest continuation of it
// stay within 54 MiB together.

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "numeric/Extended.h"
#include "numeric/MathErrors.h"

namespace jorvane::numeric {

enum class RepaymentMethod { EqualInstallment, EqualPrincipal };

// q = t / d of equal installments for `months` months at the monthly rate r,
// formed as Prepare forms it: t = (1 + r)^n * r, d = (1 + r)^n - 1, the power
// by binary exponentiation, every step in extended. The payment is
// q * principal stored as a double. Throws EOverflow (the power beyond the
// extended range), EZeroDivide (d is 0, t is not: a term of 0) or EInvalidOp
// (both 0: a rate of 0).
Extended InstallmentFactor(double monthlyRate, std::int32_t months);

// The monthly rate r of an annual rate in percent, formed as the panel forms
// it: rate / 12 / 100 in extended, stored as a double (MonthlyRate() of a
// schedule prepared with that rate).
//   4.9 -> 0.0040833333333333338
double MonthlyRateFor(double annualRate);

struct ScheduleRow {
  std::int32_t month = 0;  // 1..n (FirstMonth().. for a continuation)
  double payment = 0;      // M
  double interest = 0;     // I
  double principal = 0;    // Pp
  double remaining = 0;    // R after the month
};

class Schedule {
 public:
  // Computes everything that can fail before the table is touched: the monthly
  // rate, the power and payment (equal installments) or the principal part
  // (equal principal), and the starting principal. Throws EZeroDivide,
  // EInvalidOp or EOverflow; nothing is kept then.
  //   EqualInstallment, 6, 10, 2.75 -> payment 16800.60 (as amount text)
  //   EqualInstallment, any n, rate 0 -> EInvalidOp; n 0, rate > 0 -> EZeroDivide
  static Schedule Prepare(RepaymentMethod method, std::int32_t months, double loan, double rate);

  // The months after a change to a running loan (a prepayment): the same
  // monthly loop, from `remaining` with the payment (equal installments) or
  // principal part (equal principal) `fixed`, the interest sum going on from
  // `interest`, the months numbered from `firstMonth`. Run, Row and the totals
  // work as for any schedule: Row(0).month is firstMonth, Interest() is the
  // continued sum, TotalRepaid() adds it to the principal of `loan` (the
  // whole loan, formed afresh), Payment() and Decline() are those of the new
  // months. No months (`months` 0) is a schedule already over: Run completes
  // at once with Interest() = `interest`. Throws std::invalid_argument for a
  // negative count, a first month below 1 or months past 2147483647, and
  // for a checkpoint budget of 1 or below 0.
  //   10 万元, 12 months, 4.9 %, equal installments, 3 万元 paid after month
  //   4: Continue({EqualInstallment, r, M' (4736.93...), X (37208.50...),
  //   sum_4 (1433.17...), 5, 8, 10}) gives the rows of months 5..12
  //   (numeric/Prepayment.h forms these values).
  struct Continuation {
    RepaymentMethod method = RepaymentMethod::EqualInstallment;
    double monthlyRate = 0;  // r, as MonthlyRate() of the schedule continued
    double fixed = 0;        // M or Pp of the new months
    double remaining = 0;    // R before the first new month
    double interest = 0;     // sum before the first new month
    std::int32_t firstMonth = 1;
    std::int32_t months = 0;
    double loan = 0;  // 万元, the whole loan's
    // At most this many checkpoints (0: the default of a continuation, 2^21);
    // the stride grows until they fit. A plan shares one budget among its
    // months this way (numeric/LoanPlan.h); 2 keeps the totals alone.
    std::int64_t maxCheckpoints = 0;
  };
  static Schedule Continue(const Continuation& c);

  // Called every kProgressInterval months with months done and the term;
  // returning false cancels the pass.
  using Progress = std::function<bool(std::int64_t done, std::int64_t total)>;
  static constexpr std::int64_t kProgressInterval = std::int64_t{1} << 22;

  enum class Outcome {
    Complete,   // all months computed, totals valid
    Cancelled,  // the progress callback said stop; no rows
    Overflow,   // a month's value left the double range; RowCount() rows before it
  };
  Outcome Run(const Progress& progress = {});

  RepaymentMethod Method() const { return method_; }
  std::int32_t Months() const { return months_; }
  // Month number of Row(0): 1, or where a continuation starts. The last month
  // is FirstMonth() + Months() - 1.
  std::int32_t FirstMonth() const { return firstMonth_; }
  double Loan() const { return loan_; }          // 万元, as read
  double MonthlyRate() const { return r_; }      // r
  double FixedAmount() const { return fixed_; }  // M (equal installments) or Pp (equal principal)
  // R before the first month: the loan in yuan as stored (10^4 x loan), or a
  // continuation's `remaining`.
  double StartRemaining() const { return start_; }
  // Rows that may be shown: n after Complete, the months before the failing
  // one after Overflow, 0 before Run or after Cancelled.
  std::int32_t RowCount() const { return rowCount_; }
  // Row of month FirstMonth() + index, 0 <= index < RowCount().
  ScheduleRow Row(std::int32_t index) const;
  // The rows first .. first + out.size() - 1 (all below RowCount()), each
  // what Row gives, in one forward pass from the checkpoint before `first`:
  // one month of work a row, for exports that walk the schedule in order.
  void FillRows(std::int32_t first, std::span<ScheduleRow> out) const;
  // The running interest sum after the month of Row(index) (the value `sum`
  // holds there), replayed from the nearest kept sum: at most 8 * Stride()
  // months of replay. 0 <= index < RowCount().
  double InterestSum(std::int32_t index) const;

  // Totals, valid after Complete.
  double Payment() const;  // M, or the first month's payment (equal principal)
  double Interest() const { return sum_; }
  double TotalRepaid() const;  // principal + interest, stored as double; may throw EOverflow
  double Decline() const;      // first - second (equal principal); may throw EOverflow

  std::int32_t Stride() const { return stride_; }
  // Memory held for Row and InterestSum (remaining principals and sums).
  std::size_t CheckpointBytes() const {
    return (checkpoints_.capacity() + sums_.capacity()) * sizeof(double);
  }

 private:
  Schedule() = default;

  RepaymentMethod method_ = RepaymentMethod::EqualInstallment;
  std::int32_t months_ = 0;
  double loan_ = 0;      // 万元, as read
  double r_ = 0;         // monthly rate
  double fixed_ = 0;     // M (equal installments) or Pp (equal principal)
  double start_ = 0;     // R before month 1
  double startSum_ = 0;  // sum before month 1 (a continuation's)
  std::int32_t firstMonth_ = 1;
  double sum_ = 0;
  double first_ = 0, second_ = 0;
  std::int32_t rowCount_ = 0;
  std::int32_t stride_ = 1;
  std::vector<double> checkpoints_;  // R before month k * stride_ + 1
  std::vector<double> sums_;         // sum before month k * 8 * stride_ + 1
};

}  // namespace jorvane::numeric
