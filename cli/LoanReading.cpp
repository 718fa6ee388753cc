#include "cli/LoanReading.h"

#include <map>

#include "cli/Echo.h"

#include "numeric/NumberText.h"
#include "numeric/Utf8.h"

namespace jorvane::cli {
namespace {

using numeric::FieldRead;
using numeric::PlanEvent;

constexpr char16_t kSeparator = u'.';

std::string Quoted(const std::string& option, const std::string& value) {
  return option + " \"" + Echo(value) + "\"";
}

[[noreturn]] void Invalid(const std::string& option, const std::string& value) {
  throw UsageError(Quoted(option, value) + ": 请重新输入正确的数据!");
}

// A text that is not well-formed UTF-8 is no field's text: it does not read.
std::u16string Units(const std::string& option, const std::string& text, const std::string& shown) {
  std::optional<std::u16string> units = numeric::DecodeUtf8(text);
  if (!units) Invalid(option, shown);
  return std::move(*units);
}

double ReadAmount(const std::string& option, const std::string& text, const std::string& shown) {
  std::u16string units = Units(option, text, shown);
  try {
    const FieldRead<double> r = numeric::ReadFloatField(units, -1, kSeparator);
    if (!r.valid) Invalid(option, shown);
    return r.value;
  } catch (const numeric::MathError& e) {
    throw LocatedError(option + " " + Echo(shown), e);
  }
}

std::int32_t ReadCount(const std::string& option, const std::string& text, const std::string& shown) {
  const FieldRead<std::int32_t> r = numeric::ReadIntField(Units(option, text, shown), -1, kSeparator);
  if (!r.valid) Invalid(option, shown);
  return r.value;
}

numeric::PrepayChoice ReadChoice(const std::string& option, const std::string& text,
                                 const std::string& shown) {
  if (text == "缩短" || text == "shorten") return numeric::PrepayChoice::ShortenTerm;
  if (text == "减少" || text == "lower") return numeric::PrepayChoice::LowerPayment;
  throw UsageError(Quoted(option, shown) + ": the choice is 缩短 (shorten) or 减少 (lower)");
}

std::vector<std::string> Split(const std::string& s) {
  std::vector<std::string> parts(1);
  for (const char c : s) {
    if (c == ':') {
      parts.emplace_back();
    } else {
      parts.back() += c;
    }
  }
  return parts;
}

void Read(const PartOptions& part, const char* prefix, numeric::RepaymentMethod method,
          numeric::LoanInputs& inputs, std::vector<std::string>& names) {
  const std::string p = std::string("--") + prefix;
  inputs.method = method;
  inputs.loan = ReadAmount(p + "loan", *part.loan, *part.loan);
  inputs.months = ReadCount(p + "months", *part.months, *part.months);
  inputs.rate = ReadAmount(p + "rate", *part.rate, *part.rate);

  // A prepayment and a new rate after the same month are one event; a second
  // of either kind is an event of its own, which the plan refuses.
  std::map<std::int32_t, std::size_t> byMonth;
  for (const EventOption& e : part.events) {
    const std::vector<std::string> fields = Split(e.value);
    const bool fits = e.prepayment ? fields.size() == 2 || fields.size() == 3 : fields.size() == 2;
    if (!fits) {
      throw UsageError(Quoted(e.option, e.value) + ": expected " +
                       (e.prepayment ? "K:万元 or K:万元:缩短|减少" : "K:年利率"));
    }
    const std::int32_t k = ReadCount(e.option, fields[0], e.value);
    std::optional<numeric::PlanPrepayment> prepayment;
    std::optional<double> rate;
    if (e.prepayment) {
      const double amount = ReadAmount(e.option, fields[1], e.value);
      if (amount == 0) Invalid(e.option, e.value);  // as the prepayment dialog: nothing to pay
      prepayment =
          numeric::PlanPrepayment{amount, fields.size() == 3 ? ReadChoice(e.option, fields[2], e.value)
                                                             : numeric::PrepayChoice::ShortenTerm};
    } else {
      rate = ReadAmount(e.option, fields[1], e.value);
    }
    const auto found = byMonth.find(k);
    if (found != byMonth.end()) {
      PlanEvent& same = inputs.events[found->second];
      if ((prepayment && !same.prepayment) || (rate && !same.rate)) {
        if (prepayment) same.prepayment = prepayment;
        if (rate) same.rate = rate;
        names[found->second] += " and " + e.option + " " + Echo(e.value);
        continue;
      }
    } else {
      byMonth[k] = inputs.events.size();
    }
    inputs.events.push_back({k, prepayment, rate});
    names.push_back(e.option + " " + Echo(e.value));
  }
}

void Require(const PartOptions& part, const char* prefix) {
  for (const auto& [field, name] :
       {std::pair{&part.loan, "loan"}, {&part.months, "months"}, {&part.rate, "rate"}}) {
    if (!*field) throw UsageError(std::string("missing --") + prefix + name, true);
  }
}

}  // namespace

std::string BoxText(std::string message) {
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') message += '.';
  return message;
}

ReadLoan ReadLoanOptions(const Request& request) {
  numeric::RepaymentMethod method = numeric::RepaymentMethod::EqualInstallment;
  if (request.method) {
    const std::string& m = *request.method;
    if (m == "等额本息" || m == "equal-installment") {
      method = numeric::RepaymentMethod::EqualInstallment;
    } else if (m == "等额本金" || m == "equal-principal") {
      method = numeric::RepaymentMethod::EqualPrincipal;
    } else {
      throw UsageError(Quoted("--method", m) +
                       ": the method is 等额本息 (equal-installment) or 等额本金 (equal-principal)");
    }
  }
  Require(request.fund, "");
  if (request.combined) Require(request.commercial, "commercial-");

  ReadLoan loan;
  Read(request.fund, "", method, loan.fund, loan.fundEvents);
  if (request.combined) {
    loan.commercial.emplace();
    Read(request.commercial, "commercial-", method, *loan.commercial, loan.commercialEvents);
  }
  return loan;
}

}  // namespace jorvane::cli
