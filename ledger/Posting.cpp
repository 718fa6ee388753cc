// Post: the loan's checks, its rate path, and the ledger of each part, period
// by period. The rules and their worked examples are in Ledger.h.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "ledger/DueDates.h"
#include "ledger/Installment.h"
#include "ledger/Ledger.h"
#include "ledger/RatePath.h"
#include "ledger/Refused.h"
#include "numeric/MathErrors.h"

namespace jorvane::ledger {

namespace {

std::string PartPointer(std::size_t i) { return "/parts/" + std::to_string(i); }
std::string EventPointer(std::size_t part, std::size_t event) {
  return PartPointer(part) + "/events/" + std::to_string(event);
}

Cents Add(Cents a, Cents b) {
  Cents sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) throw numeric::EOverflow();
  return sum;
}

// round(B / m), half up, m >= 1.
Cents RoundQuotient(Cents balance, std::int64_t m) { return balance / m + (2 * (balance % m) >= m ? 1 : 0); }

Rate WithSpread(Rate base, std::int64_t spreadBp) { return Rate{base.tenThousandths + spreadBp * 100}; }

// ---- the loan's own checks, field by field, as a loan file is read ----

void CheckLoan(const Loan& loan, const LprTable& builtIn) {
  try {
    DueDates(loan.start, 1, loan.dueDay, loan.firstDue);
  } catch (const Refused& e) {
    // A one-period calendar checks the day and the first due date alone.
    if (e.Field() != "months")
      throw Refused("/" + e.Field(), std::string(e.what()).substr(e.Field().size() + 2));
  }
  for (std::size_t i = 0; i < loan.lpr.size(); ++i) {
    const LprLine& line = loan.lpr[i];
    const std::string at = "/lpr/" + std::to_string(i);
    const LprLine& before = i == 0 ? builtIn.Lines().back() : loan.lpr[i - 1];
    if (line.year < before.year || (line.year == before.year && line.month <= before.month)) {
      throw Refused(at + "/0", "not after the table's last month");
    }
    if (line.oneYear.tenThousandths < 0) throw Refused(at + "/1", "a negative rate");
    if (line.overFiveYears.tenThousandths < 0) throw Refused(at + "/2", "a negative rate");
  }
  if (loan.parts.empty() || loan.parts.size() > 2) throw Refused("/parts", "one or two parts are needed");
  if (loan.parts.size() == 2 && loan.parts[0].kind == loan.parts[1].kind) {
    throw Refused("/parts/1/kind", "a combined loan is one 公积金 part and one 商业 part");
  }
  for (std::size_t p = 0; p < loan.parts.size(); ++p) {
    const Part& part = loan.parts[p];
    const std::string at = PartPointer(p);
    if (part.loan <= 0) throw Refused(at + "/loan", "must be above zero");
    if (part.months < 1) throw Refused(at + "/months", "out of range");
    const RateTerms& rate = part.rate;
    if (rate.kind == RateKind::Fixed && rate.annual.tenThousandths < 0) {
      throw Refused(at + "/rate/annual", "a negative rate");
    }
    if (rate.kind == RateKind::Lpr) {
      if (rate.cycleMonths != 12 && rate.cycleMonths != 6 && rate.cycleMonths != 3) {
        throw Refused(at + "/rate/cycle_months", "12, 6 or 3 months");
      }
      if (rate.initial && rate.initial->tenThousandths < 0)
        throw Refused(at + "/rate/initial", "a negative rate");
    }
    if (part.from) {
      const Statement& st = *part.from;
      if (st.balance <= 0) throw Refused(at + "/from/balance", "must be above zero");
      if (st.monthsLeft < 1) throw Refused(at + "/from/months_left", "out of range");
      if (st.rate.tenThousandths < 0) throw Refused(at + "/from/rate", "a negative rate");
      if (st.installment) {
        if (loan.method != Method::EqualInstallment)
          throw Refused(at + "/from/installment", "only for 等额本息");
        if (*st.installment <= 0) throw Refused(at + "/from/installment", "must be above zero");
      }
      if (st.principalPart) {
        if (loan.method != Method::EqualPrincipal)
          throw Refused(at + "/from/principal_part", "only for 等额本金");
        if (*st.principalPart <= 0) throw Refused(at + "/from/principal_part", "must be above zero");
      }
    }
    const Date floor = part.from ? part.from->date : loan.start;
    for (std::size_t e = 0; e < part.events.size(); ++e) {
      const Event& ev = part.events[e];
      const std::string eat = EventPointer(p, e);
      switch (ev.kind) {
        case Event::Kind::Prepay:
          if (ev.amount <= 0) throw Refused(eat + "/prepay", "must be above zero");
          break;
        case Event::Kind::Spread:
          if (rate.kind != RateKind::Lpr)
            throw Refused(eat + "/spread_bp", "a spread event needs an LPR rate");
          break;
        case Event::Kind::Rate:
          if (ev.rate.tenThousandths < 0) throw Refused(eat + "/rate", "a negative rate");
          if (rate.kind == RateKind::Lpr) throw Refused(eat + "/rate", "a rate event on an LPR rate");
          break;
      }
      if (ev.date <= floor) throw Refused(eat + "/date", "on or before the start");
      for (std::size_t k = 0; k < e; ++k) {
        if (part.events[k].kind == ev.kind && part.events[k].date == ev.date) {
          throw Refused(eat + "/date", "two events of one kind on one date");
        }
      }
    }
  }
}

// ---- one part ----

class PartPosting {
 public:
  PartPosting(const Loan& loan, std::size_t index, const LprTable& lpr, const GjjTable& gjj)
      : loan_(loan),
        part_(loan.parts[index]),
        at_(PartPointer(index)),
        index_(index),
        lpr_(lpr),
        gjj_(gjj),
        dates_(Calendar(loan, part_, at_)) {}

