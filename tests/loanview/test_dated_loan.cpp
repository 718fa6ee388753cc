// The loan of a calculator window's table as the loan window's starting
// point: each part's terms, the events after month k on the k-th due date,
// what has no dated form left out, and a new rate after month k posted from
// period k + 1 as the plan applies it.

#include <QTest>

#include <string>
#include <vector>

#include "dialogs/TableLoan.h"
#include "ledger/CellTexts.h"
#include "ledger/Ledger.h"
#include "loanview/DatedLoan.h"
#include "tests/support/QtTestMain.h"

using jorvane::dialogs::TableLoan;
using jorvane::ledger::Date;
using jorvane::ledger::Event;
using jorvane::ledger::Loan;
using jorvane::ledger::Part;
using jorvane::ledger::PartKind;
using jorvane::ledger::PrepayChoice;
using jorvane::ledger::Rate;
using jorvane::loanview::DatedLoan;
using jorvane::numeric::LoanPart;
using jorvane::numeric::PlanPrepayment;
using jorvane::numeric::RepaymentMethod;
namespace numeric = jorvane::numeric;

namespace {

Date DatedOn(const char* text) { return *Date::Parse(text); }

Part FixedPart(PartKind kind, jorvane::ledger::Cents loan, std::int32_t months, std::int64_t rate,
               std::vector<Event> events = {}) {
  Part part;
  part.kind = kind, part.loan = loan, part.months = months;
  part.rate.annual = Rate{rate};
  part.events = std::move(events);
  return part;
}

constexpr auto EI = RepaymentMethod::EqualInstallment;
constexpr auto EP = RepaymentMethod::EqualPrincipal;
constexpr auto Shorten = numeric::PrepayChoice::ShortenTerm;
constexpr auto Lower = numeric::PrepayChoice::LowerPayment;

}  // namespace

class TestDatedLoan : public QObject {
  Q_OBJECT

 private slots:
  void mapsPartsAndEvents() {
    struct Case {
      const char* name;
      TableLoan table;
      const char* start;
      jorvane::ledger::Method method;
      std::vector<Part> parts;
    };
    const Case cases[] = {
        {"the panel's loan alone",
         {{LoanPart::Fund, {EI, 240, 50, 3.25, {}}}},
         "2025-03-10",
         jorvane::ledger::Method::EqualInstallment,
         {FixedPart(PartKind::Fund, 50'000'000, 240, 32500)}},
        {"both in one month, the prepayment first; a rate alone",
         {{LoanPart::Fund, {EP, 240, 50, 3.25, {{36, PlanPrepayment{10, Shorten}, 3.1}, {60, {}, 2.85}}}}},
         "2025-03-10",
         jorvane::ledger::Method::EqualPrincipal,
         {FixedPart(PartKind::Fund, 50'000'000, 240, 32500,
                    {Event::Prepay(DatedOn("2028-03-10"), 10'000'000, PrepayChoice::Shorten),
                     Event::NewRate(DatedOn("2028-03-10"), Rate{31000}),
                     Event::NewRate(DatedOn("2030-03-10"), Rate{28500})})}},
        {"due dates at the month's end, 减少",
         {{LoanPart::Fund, {EI, 24, 10.5, 4.9, {{1, PlanPrepayment{0.5, Lower}, {}}, {13, {}, 4.15}}}}},
         "2024-01-31",
         jorvane::ledger::Method::EqualInstallment,
         {FixedPart(PartKind::Fund, 10'500'000, 24, 49000,
                    {Event::Prepay(DatedOn("2024-02-29"), 500'000, PrepayChoice::Reduce),
                     Event::NewRate(DatedOn("2025-02-28"), Rate{41500})})}},
        {"a combined loan, each part with its own events",
         {{LoanPart::Fund, {EI, 360, 30, 3.1, {{12, PlanPrepayment{5, Lower}, {}}}}},
          {LoanPart::Commercial, {EI, 300, 70, 3.95, {{24, {}, 3.6}}}}},
         "2024-06-15",
         jorvane::ledger::Method::EqualInstallment,
         {FixedPart(PartKind::Fund, 30'000'000, 360, 31000,
                    {Event::Prepay(DatedOn("2025-06-15"), 5'000'000, PrepayChoice::Reduce)}),
          FixedPart(PartKind::Commercial, 70'000'000, 300, 39500,
                    {Event::NewRate(DatedOn("2026-06-15"), Rate{36000})})}},
        {"what has no dated form is left out",
         {{LoanPart::Commercial,
           {EI,
            400,
            80,
            4.2,
            {{6, PlanPrepayment{0, Shorten}, 3.9},
             {7, PlanPrepayment{1e14, Shorten}, -1},
             {8, {}, 3.8},
             {200, PlanPrepayment{1, Shorten}, {}}}}}},
         "9990-01-15",
         jorvane::ledger::Method::EqualInstallment,
         {FixedPart(PartKind::Commercial, 80'000'000, 400, 42000,
                    {Event::NewRate(DatedOn("9990-07-15"), Rate{39000}),
                     Event::NewRate(DatedOn("9990-09-15"), Rate{38000})})}},
    };
    for (const Case& c : cases) {
      const Loan loan = DatedLoan(c.table, DatedOn(c.start));
      QVERIFY2(loan.start == DatedOn(c.start), c.name);
      QVERIFY2(loan.method == c.method, c.name);
      QVERIFY2(loan.mode == jorvane::ledger::RateMode::Split, c.name);
      QVERIFY2(!loan.dueDay && !loan.firstDue && loan.lpr.empty(), c.name);
      QCOMPARE(loan.parts.size(), c.parts.size());
      for (std::size_t i = 0; i < c.parts.size(); ++i) {
        const Part& got = loan.parts[i];
        QVERIFY2(got.kind == c.parts[i].kind, c.name);
        QCOMPARE(got.loan, c.parts[i].loan);
        QCOMPARE(got.months, c.parts[i].months);
        QVERIFY2(got.rate == c.parts[i].rate, c.name);
        QCOMPARE(got.events.size(), c.parts[i].events.size());
        for (std::size_t e = 0; e < got.events.size(); ++e)
          QVERIFY2(got.events[e] == c.parts[i].events[e],
                   qPrintable(QString("%1: event %2 on %3")
                                  .arg(c.name)
                                  .arg(e)
                                  .arg(QString::fromStdString(got.events[e].date.Text()))));
      }
    }
  }

  // A new rate after month 4 is the rate of period 5 on, not of period 4:
  // the plan's month 5 is the first at the new rate.
  void newRateFromTheNextPeriod() {
    const Loan loan = DatedLoan({{LoanPart::Fund, {EI, 12, 10, 4.9, {{4, {}, 3.1}}}}}, DatedOn("2025-01-20"));
    const jorvane::ledger::LoanLedger posted = jorvane::ledger::Post(loan);
    QCOMPARE(posted.parts.size(), std::size_t{1});
    const jorvane::ledger::PartLedger& part = posted.parts[0];
    QCOMPARE(part.rows.size(), std::size_t{12});
    const auto rates = [&](std::size_t row) {
      std::string text;
      for (const Rate rate : part.RatesOf(part.rows[row])) text += jorvane::ledger::RateText(rate) + ' ';
      return QString::fromStdString(text).trimmed();
    };
    QCOMPARE(rates(3), QString("4.90"));
    QVERIFY(part.rows[3].date == DatedOn("2025-05-20"));
    QCOMPARE(rates(4), QString("3.10"));
  }
};

JORVANE_QTEST_GUILESS_MAIN(TestDatedLoan)
#include "test_dated_loan.moc"
