#pragma once
// The options' texts read as the panel reads its fields (numeric/NumberText.h,
// the decimal separator always '.'): the loan and the amounts as the loan
// field, the term and the event months as the term field, the rates as the
// rate field; an empty field has no default. The panel's order: loan, term,
// rate, then the events as given; the 公积金 part before the 商业 part.
//
//   --loan 50 --months 240 --rate 3.25 --prepay 36:10 --rate-change 36:3.1
//   -> {EqualInstallment, 240, 50, 3.25, {{36, {10, ShortenTerm}, 3.1}}}
//
// Throws UsageError naming the option for a missing option or a value that
// does not read, and the MathError of the readers (EOverflow for a value whose
// 15 digits leave the double range), as the panel would show it.

#include <optional>
#include <string>
#include <vector>

#include "cli/Arguments.h"
#include "numeric/LoanPlan.h"

namespace jorvane::cli {

struct ReadLoan {
  numeric::LoanInputs fund;  // the loan, or the 公积金 part
  std::optional<numeric::LoanInputs> commercial;
  // The options of each event, by the events' order in `fund` and
  // `commercial`: "--prepay 36:10 and --rate-change 36:3.1".
  std::vector<std::string> fundEvents, commercialEvents;
};

ReadLoan ReadLoanOptions(const Request& request);

// UTF-8 to the readers' UTF-16 (malformed bytes become U+FFFD, which no
// reader takes).
std::u16string Utf16(const std::string& utf8);

}  // namespace jorvane::cli
