#pragma once
// A dated loan as its contract (or a statement) gives it: the terms a ledger
// is posted from, one to one with the loan file's fields.
//
// A loan has a start (放款日), a due day, an optional first due date, one
// method and one rate mode, and one or two parts (a combined loan is one 公积金
// part and one 商业 part), each with its amount, term, rate and events:
//
//   Loan loan;                                   // 等额本息, 分段计息
//   loan.start = *Date::Parse("2021-06-15");
//   Part fund{PartKind::Fund, 50'000'000, 360};  // 50 万元 = 50,000,000 cents
//   fund.rate.kind = RateKind::Fund;             // from the 公积金 table
//   fund.events.push_back(Event::Prepay(*Date::Parse("2024-06-15"), 10'000'000));
//   loan.parts.push_back(fund);
//
// Nothing here is checked: Post (ledger/Ledger.h) refuses what a loan cannot
// be, naming the field by its place in the loan file ("/parts/0/events/0/date").

#include <cstdint>
#include <optional>
#include <vector>

#include "ledger/Date.h"
#include "ledger/Money.h"
#include "ledger/RateTables.h"

namespace jorvane::ledger {

enum class Method { EqualInstallment /* 等额本息 */, EqualPrincipal /* 等额本金 */ };
enum class RateMode { Split /* 分段计息: a new rate from its date */, NextPeriod /* 次期生效 */ };
enum class PartKind { Fund /* 公积金 */, Commercial /* 商业 */ };
enum class RateKind { Fixed /* 固定 */, Lpr /* LPR + 加点 */, Fund /* 公积金 table */ };
enum class PrepayChoice { Shorten /* 缩短 */, Reduce /* 减少 */ };

struct RateTerms {
  RateKind kind = RateKind::Fixed;
  Rate annual;                // 固定: the annual rate
  std::int32_t spreadBp = 0;  // LPR: the spread in basis points, may be negative
  LprTerm term = LprTerm::OverFiveYears;
  RepriceOrigin reprice = RepriceOrigin::JanuaryFirst;
  int cycleMonths = 12;         // 12, 6 or 3
  std::optional<Rate> initial;  // LPR: the contract's first rate, when it is not LPR(start) + spread
  friend bool operator==(const RateTerms&, const RateTerms&) = default;
};

struct Event {
  enum class Kind { Prepay /* 提前还款 */, Spread /* 加点调整 */, Rate /* 利率调整 */ };
  Kind kind = Kind::Prepay;
  Date date = Date::Earliest();
  Cents amount = 0;  // Prepay
  PrepayChoice choice = PrepayChoice::Shorten;
  std::int32_t spreadBp = 0;  // Spread: the new spread
  Rate rate;                  // Rate: the new annual rate

  static Event Prepay(Date date, Cents amount, PrepayChoice choice = PrepayChoice::Shorten) {
    Event e;
    e.kind = Kind::Prepay, e.date = date, e.amount = amount, e.choice = choice;
    return e;
  }
  static Event Spread(Date date, std::int32_t spreadBp) {
    Event e;
    e.kind = Kind::Spread, e.date = date, e.spreadBp = spreadBp;
    return e;
  }
  static Event NewRate(Date date, Rate rate) {
    Event e;
    e.kind = Kind::Rate, e.date = date, e.rate = rate;
    return e;
  }
  friend bool operator==(const Event&, const Event&) = default;
};

// What the bank shows after the last paid due date: the part continues from
// it instead of from the original loan.
struct Statement {
  Date date = Date::Earliest();  // a due date of the loan, before its last
  Cents balance = 0;
  std::int32_t monthsLeft = 0;
  Rate rate;                           // in force on the date
  std::optional<Cents> installment;    // 等额本息, when the bank's is to be kept
  std::optional<Cents> principalPart;  // 等额本金, likewise
  friend bool operator==(const Statement&, const Statement&) = default;
};

struct Part {
  PartKind kind = PartKind::Commercial;
  Cents loan = 0;
  std::int32_t months = 0;
  RateTerms rate;
  std::optional<Statement> from;
  std::vector<Event> events;  // in the file's order; a refusal names its index
  friend bool operator==(const Part&, const Part&) = default;
};

struct Loan {
  Method method = Method::EqualInstallment;
  RateMode mode = RateMode::Split;
  Date start = Date::Earliest();
  std::optional<int> dueDay;     // the start's day when none
  std::optional<Date> firstDue;  // the due day of the month after the start's when none
  std::vector<Part> parts;
  std::vector<LprLine> lpr;  // the file's LPR months after the built-in table's last
  std::optional<Date> asOf;
  friend bool operator==(const Loan&, const Loan&) = default;
};

}  // namespace jorvane::ledger
