#pragma once
// A combined loan (组合贷): a 公积金 part and a 商业 part with the same
// repayment method, each a plan with its own term, rate and events
// (numeric/LoanPlan.h), paid together every month. Pure C++, no widgets.
//
// Every combined figure is what adding the two parts' tables gives: a month's
// amounts are the sums of the parts' amounts as their texts show them, in
// whole cents (numeric/AmountCents.h), a part after its last month adding
// nothing; the totals are the sums of the parts' shown totals, the interest
// saved the difference of the shown sums, the decline the sum of the shown
// declines. The last month is the later part's; the months saved are the
// loan's last month without events less the plan's; the pay-off month is the
// part's that ends the combined loan by a pay-off, if the later part does.
//
//   公积金 60 万元 over 360 months at 3.1 % and 商业 40 万元 over 240 months at
//   3.5 %, equal installments: month 1 pays 2562.10 + 2319.84 = 4881.94;
//   months 241..360 pay the 公积金 part's 2562.10 alone (商业 0.00).
//
// Memory: each part keeps half of a plan's checkpoints, so the two stay
// within a plan's 36 MiB; a row replays at most 1024 months of each part.

#include <cstdint>
#include <optional>
#include <span>

#include "numeric/AmountCents.h"
#include "numeric/LoanPlan.h"
#include "numeric/Schedule.h"

namespace jorvane::numeric {

enum class LoanPart { Fund, Commercial };  // 公积金, 商业

// The seven columns of a combined month, the month and six amounts.
struct CombinedRow {
  std::int32_t month = 0;
  AmountCents payment, interest, principal, remaining;
  AmountCents fundPayment, commercialPayment;  // each part's own payment (0.00 past its last month)
};

struct CombinedFigures {  // the loan without events
  std::int32_t lastMonth = 0;
  AmountCents payment, interest, total, decline;  // decline: equal principal only
};

struct CombinedResults {
  std::int32_t lastMonth = 0;
  std::int32_t savedMonths = 0;
  AmountCents interest, savedInterest, total;
  std::optional<std::int32_t> payoffMonth;
};

// A part's event refused: the part and the refusal of its plan.
class PartRefused : public PlanRefused {
 public:
  PartRefused(LoanPart part, const PlanRefused& refused);
  LoanPart Part() const { return part_; }

 private:
  LoanPart part_;
};

class CombinedLoan {
 public:
  // Throws std::invalid_argument for parts of two methods, PartRefused for an
  // event of either, and the MathErrors of preparing either (as LoanPlan).
  CombinedLoan(LoanInputs fund, LoanInputs commercial);

  // Runs the 公积金 part, then the 商业 part: Complete, Cancelled or Overflow
  // (RowCount() 0 then). Throws PartRefused and the events' MathErrors as
  // LoanPlan::Run does.
  Schedule::Outcome Run(const Schedule::Progress& progress = {});

  const LoanPlan& Part(LoanPart part) const { return part == LoanPart::Fund ? fund_ : commercial_; }

  // Months 1..the later part's last month, after Complete.
  std::int32_t RowCount() const { return rowCount_; }
  CombinedRow Row(std::int32_t index) const;
  void FillRows(std::int32_t first, std::span<CombinedRow> out) const;

  // After Complete; EOverflow as the parts' own figures.
  CombinedFigures Original() const;
  CombinedResults Results() const;

 private:
  LoanPlan fund_;
  LoanPlan commercial_;
  std::int32_t rowCount_ = 0;
};

}  // namespace jorvane::numeric
