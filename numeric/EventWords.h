#pragma once
// A plan's event in words, as every window, page, chart and the command line
// name it: the month it follows, the prepayment with its choice, the new rate.
// Numbers are written as the input fields show them back (NormalForm, the
// month as IntegerText), with the decimal separator the caller passes (the
// regional one in the program, a full stop on the command line). Pure C++,
// no widgets.
//
//   {36, PlanPrepayment{10, ShortenTerm}, 3.1}, u'.'
//     -> "第 36 期后提前还款 10 万元（缩短还款期限），年利率改为 3.1%"
//   {12, PlanPrepayment{2.5, LowerPayment}, {}}, u','
//     -> "第 12 期后提前还款 2,5 万元（减少每月还款）"
//   {60, {}, 3.85}, u','
//     -> "第 60 期后年利率改为 3,85%"
//
// A single prepayment after a schedule's month is the event without a rate.

#include <string>
#include <string_view>

#include "numeric/LoanPlan.h"
#include "numeric/PrepayDecision.h"

namespace jorvane::numeric {

// "缩短还款期限" or "减少每月还款".
std::u16string_view ChoiceWords(PrepayChoice choice);

std::u16string EventWords(const PlanEvent& event, char16_t sep);

}  // namespace jorvane::numeric
