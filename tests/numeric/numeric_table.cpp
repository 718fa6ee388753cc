// Prints what the numeric core makes of a fixed pseudo-random set of inputs:
// field readings with their shown texts, amount texts and roundings, normal
// forms and readings far from 1, the extended operations and the monthly
// steps (with their double-rounding traps), both schedules' totals and
// sampled rows, prepayments, plans with several events and combined loans,
// and dated ledgers (ledger/) cell for cell.
// Every build, on every processor, must print the very same
// bytes; the test command compares the cross builds' tables with the x86-64
// one.
//
//   numeric_table [SCALE]   SCALE multiplies the number of inputs (default 1)

#include <bit>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "ledger/CellTexts.h"
#include "ledger/Ledger.h"
#include "ledger/Refused.h"
#include "numeric/AmountCents.h"
#include "numeric/CombinedLoan.h"
#include "numeric/Extended.h"
#include "numeric/LoanPlan.h"
#include "numeric/MathErrors.h"
#include "numeric/NumberText.h"
#include "numeric/Prepayment.h"
#include "numeric/Schedule.h"
#include "numeric/StoredSteps.h"
#include "tests/ledger/ExampleLoans.h"
#include "tests/numeric/Samples.h"
#include "tests/support/NumericTexts.h"

using namespace jorvane::numeric;
using jorvane::numeric::testing::AnyDouble;
using jorvane::numeric::testing::AnyExtended;
using jorvane::numeric::testing::HalfwayPartner;
using jorvane::numeric::testing::NearExtended;
using jorvane::numeric::testing::Random;
using jorvane::testsupport::Ascii;

