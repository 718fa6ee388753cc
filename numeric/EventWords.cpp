/*
 * Builds an event's phrase by appending its optional parts in fixed order, prepayment before rate.
 */
#include "numeric/EventWords.h"

#include "numeric/Extended.h"
#include "numeric/NumberText.h"

namespace jorvane::numeric {

std::u16string_view ChoiceWords(PrepayChoice choice) {
  // Any value but ShortenTerm gets the second wording.
  return choice == PrepayChoice::ShortenTerm ? u"缩短还款期限" : u"减少每月还款";
}

std::u16string EventWords(const PlanEvent& event, char16_t sep) {
  std::u16string text = u"第 " + IntegerText(event.month) + u" 期后";
  if (event.prepayment) {
    text += u"提前还款 " + NormalForm(Extended(event.prepayment->amount), sep) + u" 万元（";
    text += ChoiceWords(event.prepayment->choice);
    text += u'）';
  }
  if (event.rate) {
    // The comma only joins two parts; a rate alone follows the month directly.
    if (event.prepayment) text += u'，';
    text += u"年利率改为 " + NormalForm(Extended(*event.rate), sep) + u'%';
  }
  return text;
}

}  // namespace jorvane::numeric