  // Without prepayments the ledger is posted for its interest alone: no rows.
  PartLedger Post(bool withPrepayments);

 private:
  static DueDates Calendar(const Loan& loan, const Part& part, const std::string& at) {
    try {
      return DueDates(loan.start, part.months, loan.dueDay, loan.firstDue);
    } catch (const Refused& e) {
      const std::string why = std::string(e.what()).substr(e.Field().size() + 2);
      if (e.Field() == "months") {
        throw Refused(at + "/months", "the last due date is after 9999-12-31");
      }
      throw Refused("/" + e.Field(), why);
    }
  }

  Rate Lpr(Date day) const {
    const auto rate = lpr_.For(day, part_.rate.term);
    if (!rate) throw Refused(at_ + "/rate", "no LPR for " + day.Text());
    return *rate;
  }

  Rate FirstRate() const;
  RatePath Path(Rate first, Date origin) const;
  std::int32_t StatementPlace() const;
  std::optional<Date> FirstDueOnOrAfter(Date day) const;

  const Loan& loan_;
  const Part& part_;
  std::string at_;
  std::size_t index_;
  const LprTable& lpr_;
  const GjjTable& gjj_;
  DueDates dates_;
};

Rate PartPosting::FirstRate() const {
  if (part_.from) return part_.from->rate;
  const RateTerms& rate = part_.rate;
  switch (rate.kind) {
    case RateKind::Fixed: return rate.annual;
    case RateKind::Lpr: {
      if (rate.initial) return *rate.initial;
      const Rate first = WithSpread(Lpr(loan_.start), rate.spreadBp);
      if (first.tenThousandths < 0) throw Refused(at_ + "/rate/spread_bp", "a negative rate");
      return first;
    }
    case RateKind::Fund: break;
  }
  // A loan made on the day of a change takes the new rate.
  const auto first = gjj_.AtStart(loan_.start, BandOfTerm(part_.months));
  if (!first) throw Refused(at_ + "/rate/type", "no 公积金 rate before the table starts");
  return *first;
}

std::optional<Date> PartPosting::FirstDueOnOrAfter(Date day) const {
  std::int32_t lo = 1;
  std::int32_t hi = dates_.Periods();
  if (dates_.Due(hi) < day) return std::nullopt;
  while (lo < hi) {
    const std::int32_t mid = lo + (hi - lo) / 2;
    if (dates_.Due(mid) >= day) {
      hi = mid;
    } else {
      lo = mid + 1;
    }
  }
  return dates_.Due(lo);
}

RatePath PartPosting::Path(Rate first, Date origin) const {
  struct Change {
    Date date;
    int order;  // table changes and repricings before events on one date
    Rate rate;
  };
  std::vector<Change> changes;
  const Date lastDue = dates_.LastDue();
  const RateTerms& rate = part_.rate;
  if (rate.kind == RateKind::Lpr) {
    struct Dated {
      Date date;
      int order;
      const Event* event;  // null for a repricing
    };
    std::vector<Dated> dated;
    for (const Date d : RepricingDates(loan_.start, rate.reprice, rate.cycleMonths, lastDue)) {
      if (d > origin) dated.push_back({d, 0, nullptr});
    }
    for (const Event& e : part_.events) {
      if (e.kind == Event::Kind::Spread) dated.push_back({e.date, 1, &e});
    }
    std::stable_sort(dated.begin(), dated.end(), [](const Dated& a, const Dated& b) {
      return a.date != b.date ? a.date < b.date : a.order < b.order;
    });
    // Before the first repricing, the base a spread adds to is the first rate
    // less the spread then in force: only a repricing moves the base.
    std::int64_t spread = rate.spreadBp;
    Rate base = WithSpread(first, -spread);
    for (const Dated& d : dated) {
      if (d.event == nullptr) {
        base = Lpr(d.date);
      } else {
        spread = d.event->spreadBp;
      }
      const Rate now = WithSpread(base, spread);
      if (now.tenThousandths < 0) {
        const std::size_t e = d.event ? static_cast<std::size_t>(d.event - part_.events.data()) : 0;
        throw Refused(d.event ? EventPointer(index_, e) + "/spread_bp" : at_ + "/rate/spread_bp",
                      "a negative rate");
      }
      changes.push_back({d.date, d.order, now});
    }
  } else {
    if (rate.kind == RateKind::Fund) {
      // A change applies to a running loan from the 1 January after it.
      for (const GjjLine& line : gjj_.Lines()) {
        if (line.effective <= loan_.start) continue;
        const auto from = GjjTable::AppliesToExistingFrom(line.effective);
        if (from && *from > origin && *from <= lastDue) {
          changes.push_back({*from, 0, line.Of(BandOfTerm(part_.months))});
        }
      }
    }
    for (const Event& e : part_.events) {
      if (e.kind == Event::Kind::Rate) changes.push_back({e.date, 1, e.rate});
    }
    std::stable_sort(changes.begin(), changes.end(), [](const Change& a, const Change& b) {
      return a.date != b.date ? a.date < b.date : a.order < b.order;
    });
  }
  RatePath path(first);
  for (const Change& c : changes) {
    if (loan_.mode == RateMode::Split) {
      path.StartFrom(c.date, c.rate);
    } else if (const auto due = FirstDueOnOrAfter(c.date)) {
      path.StartFrom(*due, c.rate);
    }
  }
  return path;
}

// The statement's place among the due dates; refused unless it is one before the last.
std::int32_t PartPosting::StatementPlace() const {
  const Date day = part_.from->date;
  std::int32_t lo = 1;
  std::int32_t hi = dates_.Periods();
  while (lo <= hi) {
    const std::int32_t mid = lo + (hi - lo) / 2;
    if (dates_.Due(mid) < day) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  if (lo > dates_.Periods() || dates_.Due(lo) != day || lo >= dates_.Periods()) {
    throw Refused(at_ + "/from/date", "not a due date of the loan before its last");
  }
  return lo;
}

PartLedger PartPosting::Post(bool withPrepayments) {
  PartLedger out;
  out.kind = part_.kind;
  const std::optional<Statement>& st = part_.from;
  const std::int32_t n = dates_.Periods();
  std::int32_t firstPeriod = 1;
  std::int32_t last = n;
  Cents balance = part_.loan;
  Date origin = loan_.start;
  if (st) {
    const std::int32_t place = StatementPlace();
    // The statement cannot outlast the contract.
    if (st->monthsLeft > n - place) throw Refused(at_ + "/from/months_left", "more than the contract leaves");
    firstPeriod = place + 1;
    last = place + st->monthsLeft;
    balance = st->balance;
    origin = st->date;
  }
  out.opening = balance;
  const Rate first = FirstRate();
  const RatePath path = Path(first, origin);

  // Prepayments by date (one a date: two of one kind on one date are refused).
  std::vector<std::pair<Date, const Event*>> prepays;
  if (withPrepayments) {
    for (const Event& e : part_.events) {
      if (e.kind == Event::Kind::Prepay) prepays.push_back({e.date, &e});
    }
    std::sort(prepays.begin(), prepays.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  }
  std::vector<bool> used(prepays.size(), false);
  std::size_t nextPrepay = 0;

  const bool installment = loan_.method == Method::EqualInstallment;
  const bool regularFirst = dates_.FirstPeriodRegular();
  Cents m = 0;
  Rate formedAt;
  Cents p = 0;
  bool reform = true;
  // The choice of a prepayment after the period before, for this period to form on.
  bool prepaid = false;
  PrepayChoice choice = PrepayChoice::Shorten;
  std::vector<RateSegment> segments;
  // A row a period and one a prepayment; a split period's rates are few.
  if (withPrepayments) {
    out.rows.reserve(static_cast<std::size_t>(last - firstPeriod + 1) + prepays.size());
    out.rates.reserve(static_cast<std::size_t>(last - firstPeriod + 1) + prepays.size() + 8);
  }

  for (std::int32_t i = firstPeriod; balance > 0; ++i) {
    const Date from = dates_.Due(i - 1);
    const Date to = dates_.Due(i);
    const Rate atStart = path.At(from);
    path.Segments(from, to, segments);
    Cents interest = 0;
    if ((i >= 2 || regularFirst) && segments.size() == 1) {
      interest = RoundMonthly(balance, segments[0].rate);
    } else {
      RateDays rateDays;
      for (const RateSegment& s : segments) rateDays.Add(s.rate, s.days);
      interest = RoundDaily(balance, rateDays);
    }
    std::int32_t left = last - i + 1;
    Cents principal = 0;
    if (installment) {
      if (i == firstPeriod && st) {
        m = st->installment ? *st->installment : Installment(balance, atStart, left);
        formedAt = atStart;
      } else if (reform || atStart != formedAt || prepaid) {
        if (prepaid && choice == PrepayChoice::Shorten) {
          // The installment before is the ceiling, at the rate now in force.
          left = FewestPeriodsUnder(balance, atStart, m, left);
          last = i - 1 + left;
        }
        m = Installment(balance, atStart, left);
        formedAt = atStart;
      }
      principal = m - RoundMonthly(balance, atStart);
      // Only a statement's own installment can fall short of the interest.
      if (principal < 0)
        throw Refused(at_ + (st ? "/from/installment" : "/loan"),
                      "the installment does not cover the interest");
    } else {
      if (i == firstPeriod) {
        if (st) {
          p = st->principalPart ? *st->principalPart : RoundQuotient(balance, st->monthsLeft);
        } else {
          p = RoundQuotient(balance, n);
        }
      } else if (prepaid && choice == PrepayChoice::Reduce) {
        p = RoundQuotient(balance, left);
      } else if (prepaid && choice == PrepayChoice::Shorten && p > 0) {
        // A principal part of 0.00 (a loan of a few cents over many periods) shortens nothing.
        left = static_cast<std::int32_t>(std::min<Cents>(balance / p + (balance % p != 0 ? 1 : 0), left));
        last = i - 1 + left;
      }
      principal = p;
    }
    reform = false;
    prepaid = false;
    if (i == last || principal >= balance) principal = balance;
    balance -= principal;
    Row row;
    row.period = i;
    row.date = to;
    row.payment = Add(interest, principal);
    row.interest = interest;
    row.principal = principal;
    row.balance = balance;
    row.firstRate = static_cast<std::uint32_t>(out.rates.size());
    row.rateCount = static_cast<std::uint32_t>(segments.size());
    if (withPrepayments) {
      for (const RateSegment& s : segments) out.rates.push_back(s.rate);
      out.rows.push_back(row);
    } else {
      // Posted for its interest alone: no rows kept.
      out.interest = Add(out.interest, interest);
    }
    if (balance == 0) {
      last = i;
      break;
    }
    while (nextPrepay < prepays.size() && prepays[nextPrepay].first < to) ++nextPrepay;
    if (nextPrepay < prepays.size() && prepays[nextPrepay].first == to) {
      const Event& e = *prepays[nextPrepay].second;
      used[nextPrepay] = true;
      // A pay-off's row shows what it pays, the balance, so that the
      // principal column still sums to the loan.
      const Cents amount = std::min(e.amount, balance);
      balance -= amount;
      Row pre;
      pre.period = 0;
      pre.date = to;
      pre.payment = amount;
      pre.principal = amount;
      pre.balance = balance;
      pre.firstRate = static_cast<std::uint32_t>(out.rates.size());
      pre.rateCount = 1;
      out.rates.push_back(path.At(to));  // in force on its date: the next period's
      out.rows.push_back(pre);
      if (balance == 0) {
        last = i;
        break;
      }
      prepaid = true;
      choice = e.choice;
    }
  }

  // The end is the actual one, after a pay-off or a shortening; the
  // prepayment that pays off stands on it.
  // The ledger without prepayments (for the interest they save) may end
  // sooner than the real one: events are the real ledger's to check.
  const Date end = dates_.Due(last);
  for (std::size_t k = 0; withPrepayments && k < part_.events.size(); ++k) {
    const Event& e = part_.events[k];
    const bool prepay = e.kind == Event::Kind::Prepay;
    bool stood = false;
    for (std::size_t u = 0; u < prepays.size(); ++u) stood = stood || (used[u] && prepays[u].second == &e);
    if (e.date > end || (e.date == end && !stood)) {
      throw Refused(EventPointer(index_, k) + "/date", "on or after the last due date");
    }
    if (prepay && !stood) {
      std::int32_t next = last;
      for (std::int32_t j = firstPeriod; j <= last; ++j) {
        if (dates_.Due(j) > e.date) {
          next = j;
          break;
        }
      }
      if (last >= 2) next = std::max(next, 2);
      throw Refused(
          EventPointer(index_, k) + "/date",
          "not a due date (nearest: " + dates_.Due(next - 1).Text() + ", " + dates_.Due(next).Text() + ")");
    }
  }

  for (const Row& row : out.rows) {
    out.interest = Add(out.interest, row.interest);
    out.principal = Add(out.principal, row.principal);
    if (!row.IsPrepayment()) {
      if (out.periods == 0) out.firstPayment = row.payment;
      ++out.periods;
      out.lastDue = row.date;
    }
  }
  return out;
}

}  // namespace

LoanLedger Post(const Loan& loan, const LprTable& lpr, const GjjTable& gjj) {
  CheckLoan(loan, lpr);
  LprTable table = lpr;
  for (const LprLine& line : loan.lpr) table.Append(line);
  LoanLedger ledger;
  std::vector<PartPosting> postings;
  postings.reserve(loan.parts.size());
  for (std::size_t i = 0; i < loan.parts.size(); ++i) {
    postings.emplace_back(loan, i, table, gjj);
    ledger.parts.push_back(postings.back().Post(true));
  }
  for (std::size_t i = 0; i < loan.parts.size(); ++i) {
    PartLedger& part = ledger.parts[i];
    const bool prepays = std::any_of(loan.parts[i].events.begin(), loan.parts[i].events.end(),
                                     [](const Event& e) { return e.kind == Event::Kind::Prepay; });
    // The same part without its prepayments, on the same rate path.
    const Cents plain = prepays ? postings[i].Post(false).interest : part.interest;
    part.savedInterest = plain - part.interest;
  }
  return ledger;
}

LoanLedger Post(const Loan& loan) { return Post(loan, LprTable::BuiltIn(), GjjTable::BuiltIn()); }

}  // namespace jorvane::ledger
