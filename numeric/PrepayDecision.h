#pragma once
// The decision a prepayment makes, shared by a single prepayment after a
// schedule's month (numeric/Prepayment.h) and by a plan's prepayments among
// rate changes (numeric/LoanPlan.h): pay-off or not, the principal X left,
// and the new term and payment of the choice. Pure C++, no widgets.
//
// With R_k the remaining principal after month k as held, m the months left
// (current last month - k), "the payment shown now" the current months'
// payment (M, equal installments) or principal part (Pp, equal principal),
// and r the monthly rate of the new months:
//
//   P        = PrepaidAmount(A) for A 万元;
//   pay-off  when 10000 x N >= cents of AmountText(R_k) (P = 100 x N);
//   X        = R_k - P stored as a double;
//   减少每月还款  m' = m;
//   缩短还款期限  m' = the smallest of 1..m whose new payment shows no more
//               than the payment shown now; m when none does;
//   new payment FixedForTerm(method, r, X, m'):
//               q(m') x X at r (equal installments), X / m' (equal principal).
//
//   EqualInstallment, R_4 = 67208.50..., 3 万元, m = 8, M = 8556.17..., r of
//   4.9 %, 缩短: X = 37208.50..., m' = 5, M' shows 7533.11.

#include <cstdint>

#include "numeric/Extended.h"
#include "numeric/Schedule.h"

namespace jorvane::numeric {

enum class PrepayChoice {
  ShortenTerm,   // 缩短还款期限: the payment kept, fewer months
  LowerPayment,  // 减少每月还款: the last month kept, a lower payment
};

// P = 100 x N yuan, N the whole number nearest to 100 x A (half up), for an
// amount A in 万元: exact in extended for every double A (10^4 x A when
// 100 x A is whole, else 100 x N below 2^64). Throws std::invalid_argument for
// a negative A, an infinity or a NaN.
//   3 -> 30000;  0.125 -> 1300;  1E300 -> 1E304 exactly.
Extended PrepaidAmount(double amount);

// The payment (equal installments: q(months) x remaining at `monthlyRate`)
// or principal part (equal principal: remaining / months) of a term of
// `months`, stored as a double. Throws what InstallmentFactor throws, and
// EOverflow for a value beyond the double range.
//   EqualPrincipal, any r, 37208.50, 5 -> 7441.70
double FixedForTerm(RepaymentMethod method, double monthlyRate, double remaining, std::int32_t months);

struct PrepayDecision {
  bool paysOff = false;
  double remaining = 0;     // X; 0 when paid off
  std::int32_t months = 0;  // m'; 0 when paid off
  double fixed = 0;         // M' or Pp'; 0 when paid off
};

// Decides the prepayment of `amount` 万元 after a month whose remaining
// principal is `remainingBefore`, with `monthsLeft` >= 1 months to go.
// Throws std::invalid_argument for a negative or non-finite amount, and the
// MathError of the new payment (EOverflow, or InstallmentFactor's).
PrepayDecision DecidePrepayment(RepaymentMethod method, double remainingBefore, double amount,
                                std::int32_t monthsLeft, double paymentNow, double monthlyRate,
                                PrepayChoice choice);

}  // namespace jorvane::numeric
