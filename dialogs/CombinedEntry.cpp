#include "dialogs/CombinedEntry.h"

#include <QAction>
#include <QMenu>

#include <utility>

#include "dialogs/MenuEntry.h"
#include "schedule/ScheduleView.h"

namespace jorvane::dialogs {

CombinedEntry::CombinedEntry(schedule::ScheduleView* view, QMenu* menu, Source source,
                             TableMenuHook tableHook)
    : QObject(view), view_(view), source_(std::move(source)), tableHook_(std::move(tableHook)) {
  ActCombined = dialogs::AddMenuEntry(view_, menu, this, "ActCombined", [this] { Open(); });
  ActCombined->setText(QStringLiteral("组合贷款…"));
  // A new schedule, or none, turns it on or off; the row does not matter.
  dialogs::FollowMenuRow(view_, menu, this, [this](int) { Update(); });
}

void CombinedEntry::Update() {
  const PanelLoan loan = source_();
  ActCombined->setEnabled(loan.schedule != nullptr && loan.document.rows.count > 0);
}

void CombinedEntry::Open() {
  PanelLoan loan = source_();
  if (!ActCombined->isEnabled() || !loan.schedule) return;
  TFrmCombined::State state = remembered_ ? *remembered_ : TFrmCombined::FirstState(loan.inputs);
  TFrmCombined window(std::move(loan), std::move(state), view_->window());
  window.AddTableEntries(tableHook_);
  dialogs::OpenOver(window, view_);
  remembered_ = window.Remembered();
}

}  // namespace jorvane::dialogs

#include "moc_CombinedEntry.cpp"
