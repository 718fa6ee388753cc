#include "cli/JsonOutput.h"

#include <string>

#include "cli/OutputTexts.h"
#include "numeric/NumberText.h"

namespace jorvane::cli {
namespace {

using numeric::AmountCents;

std::string Text(double amount) { return "\"" + Ascii(numeric::AmountText(amount, u'.')) + "\""; }
std::string Text(const AmountCents& cents) { return "\"" + Ascii(numeric::AmountText(cents, u'.')) + "\""; }
std::string Month(std::int32_t m) { return std::to_string(m); }
std::string Month(const std::optional<std::int32_t>& m) { return m ? std::to_string(*m) : "null"; }

// The members of an object, one a line, at an indent.
std::string Object(const std::vector<std::pair<std::string, std::string>>& members, int indent) {
  const std::string pad(static_cast<std::size_t>(indent) + 2, ' ');
  std::string s = "{\n";
  for (std::size_t i = 0; i < members.size(); ++i) {
    s += pad + "\"" + members[i].first + "\": " + members[i].second + (i + 1 < members.size() ? ",\n" : "\n");
  }
  return s + std::string(static_cast<std::size_t>(indent), ' ') + "}";
}

using Members = std::vector<std::pair<std::string, std::string>>;

// One loan's "original" and "plan", at an indent: its figures formed first.
Members PlanMembers(const numeric::LoanPlan& plan, int indent) {
  const numeric::LoanFigures o = plan.Original();
  const numeric::PlanResults r = plan.Results();
  const bool principal = plan.Method() == numeric::RepaymentMethod::EqualPrincipal;
  Members original = {{"last_month", Month(o.lastMonth)},
                      {"payment", Text(o.payment)},
                      {"interest", Text(o.interest)},
                      {"total", Text(o.total)}};
  if (principal) original.emplace_back("decline", Text(o.decline));

  std::string segments = "[";
  for (const numeric::PlanSegment& s : plan.Segments()) {
    std::string one = "{\"first_month\": " + Month(s.firstMonth) + ", \"last_month\": " + Month(s.lastMonth) +
                      ", \"rate\": \"" + Ascii(numeric::NormalForm(s.annualRate, u'.')) +
                      "\", \"payment\": " + Text(s.payment);
    if (principal) one += ", \"principal\": " + Text(s.fixed);
    segments += (segments.size() > 1 ? ",\n" : "\n") +
                std::string(static_cast<std::size_t>(indent) + 6, ' ') + one + "}";
  }
  segments += "\n" + std::string(static_cast<std::size_t>(indent) + 4, ' ') + "]";
  const Members result = {{"last_month", Month(r.lastMonth)},
                          {"interest", Text(r.interest)},
                          {"total", Text(r.total)},
                          {"saved_months", Month(r.savedMonths)},
                          {"saved_interest", Text(r.savedInterest)},
                          {"payoff_month", Month(r.payoffMonth)},
                          {"segments", segments}};
  return {{"original", Object(original, indent + 2)}, {"plan", Object(result, indent + 2)}};
}

std::string Method(numeric::RepaymentMethod m) { return std::string("\"") + MethodName(m) + "\""; }

}  // namespace

void WriteJson(const numeric::LoanPlan& plan, OutputBuffer& out) {
  Members members = {{"method", Method(plan.Method())}};
  for (auto& m : PlanMembers(plan, 0)) members.push_back(std::move(m));
  out.Put(Object(members, 0));
  out.Put("\n");
}

void WriteJson(const numeric::CombinedLoan& loan, OutputBuffer& out) {
  const numeric::CombinedFigures o = loan.Original();
  const numeric::CombinedResults r = loan.Results();
  const std::string fund = Object(PlanMembers(loan.Part(numeric::LoanPart::Fund), 4), 4);
  const std::string commercial = Object(PlanMembers(loan.Part(numeric::LoanPart::Commercial), 4), 4);
  Members original = {{"last_month", Month(o.lastMonth)},
                      {"payment", Text(o.payment)},
                      {"interest", Text(o.interest)},
                      {"total", Text(o.total)}};
  if (loan.Part(numeric::LoanPart::Fund).Method() == numeric::RepaymentMethod::EqualPrincipal) {
    original.emplace_back("decline", Text(o.decline));
  }
  const Members result = {{"last_month", Month(r.lastMonth)},
                          {"interest", Text(r.interest)},
                          {"total", Text(r.total)},
                          {"saved_months", Month(r.savedMonths)},
                          {"saved_interest", Text(r.savedInterest)},
                          {"payoff_month", Month(r.payoffMonth)}};
  out.Put(Object({{"method", Method(loan.Part(numeric::LoanPart::Fund).Method())},
                  {"original", Object(original, 2)},
                  {"plan", Object(result, 2)},
                  {"parts", Object({{"provident_fund", fund}, {"commercial", commercial}}, 2)}},
                 0));
  out.Put("\n");
}

}  // namespace jorvane::cli
