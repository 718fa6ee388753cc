#pragma once
// The dated ledger: a loan posted period by period in whole cents, as a bank
// posts it.
//
// Every period's row adds up (payment = interest + principal), every balance
// is the one before less the principal, the principal column (prepayments
// included) sums to the loan, or to a statement's balance, and the last
// balance is 0.00. The rules, with the choices that are ours:
//
// Interest. A regular period (period 2 or later, or period 1 due exactly one
// month after the start) at one rate pays round(B × r / 1200); any other
// period (an irregular first period, a period a rate change splits) pays
// round(B × Σ rₖ × daysₖ / 36000) over the rates of its days, rounded once.
//   835,491.00 at 3.65 % for a month: round(254128.5125 cents) = 2,541.29.
//   A first period of 41 days (2024-01-20 to 2024-03-01) on 1,000,000.00 at
//   3.60 %: round(1e8 × 3.60 × 41 / 36000) = 4,100.00.
//   A 1 January repricing (4.20 % to December's LPR 3.60 less 30 bp) inside
//   2024-12-15 .. 2025-01-15 on 1,000,000.00: 分段计息 counts 17 days at 4.20
//   and 14 at 3.30, round(1e8 × (4.20 × 17 + 3.30 × 14) / 36000) = 3,266.67,
//   rates "4.20/3.30"; 次期生效 keeps 4.20 for the month (3,500.00) and 3.30
//   starts on 2025-01-15.
//
// 等额本息: M = round(B q(1+q)^m / ((1+q)^m − 1)), q = r/1200 (round(B/m) at
// 0 %), formed at the first period, re-formed when a period starts at another
// rate than the one it was formed at and after a prepayment; a period's
// principal is M − round(B × r_start / 1200), so a day-counted period keeps
// the regular principal. 等额本金: p = round(P / n), re-formed only by a
// prepayment. The last period, or one whose principal would reach the
// balance, takes the whole balance.
//
// Prepayment, on a due date after its installment: a row of its own (no
// period, interest 0.00, 说明 提前还款); at or above the balance it pays the
// rest (the row shows what it pays) and ends the loan. 缩短 keeps the
// installment as a ceiling and takes the fewest periods under it at the rate
// then in force (等额本金: keeps p, ⌈B/p⌉ periods); 减少 re-forms over the
// periods left.
//
// Rates. 固定: one rate, changed by rate events. LPR: LPR + spread, repriced
// on every 1 January or anniversary of the cycle (12, 6, 3 months) to the
// LPR of the month before plus the spread then in force; a spread event sets
// the spread from its date on the base of the last repricing (before any:
// the first rate less the spread then in force). 公积金: the table's rate for
// the band at the start, a later change applying from the 1 January after it;
// rate events override from their date. Changes on one date: table changes
// and repricings before events, the last one stands; a change to the rate in
// force is none. 分段计息 starts a change on its date, splitting the period it
// falls inside; 次期生效 on the first due date on or after it. The prepayment
// row's rate is the rate in force on its date (the next period's).
//
// A part from a statement continues after the statement's due date, its
// periods numbered on from that due date's place, at the statement's rate,
// installment or principal part (formed from the balance and months left when
// not given); repricings and table changes after the statement still apply.
//
// Refusals raise Refused naming the loan file's field by its JSON pointer
// (see Post); arithmetic beyond the ledger's range raises numeric::EOverflow.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "ledger/Date.h"
#include "ledger/Loan.h"
#include "ledger/Money.h"
#include "ledger/RateTables.h"

namespace jorvane::ledger {

struct Row {
  std::int32_t period = 0;  // 0 on a prepayment's row
  Date date = Date::Earliest();
  Cents payment = 0;
  Cents interest = 0;
  Cents principal = 0;
  Cents balance = 0;            // after the row
  std::uint32_t firstRate = 0;  // the rates its interest used, in PartLedger::rates
  std::uint32_t rateCount = 0;
  bool IsPrepayment() const { return period == 0; }
};

// Where a part stands on a date: the rows dated on or before it.
struct StandingOn {
  Date date = Date::Earliest();
  std::int32_t paidPeriods = 0;
  Cents paidPrincipal = 0;
  Cents paidInterest = 0;
  Cents balance = 0;            // the loan's (or the statement's) when none is paid
  std::optional<Date> nextDue;  // the first period due strictly after the date
  std::optional<Cents> nextPayment;
};

struct PartLedger {
  PartKind kind = PartKind::Commercial;
  std::vector<Row> rows;     // in date order, a prepayment after its due date's period
  std::vector<Rate> rates;   // every row's rates, one after another
  Cents opening = 0;         // the loan, or the statement's balance
  std::int32_t periods = 0;  // rows that are periods
  Date lastDue = Date::Earliest();
  Cents firstPayment = 0;
  Cents interest = 0;
  Cents principal = 0;      // prepayments included: equals opening
  Cents savedInterest = 0;  // the interest without the part's prepayments, less interest

  std::span<const Rate> RatesOf(const Row& row) const {
    return std::span<const Rate>(rates).subspan(row.firstRate, row.rateCount);
  }
  StandingOn On(Date date) const;
};

struct LoanLedger {
  std::vector<PartLedger> parts;  // in the loan's order
  struct Place {
    std::size_t part;
    std::size_t row;
  };
  // Every row of every part in date order, 公积金 before 商业 on one date, a
  // part's own rows in their order.
  std::vector<Place> Merged() const;
  Cents Interest() const;
  Cents Total() const;  // interest and principal of every part
};

// Posts the loan against the built-in tables and the loan's own later LPR
// months. Refused names the field by its pointer: "/start", "/due_day",
// "/first_due", "/lpr/0/0", "/parts/1/months", "/parts/0/rate/spread_bp",
// "/parts/0/from/date", "/parts/1/events/2/date", ...
LoanLedger Post(const Loan& loan);
// The same against given tables (tests; the window's own LPR months are in
// the loan).
LoanLedger Post(const Loan& loan, const LprTable& lpr, const GjjTable& gjj);

}  // namespace jorvane::ledger
