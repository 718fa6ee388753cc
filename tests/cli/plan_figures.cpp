// The numeric core's figures of a plan or a combined loan, printed for the
// command line's tests to compare with: rows by Row (a replay per month, not
// the forward passes the command line streams), the figures, the segments.
//
//   plan_figures METHOD MONTHS LOAN RATE [EVENT...] [+ MONTHS LOAN RATE [EVENT...]]
//
// METHOD is EI or EP; an EVENT is K:AMOUNT:shorten|lower, K@RATE or both
// (K:AMOUNT:lower@RATE); "+" starts the commercial part of a combined loan.
// Numbers are read as the panel's fields read them. Prints
//   row MONTH PAYMENT INTEREST PRINCIPAL REMAINING [FUND COMMERCIAL]
//   original LAST PAYMENT INTEREST TOTAL DECLINE
//   plan LAST SAVED INTEREST SAVED_INTEREST TOTAL PAYOFF|null
//   segment PART FIRST LAST RATE PAYMENT PRINCIPAL   (each part's, 0 or 1)
//   part PART original ... / part PART plan ...      (a combined loan's parts)
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "numeric/CombinedLoan.h"
#include "numeric/LoanPlan.h"
#include "numeric/NumberText.h"

using namespace jorvane::numeric;

namespace {

std::u16string Utf16(const std::string& s) { return {s.begin(), s.end()}; }
std::string Ascii(const std::u16string& s) { return {s.begin(), s.end()}; }
std::string Text(double v) { return Ascii(AmountText(v, u'.')); }
std::string Text(const AmountCents& c) { return Ascii(AmountText(c, u'.')); }

double Number(const std::string& s) {
  const FieldRead<double> r = ReadFloatField(Utf16(s), -1, u'.');
  if (!r.valid) {
    std::fprintf(stderr, "plan_figures: %s does not read\n", s.c_str());
    std::exit(2);
  }
  return r.value;
}

// MONTHS LOAN RATE [EVENT...] from args[i], up to a "+" or the end.
LoanInputs Part(RepaymentMethod method, const std::vector<std::string>& args, std::size_t& i) {
  LoanInputs in{method, std::atoi(args.at(i).c_str()), Number(args.at(i + 1)), Number(args.at(i + 2)), {}};
  for (i += 3; i < args.size() && args[i] != "+"; ++i) {
    std::string e = args[i];
    PlanEvent event{std::atoi(e.c_str()), {}, {}};
    if (const std::size_t at = e.find('@'); at != std::string::npos) {
      event.rate = Number(e.substr(at + 1));
      e = e.substr(0, at);
    }
    if (const std::size_t colon = e.find(':'); colon != std::string::npos) {
      const std::size_t second = e.find(':', colon + 1);
      event.prepayment = PlanPrepayment{
          Number(e.substr(colon + 1, second - colon - 1)),
          e.substr(second + 1) == "lower" ? PrepayChoice::LowerPayment : PrepayChoice::ShortenTerm};
    }
    in.events.push_back(event);
  }
  return in;
}

void Figures(const char* prefix, const LoanPlan& plan) {
  const LoanFigures o = plan.Original();
  const PlanResults r = plan.Results();
  std::printf("%soriginal %d %s %s %s %s\n", prefix, o.lastMonth, Text(o.payment).c_str(),
              Text(o.interest).c_str(), Text(o.total).c_str(), Text(o.decline).c_str());
  std::printf("%splan %d %d %s %s %s %s\n", prefix, r.lastMonth, r.savedMonths, Text(r.interest).c_str(),
              Text(r.savedInterest).c_str(), Text(r.total).c_str(),
              r.payoffMonth ? std::to_string(*r.payoffMonth).c_str() : "null");
}

void Segments(int part, const LoanPlan& plan) {
  for (const PlanSegment& s : plan.Segments()) {
    std::printf("segment %d %d %d %s %s %s\n", part, s.firstMonth, s.lastMonth,
                Ascii(NormalForm(s.annualRate, u'.')).c_str(), Text(s.payment).c_str(),
                Text(s.fixed).c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() < 4) {
    std::fprintf(stderr,
                 "usage: plan_figures EI|EP MONTHS LOAN RATE [EVENT...] [+ MONTHS LOAN RATE [EVENT...]]\n");
    return 2;
  }
  const RepaymentMethod method =
      args[0] == "EP" ? RepaymentMethod::EqualPrincipal : RepaymentMethod::EqualInstallment;
  std::size_t i = 1;
  const LoanInputs fund = Part(method, args, i);
  if (i == args.size()) {
    LoanPlan plan(fund);
    if (plan.Run() != Schedule::Outcome::Complete) return 1;
    for (std::int32_t m = 0; m < plan.RowCount(); ++m) {
      const ScheduleRow r = plan.Row(m);
      std::printf("row %d %s %s %s %s\n", r.month, Text(r.payment).c_str(), Text(r.interest).c_str(),
                  Text(r.principal).c_str(), Text(r.remaining).c_str());
    }
    Figures("", plan);
    Segments(0, plan);
    return 0;
  }
  ++i;
  CombinedLoan loan(fund, Part(method, args, i));
  if (loan.Run() != Schedule::Outcome::Complete) return 1;
  for (std::int32_t m = 0; m < loan.RowCount(); ++m) {
    const CombinedRow r = loan.Row(m);
    std::printf("row %d %s %s %s %s %s %s\n", r.month, Text(r.payment).c_str(), Text(r.interest).c_str(),
                Text(r.principal).c_str(), Text(r.remaining).c_str(), Text(r.fundPayment).c_str(),
                Text(r.commercialPayment).c_str());
  }
  const CombinedFigures o = loan.Original();
  const CombinedResults r = loan.Results();
  std::printf("original %d %s %s %s %s\n", o.lastMonth, Text(o.payment).c_str(), Text(o.interest).c_str(),
              Text(o.total).c_str(), Text(o.decline).c_str());
  std::printf("plan %d %d %s %s %s %s\n", r.lastMonth, r.savedMonths, Text(r.interest).c_str(),
              Text(r.savedInterest).c_str(), Text(r.total).c_str(),
              r.payoffMonth ? std::to_string(*r.payoffMonth).c_str() : "null");
  Figures("part 0 ", loan.Part(LoanPart::Fund));
  Figures("part 1 ", loan.Part(LoanPart::Commercial));
  Segments(0, loan.Part(LoanPart::Fund));
  Segments(1, loan.Part(LoanPart::Commercial));
  return 0;
}
