#pragma once
// The 等额本息 installment of a balance over m periods at an annual rate, in
// whole cents, rounded half up from the exact value:
//
//   M = round(B × q(1+q)^m / ((1+q)^m − 1)),  q = r / 1200,
//   M = round(B / m) when r = 0.
//
// With r held as a count t of 1/10000 % (Rate), q = t / 12,000,000 exactly, so
// M is a quotient of integers, and it is that quotient's cents whatever m
// and on every processor: 128-bit bounds on (1+q)^-m, rounded outwards,
// decide every value but those on or next to a half cent (about 90 ns),
// and the quotient of big integers decides those (8 us at 360 months, a
// tenth of a second at 120,000).
// Example: 1,000,000.00 over 360 months at 4.90 % is 5,307.27 (the exact
// value is 530726.72... cents).
//
// Raises numeric::EInvalidOp for a negative balance or rate or m < 1, and
// numeric::EOverflow when M does not fit in Cents.

#include <cstdint>
#include <optional>

#include "ledger/Money.h"
#include "numeric/UInt128.h"

namespace jorvane::ledger {

Cents Installment(Cents balance, Rate rate, std::int32_t periods);

// The fewest periods m, 1 <= m <= maxPeriods, whose installment at the rate
// does not exceed the ceiling; maxPeriods when none does. The installment
// falls as m grows, so this is the term a prepayment with 缩短 takes.
std::int32_t FewestPeriodsUnder(Cents balance, Rate rate, Cents ceiling, std::int32_t maxPeriods);

namespace detail {

// The two ways Installment takes, for the tests and the benchmark: the
// exact quotient of big integers, and the 128-bit bounds of the fast path,
// which give the installment or nothing when they cannot tell it (a value
// on or next to a half cent). Both raise as Installment does.
Cents ExactInstallment(Cents balance, Rate rate, std::int32_t periods);
std::optional<Cents> FastInstallment(Cents balance, Rate rate, std::int32_t periods);

// The fast path's bounds on (1 + q)^-m, in units of 2^-128: low <= (1 + q)^-m
// × 2^128 <= high, for a rate above 0.
struct DiscountBounds128 {
  numeric::UInt128 low;
  numeric::UInt128 high;
};
DiscountBounds128 DiscountBounds(Rate rate, std::int32_t periods);

}  // namespace detail

}  // namespace jorvane::ledger
