// A plan's event in words, with either separator: each part present alone
// and together, numbers in the forms the fields show them back.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "numeric/EventWords.h"
#include "tests/support/NumericChecks.h"

using jorvane::numeric::EventWords;
using jorvane::numeric::PlanEvent;
using jorvane::numeric::PlanPrepayment;
using jorvane::numeric::PrepayChoice;
using jorvane::testsupport::SameText;

TEST(EventWords, EachPartWithEitherSeparator) {
  constexpr auto kShortenWords = PrepayChoice::ShortenTerm;
  constexpr auto kLowerWords = PrepayChoice::LowerPayment;
  struct Case {
    PlanEvent event;
    char16_t sep;
    std::u16string words;
  };
  const Case cases[] = {
      {{36, PlanPrepayment{10, kShortenWords}, 3.1},
       u'.',
       u"第 36 期后提前还款 10 万元（缩短还款期限），年利率改为 3.1%"},
      {{12, PlanPrepayment{2.5, kLowerWords}, {}}, u',', u"第 12 期后提前还款 2,5 万元（减少每月还款）"},
      {{60, {}, 3.85}, u'.', u"第 60 期后年利率改为 3.85%"},
      // The normal form's limits: 15 digits, exponents from 10^15 and below 10^-4.
      {{2147483646, PlanPrepayment{1e15, kLowerWords}, 0.00009},
       u',',
       u"第 2147483646 期后提前还款 1E15 万元（减少每月还款），年利率改为 9E-5%"},
      {{1, {}, 0}, u',', u"第 1 期后年利率改为 0%"},
      {{7, PlanPrepayment{123456.789012345678, kShortenWords}, 0.0001},
       u',',
       u"第 7 期后提前还款 123456,789012346 万元（缩短还款期限），年利率改为 0,0001%"},
  };
  for (const Case& c : cases) EXPECT_PRED_FORMAT2(SameText, EventWords(c.event, c.sep), c.words);
}
