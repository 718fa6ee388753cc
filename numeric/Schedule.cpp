#include "numeric/Schedule.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <stdexcept>

#include "numeric/Extended.h"
#include "numeric/MonthBlocks.h"
#include "numeric/NumberText.h"
#include "numeric/StoredSteps.h"

namespace jorvane::numeric {
namespace {

// Checkpoints are kept every Stride months; the stride grows with the term so
// that at most 2^22 of them (32 MiB) exist, and a row is never more than
// stride - 1 months of replay away.
constexpr std::int64_t kMinStride = 64;
constexpr std::int64_t kMaxCheckpoints = std::int64_t{1} << 22;
// A continuation is held beside the schedule it continues: half as many.
constexpr std::int64_t kMaxContinuationCheckpoints = kMaxCheckpoints / 2;
// The running sum is kept at every kSumEvery-th checkpoint.
constexpr std::int64_t kSumEvery = 8;

std::int32_t StrideFor(std::int64_t months, std::int64_t maxCheckpoints) {
  std::int64_t stride = kMinStride;
  while ((months + stride - 1) / stride > maxCheckpoints) stride *= 2;
  return static_cast<std::int32_t>(stride);
}

Extended Principal(double loan) { return Extended::FromInt(10000) * loan; }

double MonthlyRateOf(double rate) {
  return StoreDouble((Extended(rate) / Extended::FromInt(12)) / Extended::FromInt(100));
}

// (1 + r)^n by binary exponentiation from the lowest bit of n up, every product
// rounded to extended.
Extended Power(Extended base, std::int32_t n) {
  Extended result = Extended::FromInt(1);
  Extended square = base;
  for (auto bits = static_cast<std::uint32_t>(n); bits != 0;) {
    if (bits & 1u) {
      result = result * square;
      if (result.IsInf()) throw EOverflow();
    }
    bits >>= 1;
    if (bits != 0) {
      square = square * square;
      if (square.IsInf()) throw EOverflow();
    }
  }
  return result;
}

// 1 for a finite value, 0 for inf and NaN: an int, so that a month's four
// checks combine without branches.
int Finite(double x) { return std::fabs(x) <= DBL_MAX ? 1 : 0; }

// One month of each method: exactly the operations and order of the
// calculator's loop, each computed in extended from the values as held and
// rounded to double when stored. Returns false when a stored value left the
// double range. Always inlined: a call per month would cost the replays of
// Row and InterestSum a fifth of their time.
struct Month {
  double payment, interest, principal;
};

[[gnu::always_inline]] inline bool EqualInstallmentMonth(double M, double r, double& R, double& sum,
                                                         Month& m) {
  const double I = MulStored(R, r);
  const double Pp = SubStored(M, I);
  R = SubStored(R, Pp);
  sum = AddStored(sum, I);
  m = {M, I, Pp};
  return (Finite(I) & Finite(Pp) & Finite(R) & Finite(sum)) != 0;
}

[[gnu::always_inline]] inline bool EqualPrincipalMonth(double Pp, double r, double& R, double& sum,
                                                       Month& m) {
  const double I = MulStored(R, r);
  const double M = AddStored(Pp, I);
  R = SubStored(R, Pp);
  sum = AddStored(sum, I);
  m = {M, I, Pp};
  return (Finite(I) & Finite(M) & Finite(R) & Finite(sum)) != 0;
}

// `count` months on from R and sum: the quick blocks (numeric/MonthBlocks.h),
// and a month in extended steps wherever a block stops. False when a month's
// values left the double range.
bool AdvanceMonths(bool installment, double fixed, double r, double& R, double& sum, std::int64_t count) {
  MonthState state{R, sum};
  bool ok = true;
  Month m;
  for (std::int64_t done = 0; done < count; ++done) {
    done += installment ? EqualInstallmentMonths(fixed, r, state, count - done)
                        : EqualPrincipalMonths(fixed, r, state, count - done);
    if (done == count) break;
    ok &= installment ? EqualInstallmentMonth(fixed, r, state.remaining, state.sum, m)
                      : EqualPrincipalMonth(fixed, r, state.remaining, state.sum, m);
  }
  R = state.remaining;
  sum = state.sum;
  return ok;
}

// The first month in from..to whose values leave the double range, replayed
// from the running values before `from`.
template <typename Step>
std::int64_t FirstFailingMonth(Step step, double fixed, double r, double R, double sum, std::int64_t from,
                               std::int64_t to) {
  Month m;
  for (std::int64_t i = from; i <= to; ++i) {
    if (!step(fixed, r, R, sum, m)) return i;
  }
  return to + 1;  // not reached: the block did fail
}

}  // namespace

Extended InstallmentFactor(double r, std::int32_t months) {
  const Extended base = Extended::FromInt(1) + r;
  const Extended t = Power(base, months) * r;
  if (t.IsInf()) throw EOverflow();
  const Extended d = Power(base, months) - Extended::FromInt(1);
  if (d.IsZero()) {
    if (!t.IsZero()) throw EZeroDivide();
    throw EInvalidOp();
  }
  const Extended q = t / d;
  if (q.IsInf()) throw EOverflow();
  return q;
}

double MonthlyRateFor(double annualRate) { return MonthlyRateOf(annualRate); }

Schedule Schedule::Prepare(RepaymentMethod method, std::int32_t months, double loan, double rate) {
  if (months < 0) throw std::invalid_argument("negative term");
  Schedule s;
  s.method_ = method;
  s.months_ = months;
  s.loan_ = loan;
  s.r_ = MonthlyRateOf(rate);
  if (method == RepaymentMethod::EqualInstallment) {
    s.fixed_ = StoreDouble(InstallmentFactor(s.r_, months) * Principal(loan));
  } else {
    const Extended principal = Principal(loan);
    if (months == 0) {
      if (!principal.IsZero()) throw EZeroDivide();
      throw EInvalidOp();
    }
    s.fixed_ = StoreDouble(principal / Extended::FromInt(months));
  }
  s.start_ = StoreDouble(Principal(loan));
  s.stride_ = StrideFor(months, kMaxCheckpoints);
  return s;
}

Schedule Schedule::Continue(const Continuation& c) {
  if (c.months < 0 || c.firstMonth < 1 || c.firstMonth - 1 > INT32_MAX - c.months) {
    throw std::invalid_argument("continuation months");
  }
  if (c.maxCheckpoints < 0 || c.maxCheckpoints == 1) throw std::invalid_argument("checkpoint budget");
  Schedule s;
  s.method_ = c.method;
  s.months_ = c.months;
  s.firstMonth_ = c.firstMonth;
  s.loan_ = c.loan;
  s.r_ = c.monthlyRate;
  s.fixed_ = c.fixed;
  s.start_ = c.remaining;
  s.startSum_ = c.interest;
  s.sum_ = c.interest;  // no months: over before it starts
  s.stride_ = StrideFor(c.months, c.maxCheckpoints != 0 ? c.maxCheckpoints : kMaxContinuationCheckpoints);
  return s;
}

Schedule::Outcome Schedule::Run(const Progress& progress) {
  const std::int64_t n = months_;
  const std::int64_t stride = stride_;
  const std::int64_t blocks = (n + stride - 1) / stride;
  checkpoints_.clear();
  checkpoints_.shrink_to_fit();
  checkpoints_.reserve(static_cast<std::size_t>(blocks));
  sums_.clear();
  sums_.shrink_to_fit();
  sums_.reserve(static_cast<std::size_t>((blocks + kSumEvery - 1) / kSumEvery));
  rowCount_ = 0;

  double R = start_, sum = startSum_, first = 0, second = 0;
  const bool installment = method_ == RepaymentMethod::EqualInstallment;
  for (std::int64_t done = 0; done < n;) {
    if (checkpoints_.size() % kSumEvery == 0) sums_.push_back(sum);
    checkpoints_.push_back(R);
    const double blockSum = sum;
    const std::int64_t end = std::min(n, done + stride);
    // Months 1 and 2 in steps: their payments are the totals' first payment and decline.
    bool ok = true;
    std::int64_t month = done + 1;
    for (Month m; month <= std::min<std::int64_t>(end, 2) && ok; ++month) {
      ok = installment ? EqualInstallmentMonth(fixed_, r_, R, sum, m)
                       : EqualPrincipalMonth(fixed_, r_, R, sum, m);
      (month == 1 ? first : second) = m.payment;
    }
    ok = ok && AdvanceMonths(installment, fixed_, r_, R, sum, end - month + 1);
    if (!ok) {
      // The months before the failing one are the rows that stay.
      const std::int64_t failed = installment
                                      ? FirstFailingMonth(EqualInstallmentMonth, fixed_, r_,
                                                          checkpoints_.back(), blockSum, done + 1, end)
                                      : FirstFailingMonth(EqualPrincipalMonth, fixed_, r_,
                                                          checkpoints_.back(), blockSum, done + 1, end);
      rowCount_ = static_cast<std::int32_t>(failed - 1);
      return Outcome::Overflow;
    }
    done = end;
    if (progress && done % kProgressInterval == 0 && done < n && !progress(done, n)) {
      checkpoints_.clear();
      checkpoints_.shrink_to_fit();
      sums_.clear();
      sums_.shrink_to_fit();
      return Outcome::Cancelled;
    }
  }
  sum_ = sum;
  first_ = first;
  second_ = second;
  rowCount_ = months_;
  return Outcome::Complete;
}

ScheduleRow Schedule::Row(std::int32_t index) const {
  if (index < 0 || index >= rowCount_) throw std::out_of_range("schedule row");
  ScheduleRow row;
  FillRows(index, std::span(&row, 1));
  return row;
}

void Schedule::FillRows(std::int32_t first, std::span<ScheduleRow> out) const {
  const std::int64_t end = std::int64_t{first} + static_cast<std::int64_t>(out.size());
  if (first < 0 || end > rowCount_) throw std::out_of_range("schedule rows");
  if (out.empty()) return;
  const std::int64_t block = first / stride_;
  double R = checkpoints_[static_cast<std::size_t>(block)], sum = 0;
  const bool installment = method_ == RepaymentMethod::EqualInstallment;
  // Up to the first row only R matters.
  AdvanceMonths(installment, fixed_, r_, R, sum, first - block * stride_);
  Month m{};
  for (std::int64_t i = first; i < end; ++i) {
    if (installment) {
      EqualInstallmentMonth(fixed_, r_, R, sum, m);
    } else {
      EqualPrincipalMonth(fixed_, r_, R, sum, m);
    }
    out[static_cast<std::size_t>(i - first)] = {firstMonth_ + static_cast<std::int32_t>(i), m.payment,
                                                m.interest, m.principal, R};
  }
}

double Schedule::InterestSum(std::int32_t index) const {
  if (index < 0 || index >= rowCount_) throw std::out_of_range("schedule interest sum");
  const std::int64_t span = stride_ * kSumEvery;
  const std::int64_t kept = index / span;
  double R = checkpoints_[static_cast<std::size_t>(kept * kSumEvery)];
  double sum = sums_[static_cast<std::size_t>(kept)];
  AdvanceMonths(method_ == RepaymentMethod::EqualInstallment, fixed_, r_, R, sum, index - kept * span + 1);
  return sum;
}

double Schedule::Payment() const { return method_ == RepaymentMethod::EqualInstallment ? fixed_ : first_; }

double Schedule::TotalRepaid() const { return StoreDouble(Principal(loan_) + sum_); }

double Schedule::Decline() const { return StoreDouble(Extended(first_) - second_); }

}  // namespace jorvane::numeric
