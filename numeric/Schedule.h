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

#include <cstdint>
#include <functional>
#include <vector>

#include "numeric/MathErrors.h"

namespace jorvane::numeric {

enum class RepaymentMethod { EqualInstallment, EqualPrincipal };

struct ScheduleRow {
  std::int32_t month = 0;  // 1..n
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

  // Called every ProgressInterval months with months done and the term;
  // returning false cancels the pass.
  using Progress = std::function<bool(std::int64_t done, std::int64_t total)>;
  static constexpr std::int64_t ProgressInterval = std::int64_t{1} << 22;

  enum class Outcome {
    Complete,   // all months computed, totals valid
    Cancelled,  // the progress callback said stop; no rows
    Overflow,   // a month's value left the double range; RowCount() rows before it
  };
  Outcome Run(const Progress& progress = {});

  RepaymentMethod Method() const { return method_; }
  std::int32_t Months() const { return months_; }
  // Rows that may be shown: n after Complete, the months before the failing
  // one after Overflow, 0 before Run or after Cancelled.
  std::int32_t RowCount() const { return rowCount_; }
  // Row of month index + 1, 0 <= index < RowCount().
  ScheduleRow Row(std::int32_t index) const;

  // Totals, valid after Complete.
  double Payment() const;      // M, or the first month's payment (equal principal)
  double Interest() const { return sum_; }
  double TotalRepaid() const;  // principal + interest, stored as double; may throw EOverflow
  double Decline() const;      // first - second (equal principal); may throw EOverflow

  std::int32_t Stride() const { return stride_; }
  std::size_t CheckpointBytes() const { return checkpoints_.capacity() * sizeof(double); }

 private:
  Schedule() = default;

  RepaymentMethod method_ = RepaymentMethod::EqualInstallment;
  std::int32_t months_ = 0;
  double loan_ = 0;   // 万元, as read
  double r_ = 0;      // monthly rate
  double fixed_ = 0;  // M (equal installments) or Pp (equal principal)
  double start_ = 0;  // R before month 1
  double sum_ = 0;
  double first_ = 0, second_ = 0;
  std::int32_t rowCount_ = 0;
  std::int32_t stride_ = 1;
  std::vector<double> checkpoints_;  // R before month k * stride_ + 1
};

}  // namespace jorvane::numeric
