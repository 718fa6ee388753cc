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
// does not read (one that is not well-formed UTF-8 among them, numeric/Utf8.h),
// and LocatedError naming it for the MathError of the readers (EOverflow for
// a value whose 15 digits leave the double range), as the panel would show
// it.

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/Arguments.h"
#include "numeric/LoanPlan.h"
#include "numeric/MathErrors.h"

namespace jorvane::cli {

// The calculator's error box: a full stop after a message that ends in a
// letter or digit.
std::string BoxText(std::string message);

// An arithmetic error with where it arose (an option as typed, an event),
// before the error box's message: "--rate 0.001: Invalid floating point
// operation." Exit status 1.
class LocatedError : public std::runtime_error {
 public:
  LocatedError(const std::string& where, const numeric::MathError& e)
      : std::runtime_error(where.empty() ? BoxText(e.what()) : where + ": " + BoxText(e.what())) {}
};

struct ReadLoan {
  numeric::LoanInputs fund;  // the loan, or the 公积金 part
  std::optional<numeric::LoanInputs> commercial;
  // The options of each event, by the events' order in `fund` and
  // `commercial`: "--prepay 36:10 and --rate-change 36:3.1".
  std::vector<std::string> fundEvents, commercialEvents;
};

ReadLoan ReadLoanOptions(const Request& request);

}  // namespace jorvane::cli
