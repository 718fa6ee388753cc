// The posting engine on loans whose figures are worked by hand (the header's
// examples), the sums every ledger keeps, and the refusals it makes itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DateTexts.h"
#include "ledger/CellTexts.h"
#include "ledger/Installment.h"
#include "ledger/Ledger.h"
#include "ledger/Refused.h"

using namespace jorvane::ledger;
using jorvane::ledger::testing::D;

namespace {

Loan OnePart(const char* start, Cents loan, std::int32_t months, RateTerms rate) {
  Loan l;
  l.start = D(start);
  Part p;
  p.loan = loan;
  p.months = months;
  p.rate = rate;
  l.parts.push_back(p);
  return l;
}

RateTerms Fixed(std::int64_t t) {
  RateTerms r;
  r.kind = RateKind::Fixed;
  r.annual = Rate{t};
  return r;
}

std::vector<std::string> Cells(const LoanLedger& l, std::size_t row) {
  return LedgerCells(l, l.Merged()[row]);
}

// What every ledger keeps, whatever its terms.
void ExpectBalanced(const LoanLedger& ledger) {
  for (const PartLedger& part : ledger.parts) {
    Cents balance = part.opening;
    Cents principal = 0;
    for (const Row& row : part.rows) {
      EXPECT_EQ(row.payment, row.interest + row.principal);
      EXPECT_EQ(row.balance, balance - row.principal);
      balance = row.balance;
      principal += row.principal;
    }
    EXPECT_EQ(principal, part.opening);
    ASSERT_FALSE(part.rows.empty());
    EXPECT_EQ(part.rows.back().balance, 0);
  }
}

}  // namespace

