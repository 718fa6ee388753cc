#include "dialogs/PlanEntry.h"

#include <QAction>
#include <QMenu>

#include <utility>

#include "dialogs/MenuEntry.h"
#include "dialogs/UFrmPlan.h"
#include "schedule/ScheduleView.h"

namespace jorvane::dialogs {

PlanEntry::PlanEntry(schedule::ScheduleView* view, QMenu* menu, Source source, TableMenuHook tableHook)
    : QObject(view), view_(view), source_(std::move(source)), tableHook_(std::move(tableHook)) {
  ActPlan = dialogs::AddMenuEntry(view_, menu, this, "ActPlan", [this] { Open(); });
  ActPlan->setText(QStringLiteral("调整还款计划…"));
  dialogs::FollowMenuRow(view_, menu, this, [this](int row) { ForRow(row); });
}

void PlanEntry::ForRow(int row) {
  const PanelLoan loan = source_();
  const schedule::ScheduleModel::Rows& rows = loan.document.rows;
  month_ = row >= 0 && row < rows.count ? rows.source(row).month + rows.monthOffset : 0;
  ActPlan->setEnabled(loan.schedule != nullptr && rows.count > 0);
}

void PlanEntry::Open() {
  const PanelLoan loan = source_();
  if (!ActPlan->isEnabled() || !loan.schedule) return;
  numeric::LoanInputs inputs = loan.inputs;
  inputs.events = events_;
  TFrmPlan window({std::move(inputs), QStringLiteral("调整还款计划"), QStringLiteral("调整后的还款计划"),
                   loan.document.inputs, loan.document.fileStem + QStringLiteral("_调整后"), loan.schedule},
                  month_, view_->window());
  window.AddTableEntries(tableHook_);
  dialogs::OpenOver(window, view_);
  events_ = window.Events();
}

}  // namespace jorvane::dialogs

#include "moc_PlanEntry.cpp"