namespace {

std::string Bits(double d) {
  char buf[20];
  std::snprintf(buf, sizeof buf, "%016" PRIx64, std::bit_cast<std::uint64_t>(d));
  return buf;
}

std::string Bits(Extended x) {
  if (x.IsNaN()) return "nan";  // the payload is not part of the rules
  char buf[24];
  std::snprintf(buf, sizeof buf, "%04x:%016" PRIx64, x.SignExponent(), x.Significand());
  return buf;
}

std::string Amount(double d) { return Ascii(AmountText(d, u'.')); }

// A text a user might type: digits around a separator, signs, exponents,
// blanks, hexadecimal, and now and then a character that does not belong.
std::u16string TypedText(Random& rng) {
  static const char16_t kAlphabet[] = u"0123456789.,+-eE $xXabcf\t";
  std::u16string t;
  switch (rng.Below(4)) {
    case 0: {  // money-like: up to 9 integer digits, up to 4 decimals
      t = u"";
      for (auto n = rng.Below(9) + 1; n > 0; --n) t += static_cast<char16_t>(u'0' + rng.Below(10));
      if (rng.Chance(70)) {
        t += u'.';
        for (auto n = rng.Below(5); n > 0; --n) t += static_cast<char16_t>(u'0' + rng.Below(10));
      }
      break;
    }
    case 1: {  // exponent forms, far from 1 too
      t = u"";
      for (auto n = rng.Below(20) + 1; n > 0; --n) t += static_cast<char16_t>(u'0' + rng.Below(10));
      if (rng.Chance(50)) t.insert(rng.Below(t.size() + 1), 1, u'.');
      t += rng.Chance(50) ? u'E' : u'e';
      if (rng.Chance(50)) t += u'-';
      t += std::u16string(1, static_cast<char16_t>(u'0' + rng.Below(5)));
      for (auto n = rng.Below(4); n > 0; --n) t += static_cast<char16_t>(u'0' + rng.Below(10));
      break;
    }
    case 2: {  // whole numbers, hexadecimal, signs and blanks
      static const char16_t* const kPrefixes[] = {u"", u"+", u"-", u" ", u"$", u"0x", u"-$", u"  +"};
      t = kPrefixes[rng.Below(8)];
      for (auto n = rng.Below(11) + 1; n > 0; --n) {
        t += static_cast<char16_t>(rng.Chance(80) ? u'0' + rng.Below(10) : u"abcdefABCDEF"[rng.Below(12)]);
      }
      if (rng.Chance(20)) t += u"  ";
      break;
    }
    default:  // anything from the alphabet
      for (auto n = rng.Below(12) + 1; n > 0; --n) t += kAlphabet[rng.Below(sizeof kAlphabet / 2 - 1)];
  }
  return t;
}

void FieldReadings(Random& rng, long count) {
  for (long i = 0; i < count; ++i) {
    const std::u16string text = TypedText(rng);
    std::printf("field \"%s\":", Ascii(text).c_str());
    const FieldRead<std::int32_t> n = ReadIntField(text, -1, u'.');
    if (n.valid) {
      std::printf(" int %" PRId32 " \"%s\";", n.value, Ascii(n.text).c_str());
    } else {
      std::printf(" int invalid;");
    }
    try {
      const FieldRead<double> d = ReadFloatField(text, -1, u'.');
      if (d.valid) {
        std::printf(" decimal %s \"%s\"\n", Bits(d.value).c_str(), Ascii(d.text).c_str());
      } else {
        std::printf(" decimal invalid\n");
      }
    } catch (const MathError& e) {
      std::printf(" decimal %s\n", e.what());
    }
    const std::optional<Extended> read = ReadDecimal(TrimControls(text), u'.');
    if (read) std::printf("  read %s \"%s\"\n", Bits(*read).c_str(), Ascii(NormalForm(*read, u'.')).c_str());
  }
}

void AmountsAndRounding(Random& rng, long count) {
  for (long i = 0; i < count; ++i) {
    // Money-like values with up to three decimals (ties at the cent), or any double.
    const double d = i % 2 == 0 ? static_cast<double>(rng.Below(1000000000000)) / 1000.0 : AnyDouble(rng);
    std::printf("amount %s \"%s\"", Bits(d).c_str(), Amount(d).c_str());
    try {
      std::printf(" rounded %s", Bits(RoundToDecimals(2, d, u'.')).c_str());
    } catch (const MathError& e) {
      std::printf(" rounded %s", e.what());
    } catch (const EConvertError& e) {  // NaN and the infinities have no decimals to round
      std::printf(" rounded %s", e.what());
    }
    std::printf(" normal \"%s\"\n", Ascii(NormalForm(d, u'.')).c_str());
  }
}

void FarValues(Random& rng, long count) {
  for (long i = 0; i < count; ++i) {
    const Extended x = AnyExtended(rng);
    const Digits g = GenerateDigits(x, 18, 9999);
    std::printf("far %s \"%s\" %.*s e%d\n", Bits(x).c_str(), Ascii(NormalForm(x, u'.')).c_str(), g.count,
                g.digit, g.exponent);
  }
}

void Operations(Random& rng, long count) {
  for (long i = 0; i < count; ++i) {
    const Extended a = AnyExtended(rng);
    const Extended b = i % 2 == 0 ? NearExtended(rng, a) : AnyExtended(rng);
    std::printf("ops %s %s: %s %s %s %s %s %d%d\n", Bits(a).c_str(), Bits(b).c_str(), Bits(a + b).c_str(),
                Bits(a - b).c_str(), Bits(a * b).c_str(), Bits(a / b).c_str(), Bits(a.ToDouble()).c_str(),
                a < b, a == b);
    const double x = AnyDouble(rng);
    const double y = i % 2 == 0 ? HalfwayPartner(rng, x) : AnyDouble(rng);
    std::printf("steps %s %s: %s %s %s\n", Bits(x).c_str(), Bits(y).c_str(), Bits(AddStored(x, y)).c_str(),
                Bits(SubStored(x, y)).c_str(), Bits(MulStored(x, y)).c_str());
  }
}

void PrintRow(const Schedule& s, std::int32_t index) {
  const ScheduleRow r = s.Row(index);
  std::printf("  %" PRId32 " %s %s %s %s | %s %s %s %s\n", r.month, Amount(r.payment).c_str(),
              Amount(r.interest).c_str(), Amount(r.principal).c_str(), Amount(r.remaining).c_str(),
              Bits(r.payment).c_str(), Bits(r.interest).c_str(), Bits(r.principal).c_str(),
              Bits(r.remaining).c_str());
}

void Schedules(Random& rng, long count) {
  for (long i = 0; i < count; ++i) {
    const auto method = rng.Chance(50) ? RepaymentMethod::EqualInstallment : RepaymentMethod::EqualPrincipal;
    std::int32_t months;
    switch (rng.Below(10)) {
      case 0: months = static_cast<std::int32_t>(rng.Below(3)); break;  // 0, 1, 2
      case 1: months = static_cast<std::int32_t>(rng.Below(200000)); break;
      default: months = static_cast<std::int32_t>(1 + rng.Below(600));
    }
    // Loans in 万元 and yearly rates in percent, with two decimals as read.
    double loan = static_cast<double>(rng.Below(100000)) / 100.0;
    if (rng.Chance(5)) loan = static_cast<double>(rng.Below(1000000000000)) / 100.0;
    const double rate = rng.Chance(5) ? 0.0 : static_cast<double>(rng.Below(3000)) / 100.0;
    std::printf("schedule %s %" PRId32 " %s %s:", method == RepaymentMethod::EqualInstallment ? "EI" : "EP",
                months, Bits(loan).c_str(), Bits(rate).c_str());
    try {
      Schedule s = Schedule::Prepare(method, months, loan, rate);
      const Schedule::Outcome outcome = s.Run();
      if (outcome != Schedule::Outcome::Complete) {
        std::printf(" outcome %d after %" PRId32 " rows\n", static_cast<int>(outcome), s.RowCount());
        continue;
      }
      std::printf(" %s %s %s", Amount(s.Payment()).c_str(), Amount(s.Interest()).c_str(),
                  Amount(s.TotalRepaid()).c_str());
      if (method == RepaymentMethod::EqualPrincipal) std::printf(" %s", Amount(s.Decline()).c_str());
      std::printf(" | %s %s\n", Bits(s.Payment()).c_str(), Bits(s.Interest()).c_str());
      const std::int32_t n = s.RowCount();
      const auto any = static_cast<std::int32_t>(rng.Below(static_cast<std::uint64_t>(n)));  // n >= 1 here
      for (const std::int32_t index : {0, 1, n / 2, n - 2, n - 1, any}) {
        if (index >= 0 && index < n) PrintRow(s, index);
      }
    } catch (const MathError& e) {
      std::printf(" %s\n", e.what());
    }
  }
}

// Prepayments after a random month: the decision, the new payment and term,
// the result fields and the new months' first and last rows.
void Prepayments(Random& rng, long count) {
  for (long i = 0; i < count; ++i) {
    const auto method = rng.Chance(50) ? RepaymentMethod::EqualInstallment : RepaymentMethod::EqualPrincipal;
    const auto months = static_cast<std::int32_t>(rng.Chance(5) ? 2 + rng.Below(100000) : 2 + rng.Below(480));
    double loan = static_cast<double>(1 + rng.Below(100000)) / 100.0;
    if (rng.Chance(5)) loan = static_cast<double>(rng.Below(1000000000000)) / 100.0;
    const double rate = static_cast<double>(1 + rng.Below(3000)) / 100.0;
    const auto k = static_cast<std::int32_t>(1 + rng.Below(static_cast<std::uint64_t>(months - 1)));
    const double amount = static_cast<double>(rng.Below(static_cast<std::uint64_t>(loan * 100) + 2)) / 100.0;
    const auto choice = rng.Chance(50) ? PrepayChoice::ShortenTerm : PrepayChoice::LowerPayment;
    std::printf("prepay %s %" PRId32 " %s %s after %" PRId32 " %s %s:",
                method == RepaymentMethod::EqualInstallment ? "EI" : "EP", months, Bits(loan).c_str(),
                Bits(rate).c_str(), k, Bits(amount).c_str(),
                choice == PrepayChoice::ShortenTerm ? "shorten" : "lower");
    try {
      Schedule s = Schedule::Prepare(method, months, loan, rate);
      if (s.Run() != Schedule::Outcome::Complete) {
        std::printf(" schedule incomplete\n");
        continue;
      }
      const Prepayment plan = Prepayment::Plan(s, k, amount, choice);
      Schedule newMonths = plan.NewSchedule();
      if (newMonths.Run() != Schedule::Outcome::Complete) {
        std::printf(" new months incomplete after %" PRId32 "\n", newMonths.RowCount());
        continue;
      }
      const PrepaymentResults r = plan.Results(newMonths);
      std::printf(" %s %s %s %" PRId32 " %s | %" PRId32 " %" PRId32 " %s %s %s %s %s\n",
                  plan.PaysOff() ? "payoff" : "rest", Bits(plan.RemainingBefore()).c_str(),
                  Bits(plan.Remaining()).c_str(), plan.NewMonths(), Bits(plan.NewFixed()).c_str(), r.newEnd,
                  r.savedMonths, Amount(r.payment).c_str(), Amount(r.decline).c_str(),
                  Amount(r.interest).c_str(), Amount(r.savedInterest).c_str(), Amount(r.total).c_str());
      const std::int32_t n = newMonths.RowCount();
      for (const std::int32_t index : {0, n - 1}) {
        if (index >= 0 && index < n) PrintRow(newMonths, index);
      }
    } catch (const MathError& e) {
      std::printf(" %s\n", e.what());
    }
  }
}

// A loan of random inputs with up to 12 events: prepayments, rate changes
// or both, some of them past the term or after a pay-off.
LoanInputs RandomLoan(Random& rng, RepaymentMethod method) {
  LoanInputs in;
  in.method = method;
  in.months = static_cast<std::int32_t>(rng.Chance(5) ? 2 + rng.Below(100000) : 2 + rng.Below(480));
  in.loan = static_cast<double>(1 + rng.Below(300000)) / 100.0;
  if (rng.Chance(5)) in.loan = static_cast<double>(rng.Below(1000000000000)) / 100.0;
  in.rate = static_cast<double>(rng.Below(3000)) / 100.0;
  std::int32_t k = 0;
  const std::uint64_t events = rng.Below(13);
  for (std::uint64_t j = 0; j < events; ++j) {
    k += static_cast<std::int32_t>(1 + rng.Below(static_cast<std::uint64_t>(in.months) / (events + 1) + 1));
    PlanEvent e{k, {}, {}};
    if (rng.Chance(60)) {
      const double amount =
          static_cast<double>(rng.Below(static_cast<std::uint64_t>(in.loan * 12) + 2)) / 100.0;
      e.prepayment =
          PlanPrepayment{amount, rng.Chance(50) ? PrepayChoice::ShortenTerm : PrepayChoice::LowerPayment};
    }
    if (!e.prepayment || rng.Chance(30)) e.rate = static_cast<double>(rng.Below(3000)) / 100.0;
    in.events.push_back(e);
  }
  return in;
}

void PrintLoan(const char* what, const LoanInputs& in) {
  std::printf("%s %s %" PRId32 " %s %s", what, in.method == RepaymentMethod::EqualInstallment ? "EI" : "EP",
              in.months, Bits(in.loan).c_str(), Bits(in.rate).c_str());
  for (const PlanEvent& e : in.events) {
    std::printf(" %" PRId32, e.month);
    if (e.prepayment) {
      std::printf(":%s:%s", Bits(e.prepayment->amount).c_str(),
                  e.prepayment->choice == PrepayChoice::ShortenTerm ? "shorten" : "lower");
    }
    if (e.rate) std::printf("@%s", Bits(*e.rate).c_str());
  }
  std::printf(":");
}

void PrintPlanRow(const ScheduleRow& r) {
  std::printf("  %" PRId32 " %s %s %s %s | %s %s %s %s\n", r.month, Amount(r.payment).c_str(),
              Amount(r.interest).c_str(), Amount(r.principal).c_str(), Amount(r.remaining).c_str(),
              Bits(r.payment).c_str(), Bits(r.interest).c_str(), Bits(r.principal).c_str(),
              Bits(r.remaining).c_str());
}

// Plans: the outcome or the refusal, the results, the segments and a row at
// each end of every segment.
void Plans(Random& rng, long count) {
  for (long i = 0; i < count; ++i) {
    const LoanInputs in =
        RandomLoan(rng, rng.Chance(50) ? RepaymentMethod::EqualInstallment : RepaymentMethod::EqualPrincipal);
    PrintLoan("plan", in);
    try {
      LoanPlan plan(in);
      const Schedule::Outcome outcome = plan.Run();
      if (outcome != Schedule::Outcome::Complete) {
        std::printf(" outcome %d after %" PRId32 " rows\n", static_cast<int>(outcome), plan.RowCount());
        continue;
      }
      const LoanFigures o = plan.Original();
      const PlanResults r = plan.Results();
      std::printf(" %s %s %s %s | %" PRId32 " %" PRId32 " %s %s %s %" PRId32 "\n", Amount(o.payment).c_str(),
                  Amount(o.interest).c_str(), Amount(o.total).c_str(), Amount(o.decline).c_str(), r.lastMonth,
                  r.savedMonths, Amount(r.interest).c_str(), Amount(r.savedInterest).c_str(),
                  Amount(r.total).c_str(), r.payoffMonth.value_or(0));
      for (const PlanSegment& s : plan.Segments()) {
        std::printf(" segment %" PRId32 "..%" PRId32 " %s %s %s\n", s.firstMonth, s.lastMonth,
                    Bits(s.monthlyRate).c_str(), Bits(s.fixed).c_str(), Amount(s.payment).c_str());
        PrintPlanRow(plan.Row(s.firstMonth - 1));
        if (s.lastMonth != s.firstMonth) PrintPlanRow(plan.Row(s.lastMonth - 1));
      }
    } catch (const MathError& e) {
      std::printf(" %s\n", e.what());
    } catch (const PlanRefused& e) {
      std::printf(" refused %d %zu %" PRId32 " %" PRId32 "\n", static_cast<int>(e.Why()), e.Event(),
                  e.Month(), e.Limit());
    }
  }
}

std::string Amount(const AmountCents& c) { return Ascii(AmountText(c, u'.')); }

// Combined loans: the figures in cents and a few combined months.
void CombinedLoans(Random& rng, long count) {
  for (long i = 0; i < count; ++i) {
    const auto method = rng.Chance(50) ? RepaymentMethod::EqualInstallment : RepaymentMethod::EqualPrincipal;
    const LoanInputs fund = RandomLoan(rng, method), commercial = RandomLoan(rng, method);
    PrintLoan("combined", fund);
    PrintLoan(" and", commercial);
    try {
      CombinedLoan loan(fund, commercial);
      const Schedule::Outcome outcome = loan.Run();
      if (outcome != Schedule::Outcome::Complete) {
        std::printf(" outcome %d\n", static_cast<int>(outcome));
        continue;
      }
      const CombinedFigures o = loan.Original();
      const CombinedResults r = loan.Results();
      std::printf(" %s %s %s %s | %" PRId32 " %" PRId32 " %s %s %s %" PRId32 "\n", Amount(o.payment).c_str(),
                  Amount(o.interest).c_str(), Amount(o.total).c_str(), Amount(o.decline).c_str(), r.lastMonth,
                  r.savedMonths, Amount(r.interest).c_str(), Amount(r.savedInterest).c_str(),
                  Amount(r.total).c_str(), r.payoffMonth.value_or(0));
      const std::int32_t n = loan.RowCount();
      const auto any = static_cast<std::int32_t>(rng.Below(static_cast<std::uint64_t>(n)));
      for (const std::int32_t index : {0, n / 2, n - 1, any}) {
        const CombinedRow c = loan.Row(index);
        std::printf("  %" PRId32 " %s %s %s %s %s %s\n", c.month, Amount(c.payment).c_str(),
                    Amount(c.interest).c_str(), Amount(c.principal).c_str(), Amount(c.remaining).c_str(),
                    Amount(c.fundPayment).c_str(), Amount(c.commercialPayment).c_str());
      }
    } catch (const MathError& e) {
      std::printf(" %s\n", e.what());
    } catch (const PlanRefused& e) {
      std::printf(" refused %s\n", e.what());
    }
  }
}

namespace dated {

using namespace jorvane::ledger;
using jorvane::ledger::PrepayChoice;  // the numeric core has one too

Date On(const char* text) { return *Date::Parse(text); }
Rate R(std::int64_t tenThousandths) { return Rate{tenThousandths}; }

// Four loans of different shapes: a combined loan with an LPR part (a
// spread cut, newer LPR months) and a shortening prepayment; equal
// principal repriced every 3 months on the anniversary from a first period
// of 41 days, 次期生效, with a lowering prepayment; a start from a
// statement (835,491.00 at 3.65 %, equal principal) with a new rate; a
// 公积金 loan across the 2024 and 2025 cuts paid off early.
std::vector<Loan> Loans() {
  std::vector<Loan> loans;
  loans.push_back(jorvane::ledger::testing::ExampleCombinedLoan());
  {
    Loan loan;
    loan.method = Method::EqualPrincipal;
    loan.mode = RateMode::NextPeriod;
    loan.start = On("2024-01-20");
    loan.dueDay = 1;
    loan.firstDue = On("2024-03-01");
    Part part{PartKind::Commercial, 123'456'780, 240, {}, {}, {}};
    part.rate.kind = RateKind::Lpr;
    part.rate.spreadBp = 35;
    part.rate.term = LprTerm::OneYear;
    part.rate.reprice = RepriceOrigin::Anniversary;
    part.rate.cycleMonths = 3;
    part.events.push_back(Event::Prepay(On("2025-06-01"), 20'000'000, PrepayChoice::Reduce));
    loan.parts = {part};
    loans.push_back(loan);
  }
  {
    Loan loan;
    loan.method = Method::EqualPrincipal;
    loan.start = On("2020-05-20");
    Part part{PartKind::Commercial, 100'000'000, 360, {}, {}, {}};
    part.rate.annual = R(36500);
    part.from = Statement{On("2025-04-20"), 83'549'100, 300, R(36500), {}, {}};
    part.events.push_back(Event::NewRate(On("2026-02-03"), R(33250)));
    loan.parts = {part};
    loan.asOf = On("2025-08-01");
    loans.push_back(loan);
  }
  {
    Loan loan;
    loan.start = On("2023-08-31");
    Part part{PartKind::Fund, 60'000'000, 60, {}, {}, {}};
    part.rate.kind = RateKind::Fund;
    part.events.push_back(Event::Prepay(On("2024-11-30"), 5'000'000, PrepayChoice::Reduce));
    part.events.push_back(Event::Prepay(On("2026-02-28"), 60'000'000));
    loan.parts = {part};
    loans.push_back(loan);
  }
  return loans;
}

void Ledgers() {
  for (const Loan& loan : Loans()) {
    std::printf("ledger %s\n", loan.start.Text().c_str());
    try {
      const LoanLedger ledger = Post(loan);
      for (const LoanLedger::Place place : ledger.Merged()) {
        const std::vector<std::string> cells = LedgerCells(ledger, place);
        std::string line;
        for (const std::string& cell : cells) line += (line.empty() ? "" : ",") + cell;
        std::printf(" %s\n", line.c_str());
      }
      for (const PartLedger& part : ledger.parts) {
        std::printf(" part %s %" PRId32 " %s %s %s %s %s\n", KindText(part.kind), part.periods,
                    part.lastDue.Text().c_str(), CentsText(part.firstPayment).c_str(),
                    CentsText(part.interest).c_str(), CentsText(part.principal).c_str(),
                    CentsText(part.savedInterest).c_str());
        if (loan.asOf) {
          const StandingOn on = part.On(*loan.asOf);
          std::printf("  on %s %" PRId32 " %s %s %s %s %s\n", on.date.Text().c_str(), on.paidPeriods,
                      CentsText(on.paidPrincipal).c_str(), CentsText(on.paidInterest).c_str(),
                      CentsText(on.balance).c_str(), on.nextDue ? on.nextDue->Text().c_str() : "-",
                      on.nextPayment ? CentsText(*on.nextPayment).c_str() : "-");
        }
      }
      std::printf(" total %s %s\n", CentsText(ledger.Interest()).c_str(), CentsText(ledger.Total()).c_str());
    } catch (const Refused& e) {
      std::printf(" refused %s\n", e.what());
    } catch (const MathError& e) {
      std::printf(" %s\n", e.what());
    }
  }
}

}  // namespace dated

}  // namespace

int main(int argc, char** argv) {
  const long scale = argc > 1 ? std::atol(argv[1]) : 1;
  if (scale < 1) {
    std::fprintf(stderr, "usage: numeric_table [SCALE >= 1]\n");
    return 2;
  }
  Random rng(20261215);
  FieldReadings(rng, 30000 * scale);
  AmountsAndRounding(rng, 30000 * scale);
  FarValues(rng, 5000 * scale);
  Operations(rng, 30000 * scale);
  Schedules(rng, 4000 * scale);
  Prepayments(rng, 2000 * scale);
  Plans(rng, 400 * scale);
  CombinedLoans(rng, 200 * scale);
  dated::Ledgers();
  return std::fflush(stdout) == 0 ? 0 : 1;
}
