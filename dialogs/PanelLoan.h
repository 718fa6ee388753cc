#pragma once
// What the panel's table holds, for the windows its menu opens on the loan
// as a whole (调整还款计划, 组合贷款): the loan as the panel read it and the
// texts that go with it.
//
//   {schedule (or none after an overflow), {EqualInstallment, 240, 50, 3.75, {}},
//    {rows, "还款计划", {"贷款金额：50 万元", ...}, {...}, "还款计划_50万_240期"}}

#include <memory>

#include "numeric/LoanPlan.h"
#include "numeric/Schedule.h"
#include "schedule/ScheduleDocument.h"

namespace jorvane::dialogs {

struct PanelLoan {
  // The schedule on view when it ran to completion, else none: a loan cut
  // short by an overflow has nothing to plan.
  std::shared_ptr<const numeric::Schedule> schedule;
  // The panel's inputs as read (no events).
  numeric::LoanInputs inputs;
  // The table's rows and the texts of its pages (the inputs as the panel
  // shows them, the name offered for its files).
  schedule::ScheduleDocument document;
};

}  // namespace jorvane::dialogs
