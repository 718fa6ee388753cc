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

// One loan's "original" and "plan", at an indent: its figures formed first.
JsonMembers PlanMembers(const numeric::LoanPlan& plan, int indent) {
  const numeric::LoanFigures o = plan.Original();
  const numeric::PlanResults r = plan.Results();
  const bool principal = plan.Method() == numeric::RepaymentMethod::EqualPrincipal;
  JsonMembers original = {{"last_month", Month(o.lastMonth)},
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
  const JsonMembers result = {{"last_month", Month(r.lastMonth)},
                              {"interest", Text(r.interest)},
                              {"total", Text(r.total)},
                              {"saved_months", Month(r.savedMonths)},
                              {"saved_interest", Text(r.savedInterest)},
                              {"payoff_month", Month(r.payoffMonth)},
                              {"segments", segments}};
  return {{"original", JsonObject(original, indent + 2)}, {"plan", JsonObject(result, indent + 2)}};
}

std::string Method(numeric::RepaymentMethod m) { return std::string("\"") + MethodName(m) + "\""; }

}  // namespace

void WriteJson(const numeric::LoanPlan& plan, OutputBuffer& out) {
  JsonMembers members = {{"method", Method(plan.Method())}};
  for (auto& m : PlanMembers(plan, 0)) members.push_back(std::move(m));
  out.Put(JsonObject(members, 0));
  out.Put("\n");
}

void WriteJson(const numeric::CombinedLoan& loan, OutputBuffer& out) {
  const numeric::CombinedFigures o = loan.Original();
  const numeric::CombinedResults r = loan.Results();
  const std::string fund = JsonObject(PlanMembers(loan.Part(numeric::LoanPart::Fund), 4), 4);
  const std::string commercial = JsonObject(PlanMembers(loan.Part(numeric::LoanPart::Commercial), 4), 4);
  JsonMembers original = {{"last_month", Month(o.lastMonth)},
                          {"payment", Text(o.payment)},
                          {"interest", Text(o.interest)},
                          {"total", Text(o.total)}};
  if (loan.Part(numeric::LoanPart::Fund).Method() == numeric::RepaymentMethod::EqualPrincipal) {
    original.emplace_back("decline", Text(o.decline));
  }
  const JsonMembers result = {{"last_month", Month(r.lastMonth)},
                              {"interest", Text(r.interest)},
                              {"total", Text(r.total)},
                              {"saved_months", Month(r.savedMonths)},
                              {"saved_interest", Text(r.savedInterest)},
                              {"payoff_month", Month(r.payoffMonth)}};
  out.Put(JsonObject({{"method", Method(loan.Part(numeric::LoanPart::Fund).Method())},
                      {"original", JsonObject(original, 2)},
                      {"plan", JsonObject(result, 2)},
                      {"parts", JsonObject({{"provident_fund", fund}, {"commercial", commercial}}, 2)}},
                     0));
  out.Put("\n");
}

}  // namespace jorvane::cli
