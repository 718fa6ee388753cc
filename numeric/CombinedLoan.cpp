/*
 * Joins two separately computed loan plans into one monthly table and one set of totals. The
 * constructor prepares both plans; Run computes them in turn and sets the row count, which bounds
 * what Row and FillRows will serve. Rows and totals are not stored: each call asks the two plans
 * again and adds their amounts as cents. Refusals from either plan leave here tagged with the part
 * they came from.
 */
#include "numeric/CombinedLoan.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace jorvane::numeric {
namespace {

// Being a function, this lets a refusal thrown inside the constructor's initialiser list be caught
// and tagged per part.
LoanPlan PartPlan(LoanPart part, LoanInputs inputs) {
  try {
    return LoanPlan(std::move(inputs), LoanPlan::kCheckpoints / 2);
  } catch (const PlanRefused& e) {
    throw PartRefused(part, e);
  }
}

std::string PartName(LoanPart part) { return part == LoanPart::Fund ? "公积金" : "商业"; }

}  // namespace

PartRefused::PartRefused(LoanPart part, const PlanRefused& refused)
    : PlanRefused(refused, PartName(part) + " part: " + refused.what()), part_(part) {}

CombinedLoan::CombinedLoan(LoanInputs fund, LoanInputs commercial)
    : fund_(PartPlan(LoanPart::Fund, std::move(fund))),
      commercial_(PartPlan(LoanPart::Commercial, std::move(commercial))) {
  // Checked after both plans are built, so a refused event is reported before a method mismatch.
  // Original() relies on this when it asks only one part for the method.
  if (fund_.Method() != commercial_.Method()) throw std::invalid_argument("combined loan of two methods");
}

Schedule::Outcome CombinedLoan::Run(const Schedule::Progress& progress) {
  // Cleared first, so a cancelled, overflowing or throwing run leaves no readable rows.
  rowCount_ = 0;
  // Progress over both parts as one count: a part runs at most twice its
  // term (the plan, then the loan without events).
  const std::int64_t fundMonths = std::int64_t{2} * fund_.Inputs().months;
  // Terms of 360 and 240 months give 720 + 480 = 1200 steps, with the second part counting from
  // 720.
  const std::int64_t all = fundMonths + std::int64_t{2} * commercial_.Inputs().months;
  const auto share = [&](std::int64_t before) {
    return progress ? Schedule::Progress([&progress, before, all](std::int64_t done, std::int64_t) {
      return progress(std::min(before + done, all), all);
    })
                    : Schedule::Progress();
  };
  for (const LoanPart part : {LoanPart::Fund, LoanPart::Commercial}) {
    LoanPlan& plan = part == LoanPart::Fund ? fund_ : commercial_;
    try {
      const Schedule::Outcome o = plan.Run(share(part == LoanPart::Fund ? 0 : fundMonths));
      if (o != Schedule::Outcome::Complete) return o;
    } catch (const PartRefused&) {
      // PartRefused is itself a PlanRefused, so this handler must come first or the part's name
      // would be added twice.
      throw;
    } catch (const PlanRefused& e) {
      throw PartRefused(part, e);
    }
  }
  rowCount_ = std::max(fund_.RowCount(), commercial_.RowCount());
  return Schedule::Outcome::Complete;
}

CombinedRow CombinedLoan::Row(std::int32_t index) const {
  if (index < 0 || index >= rowCount_) throw std::out_of_range("combined row");
  CombinedRow row;
  FillRows(index, std::span(&row, 1));
  return row;
}

void CombinedLoan::FillRows(std::int32_t first, std::span<CombinedRow> out) const {
  // Summed in 64 bits so that a large first plus the size cannot wrap past the check.
  const std::int64_t end = std::int64_t{first} + static_cast<std::int64_t>(out.size());
  if (first < 0 || end > rowCount_) throw std::out_of_range("combined rows");
  constexpr std::size_t kRowsAtOnce = 256;
  ScheduleRow fund[kRowsAtOnce], commercial[kRowsAtOnce];
  for (std::size_t done = 0; done < out.size();) {
    const std::size_t count = std::min(kRowsAtOnce, out.size() - done);
    const std::int32_t from = first + static_cast<std::int32_t>(done);
    // The rows each part has in from .. from + count - 1; the rest add nothing.
    const auto fill = [&](const LoanPlan& plan, ScheduleRow* rows) {
      // With 240 rows, the block from 0 takes 240 of 256; the block from 256 gives -16, clamped to
      // 0, and the plan isn't asked.
      const std::int32_t have = std::clamp(plan.RowCount() - from, 0, static_cast<std::int32_t>(count));
      if (have > 0) plan.FillRows(from, std::span(rows, static_cast<std::size_t>(have)));
      // Also wipes what the previous block left in the buffer.
      std::fill(rows + have, rows + count, ScheduleRow{});
    };
    fill(fund_, fund);
    fill(commercial_, commercial);
    for (std::size_t i = 0; i < count; ++i) {
      const ScheduleRow& a = fund[i];
      const ScheduleRow& b = commercial[i];
      CombinedRow& row = out[done + i];
      row.month = from + static_cast<std::int32_t>(i) + 1;
      // Each part is rounded before adding: 1.004 + 1.004 gives 2.00, not 2.01.
      row.fundPayment = CentsShown(a.payment);
      row.commercialPayment = CentsShown(b.payment);
      row.payment = row.fundPayment + row.commercialPayment;
      row.interest = CentsShown(a.interest) + CentsShown(b.interest);
      row.principal = CentsShown(a.principal) + CentsShown(b.principal);
      row.remaining = CentsShown(a.remaining) + CentsShown(b.remaining);
    }
    done += count;
  }
}

CombinedFigures CombinedLoan::Original() const {
  const LoanFigures a = fund_.Original(), b = commercial_.Original();
  CombinedFigures f;
  f.lastMonth = std::max(a.lastMonth, b.lastMonth);
  f.payment = CentsShown(a.payment) + CentsShown(b.payment);
  f.interest = CentsShown(a.interest) + CentsShown(b.interest);
  f.total = CentsShown(a.total) + CentsShown(b.total);
  if (fund_.Method() == RepaymentMethod::EqualPrincipal)
    f.decline = CentsShown(a.decline) + CentsShown(b.decline);
  return f;
}

CombinedResults CombinedLoan::Results() const {
  const PlanResults a = fund_.Results(), b = commercial_.Results();
  const LoanFigures oa = fund_.Original(), ob = commercial_.Original();
  CombinedResults r;
  r.lastMonth = std::max(a.lastMonth, b.lastMonth);
  // Not the sum of the parts' savings: if terms of 360 and 240 become 200 and 240, this is 360 -
  // 240 = 120.
  r.savedMonths = std::max(oa.lastMonth, ob.lastMonth) - r.lastMonth;
  r.interest = CentsShown(a.interest) + CentsShown(b.interest);
  r.total = CentsShown(a.total) + CentsShown(b.total);
  r.savedInterest = (CentsShown(oa.interest) + CentsShown(ob.interest)) - r.interest;
  // The later part ends the combined loan; its pay-off, if that is how.
  for (const PlanResults* p : {&a, &b}) {
    // A pay-off of the part that ends earlier is ignored; when both end together, either one's
    // pay-off counts.
    if (p->lastMonth == r.lastMonth && p->payoffMonth) r.payoffMonth = p->payoffMonth;
  }
  return r;
}

}  // namespace jorvane::numeric
