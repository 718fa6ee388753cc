#pragma once
// A plan's inputs as the worked cases type them: every number a text read as
// the panel and the dialogs read their fields, an event's missing amount or
// rate an empty text.
//
//   InputsOf(EqualInstallment, 240, u"50", u"3.1", {{36, u"10", ShortenTerm, u""}})

#include <stdexcept>
#include <string>
#include <vector>

#include "numeric/LoanPlan.h"
#include "numeric/NumberText.h"
#include "tests/support/NumericTexts.h"

namespace jorvane::numeric::testing {

// The methods and the choices, short, for tables of cases.
inline constexpr auto EI = RepaymentMethod::EqualInstallment;
inline constexpr auto EP = RepaymentMethod::EqualPrincipal;
inline constexpr auto kShorten = PrepayChoice::ShortenTerm;
inline constexpr auto kLower = PrepayChoice::LowerPayment;

inline double Read(const std::u16string& text) {
  const FieldRead<double> r = ReadFloatField(text, -1, u'.');
  if (!r.valid) throw std::runtime_error("invalid input " + jorvane::testsupport::Ascii(text));
  return r.value;
}

struct EventText {
  int month;
  const char16_t* amount;  // empty: no prepayment
  PrepayChoice choice;
  const char16_t* rate;  // empty: no new rate
};

inline PlanEvent EventOf(const EventText& e) {
  PlanEvent event{e.month, {}, {}};
  if (*e.amount) event.prepayment = PlanPrepayment{Read(e.amount), e.choice};
  if (*e.rate) event.rate = Read(e.rate);
  return event;
}

inline LoanInputs InputsOf(RepaymentMethod method, int months, const char16_t* loan, const char16_t* rate,
                           const std::vector<EventText>& events) {
  LoanInputs inputs{method, months, Read(loan), Read(rate), {}};
  for (const EventText& e : events) inputs.events.push_back(EventOf(e));
  return inputs;
}

}  // namespace jorvane::numeric::testing
