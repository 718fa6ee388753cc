#include "dialogs/CombinedEntry.h"

#include <QAction>
#include <QMenu>

#include <utility>

#include "platform/ErrorHandler.h"
#include "platform/WindowPlacement.h"
#include "schedule/ScheduleView.h"

namespace jorvane::dialogs {

CombinedEntry::CombinedEntry(schedule::ScheduleView* view, QMenu* menu, Source source)
    : QObject(view), view_(view), source_(std::move(source)) {
  ActCombined = new QAction(QStringLiteral("组合贷款…"), view_);
  ActCombined->setObjectName(QStringLiteral("ActCombined"));
  menu->addAction(ActCombined);
  connect(ActCombined, &QAction::triggered, this, [this] { platform::Guarded([this] { Open(); }); });
  // A new schedule, or none, turns it on or off.
  connect(view_->model(), &QAbstractItemModel::modelReset, this,
          [this] { platform::Guarded([this] { Update(); }); });
  connect(menu, &QMenu::aboutToShow, this, [this] { platform::Guarded([this] { Update(); }); });
  platform::Guarded([this] { Update(); });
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
  platform::PlaceOver(&window, view_->window());
  window.exec();
  remembered_ = window.Remembered();
}

}  // namespace jorvane::dialogs

#include "moc_CombinedEntry.cpp"