TEST(Posting, WorkedExamples) {
  {
    // A statement of equal principal: 835,491.00 at 3.65 %, the 59th due date
    // of a loan first due 2020-06-20: period 60 pays round(254128.5125) cents.
    Loan l = OnePart("2020-05-20", 100'000'000, 360, Fixed(36500));
    l.method = Method::EqualPrincipal;
    l.parts[0].from = Statement{D("2025-04-20"), 83'549'100, 300, Rate{36500}, {}, {}};
    const LoanLedger ledger = Post(l);
    EXPECT_EQ(Cells(ledger, 0), (std::vector<std::string>{"60", "2025-05-20", "5326.26", "2541.29", "2784.97",
                                                          "832706.03", "3.65", ""}));
    ExpectBalanced(ledger);
  }
  {
    // A first period of 41 days at 3.60 % on 1,000,000.00: 1e8 × 3.60 × 41 /
    // 36000 = 410000 cents; the principal is the regular one.
    Loan l = OnePart("2024-01-20", 100'000'000, 120, Fixed(36000));
    l.dueDay = 1;
    l.firstDue = D("2024-03-01");
    const LoanLedger ledger = Post(l);
    const Row& first = ledger.parts[0].rows[0];
    EXPECT_EQ(first.interest, 410'000);
    EXPECT_EQ(first.principal, Installment(100'000'000, Rate{36000}, 120) - 300'000);
    ExpectBalanced(ledger);
  }
}

TEST(Posting, JanuaryRepricingUnderBothModes) {
  RateTerms lpr;
  lpr.kind = RateKind::Lpr;
  lpr.spreadBp = -30;
  lpr.initial = Rate{42000};
  Loan l = OnePart("2024-12-15", 100'000'000, 120, lpr);
  // 17 days at 4.20 and 14 at December's 3.60 less 30 bp, rounded once.
  LoanLedger split = Post(l);
  EXPECT_EQ(Cells(split, 0)[3], "3266.67");
  EXPECT_EQ(Cells(split, 0)[6], "4.20/3.30");
  const Cents m = Installment(100'000'000, Rate{42000}, 120);
  EXPECT_EQ(split.parts[0].rows[0].principal, m - 350'000);
  // The next period starts at 3.30: the installment is formed again.
  const Cents b = split.parts[0].rows[0].balance;
  EXPECT_EQ(split.parts[0].rows[1].payment, Installment(b, Rate{33000}, 119));
  ExpectBalanced(split);

  l.mode = RateMode::NextPeriod;
  LoanLedger next = Post(l);
  EXPECT_EQ(Cells(next, 0)[3], "3500.00");
  EXPECT_EQ(Cells(next, 0)[6], "4.20");
  EXPECT_EQ(Cells(next, 1)[6], "3.30");
  ExpectBalanced(next);
}

TEST(Posting, PrepaymentsAndTheirChoices) {
  // 1,000,000.00 over 240 months at 3.60 %, 200,000.00 prepaid after period 12.
  for (const Method method : {Method::EqualInstallment, Method::EqualPrincipal}) {
    for (const PrepayChoice choice : {PrepayChoice::Shorten, PrepayChoice::Reduce}) {
      Loan l = OnePart("2024-01-10", 100'000'000, 240, Fixed(36000));
      l.method = method;
      l.parts[0].events.push_back(Event::Prepay(D("2025-01-10"), 20'000'000, choice));
      const LoanLedger ledger = Post(l);
      const PartLedger& part = ledger.parts[0];
      ExpectBalanced(ledger);
      ASSERT_TRUE(part.rows[12].IsPrepayment());
      EXPECT_EQ(Cells(ledger, 12),
                (std::vector<std::string>{"", "2025-01-10", "200000.00", "0.00", "200000.00",
                                          CentsText(part.rows[12].balance), "3.60", "提前还款"}));
      // 缩短 ends early at about the same payment; 减少 keeps the term.
      if (choice == PrepayChoice::Shorten) {
        EXPECT_LT(part.periods, 240);
        EXPECT_LE(part.rows[13].principal + 1, part.rows[11].principal + part.rows[11].interest);
      } else {
        EXPECT_EQ(part.periods, 240);
      }
      EXPECT_GT(part.savedInterest, 0);
    }
  }
  // A prepayment above the balance pays the rest and ends the loan on its date.
  Loan l = OnePart("2024-01-10", 10'000'000, 120, Fixed(36000));
  l.parts[0].events.push_back(Event::Prepay(D("2024-03-10"), 50'000'000));
  const LoanLedger ledger = Post(l);
  ExpectBalanced(ledger);
  EXPECT_EQ(ledger.parts[0].periods, 2);
  EXPECT_EQ(ledger.parts[0].lastDue, D("2024-03-10"));
  EXPECT_TRUE(ledger.parts[0].rows.back().IsPrepayment());
}

TEST(Posting, EventsPastTheEndOfTheLedgerWithoutPrepayments) {
  // A statement's principal part ends the loan in two periods; a 减少
  // prepayment spreads the rest over the contract's months, so a rate event
  // in the fifth period stands, though the ledger without the prepayment (for
  // the interest it saves) has ended by then.
  Loan l = OnePart("2024-01-10", 100'000'000, 24, Fixed(36000));
  l.method = Method::EqualPrincipal;
  l.parts[0].from = Statement{D("2024-06-10"), 1'000'000, 10, Rate{36000}, {}, 500'000};
  l.parts[0].events.push_back(Event::Prepay(D("2024-07-10"), 100'000, PrepayChoice::Reduce));
  l.parts[0].events.push_back(Event::NewRate(D("2024-10-20"), Rate{30000}));
  const LoanLedger ledger = Post(l);
  ExpectBalanced(ledger);
  EXPECT_EQ(ledger.parts[0].periods, 10);
  EXPECT_LT(ledger.parts[0].savedInterest, 0);  // the prepayment lengthens the loan
}

TEST(Posting, StandingOnADate) {
  Loan l = OnePart("2024-01-10", 12'000'000, 12, Fixed(0));  // 0 %: 10,000.00 a month
  const PartLedger part = Post(l).parts[0];
  struct Case {
    const char* date;
    std::int32_t paid;
    Cents balance;
    const char* next;
  } const cases[] = {
      {"2024-02-09", 0, 12'000'000, "2024-02-10"},
      {"2024-02-10", 1, 11'000'000, "2024-03-10"},
      {"2030-01-01", 12, 0, nullptr},
  };
  for (const Case& c : cases) {
    const StandingOn s = part.On(D(c.date));
    EXPECT_EQ(s.paidPeriods, c.paid) << c.date;
    EXPECT_EQ(s.balance, c.balance) << c.date;
    EXPECT_EQ(s.paidPrincipal, 12'000'000 - c.balance) << c.date;
    EXPECT_EQ(s.nextDue ? s.nextDue->Text() : "none", c.next ? c.next : "none") << c.date;
  }
}

TEST(Posting, CombinedLoanInDateOrder) {
  RateTerms fund;
  fund.kind = RateKind::Fund;
  Loan l = OnePart("2021-06-15", 80'000'000, 360, Fixed(46500));
  Part p;
  p.kind = PartKind::Fund;
  p.loan = 50'000'000;
  p.months = 120;
  p.rate = fund;
  l.parts.push_back(p);
  const LoanLedger ledger = Post(l);
  ExpectBalanced(ledger);
  const auto merged = ledger.Merged();
  EXPECT_EQ(Cells(ledger, 0)[0], "公积金");
  EXPECT_EQ(Cells(ledger, 1)[0], "商业");
  // 公积金 2.75 % for a term of 10 years at a 2021 start, the 2022 cut from 2023-01-01.
  EXPECT_EQ(Cells(ledger, 0)[7], "3.25");
  EXPECT_EQ(ledger.Total(), 130'000'000 + ledger.Interest());
  for (std::size_t i = 1; i < merged.size(); ++i) {
    EXPECT_LE(ledger.parts[merged[i - 1].part].rows[merged[i - 1].row].date,
              ledger.parts[merged[i].part].rows[merged[i].row].date);
  }
}

TEST(Posting, Refusals) {
  struct Case {
    const char* why;
    const char* field;
    void (*edit)(Loan&);
  } const cases[] = {
      {"prepayment off the due dates", "/parts/0/events/0/date",
       [](Loan& l) { l.parts[0].events.push_back(Event::Prepay(D("2024-02-11"), 100)); }},
      {"event on the start", "/parts/0/events/0/date",
       [](Loan& l) { l.parts[0].events.push_back(Event::NewRate(D("2024-01-10"), Rate{30000})); }},
      {"event after the end", "/parts/0/events/0/date",
       [](Loan& l) { l.parts[0].events.push_back(Event::NewRate(D("2025-02-10"), Rate{30000})); }},
      {"two of a kind on a date", "/parts/0/events/1/date",
       [](Loan& l) {
         l.parts[0].events.push_back(Event::NewRate(D("2024-05-01"), Rate{30000}));
         l.parts[0].events.push_back(Event::NewRate(D("2024-05-01"), Rate{31000}));
       }},
      {"spread on a fixed rate", "/parts/0/events/0/spread_bp",
       [](Loan& l) { l.parts[0].events.push_back(Event::Spread(D("2024-05-01"), -10)); }},
      {"negative rate", "/parts/0/rate/annual", [](Loan& l) { l.parts[0].rate.annual = Rate{-1}; }},
      {"LPR before its table", "/parts/0/rate",
       [](Loan& l) {
         l.start = D("2019-01-10");
         l.parts[0].rate.kind = RateKind::Lpr;
       }},
      {"公积金 before its table", "/parts/0/rate/type",
       [](Loan& l) {
         l.start = D("2015-01-10");
         l.parts[0].rate.kind = RateKind::Fund;
       }},
      {"last due after 9999", "/parts/0/months", [](Loan& l) { l.parts[0].months = 100'000'000; }},
      {"first due too late", "/first_due", [](Loan& l) { l.firstDue = D("2024-03-11"); }},
      {"statement off the due dates", "/parts/0/from/date",
       [](Loan& l) { l.parts[0].from = Statement{D("2024-06-11"), 100, 3, Rate{30000}, {}, {}}; }},
      {"statement outlasting the contract", "/parts/0/from/months_left",
       [](Loan& l) { l.parts[0].from = Statement{D("2024-06-10"), 100, 9, Rate{30000}, {}, {}}; }},
      {"statement installment under its interest", "/parts/0/from/installment",
       [](Loan& l) { l.parts[0].from = Statement{D("2024-06-10"), 100'000'000, 3, Rate{30000}, 1, {}}; }},
  };
  for (const Case& c : cases) {
    Loan l = OnePart("2024-01-10", 1'000'000, 12, Fixed(36000));
    c.edit(l);
    try {
      Post(l);
      ADD_FAILURE() << c.why << ": posted";
    } catch (const Refused& e) {
      EXPECT_EQ(e.Field(), c.field) << c.why << ": " << e.what();
    }
  }
}
