#include "dialogs/PrepayEntry.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>

#include <utility>

#include "dialogs/UFrmPrepay.h"
#include "numeric/NumberText.h"
#include "numeric/Schedule.h"
#include "platform/ErrorHandler.h"
#include "schedule/ScheduleActions.h"
#include "schedule/ScheduleView.h"

namespace jorvane::calc {

PrepayEntry::PrepayEntry(ScheduleView* view, QMenu* menu, Source source)
    : QObject(view), view_(view), source_(std::move(source)) {
  ActPrepay = new QAction(view_);
  ActPrepay->setObjectName(QStringLiteral("ActPrepay"));
  menu->addSeparator();
  menu->addAction(ActPrepay);
  connect(ActPrepay, &QAction::triggered, this, [this] { platform::Guarded([this] { Open(); }); });

  // The current row moves with the keyboard and with every click; a new
  // schedule has none.
  connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this, &PrepayEntry::ForCurrentRow);
  connect(view_->model(), &QAbstractItemModel::modelReset, this, &PrepayEntry::ForCurrentRow);
  connect(menu, &QMenu::aboutToShow, this, [this] {
    const int row = pointerNoted_ && pointerRow_ >= 0 ? pointerRow_ : view_->currentIndex().row();
    pointerNoted_ = false;
    platform::Guarded([&] { ForRow(row); });
  });
  ForCurrentRow();

  // Seen before the menu's own handler, which opens the menu.
  view_->installEventFilter(this);
  view_->viewport()->installEventFilter(this);
}

bool PrepayEntry::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ContextMenu) {
    const auto* menuEvent = static_cast<QContextMenuEvent*>(event);
    pointerNoted_ = menuEvent->reason() == QContextMenuEvent::Mouse;
    if (pointerNoted_) {
      QPoint at = menuEvent->pos();
      if (watched == view_) at = view_->viewport()->mapFrom(view_, at);
      // No row under the pointer: the current row, as from the keyboard.
      pointerRow_ = view_->indexAt(at).row();
    }
  } else if (watched == view_ && event->type() == QEvent::KeyPress) {
    if (ScheduleActions::IsMenuKey(*static_cast<QKeyEvent*>(event)))
      pointerNoted_ = false;  // the menu's keys: the current row
  }
  return QObject::eventFilter(watched, event);
}

void PrepayEntry::ForCurrentRow() {
  platform::Guarded([this] { ForRow(view_->currentIndex().row()); });
}

void PrepayEntry::ForRow(int row) {
  const PrepaySource source = source_();
  const ScheduleModel::Rows& rows = source.document.rows;
  if (row < 0 || row >= rows.count) {
    month_ = 0;
    ActPrepay->setText(QStringLiteral("提前还款…"));
    ActPrepay->setEnabled(false);
    return;
  }
  month_ = rows.source(row).month + rows.monthOffset;
  ActPrepay->setText(
      QStringLiteral("从第 %1 期后提前还款…").arg(QString::fromStdU16String(numeric::IntegerText(month_))));
  const numeric::Schedule* schedule = source.schedule.get();
  // From month k on, with at least one month after it.
  ActPrepay->setEnabled(schedule != nullptr && month_ >= schedule->FirstMonth() &&
                        month_ - schedule->FirstMonth() < schedule->Months() - 1);
}

void PrepayEntry::Open() {
  PrepaySource source = source_();
  if (!ActPrepay->isEnabled() || !source.schedule) return;
  TFrmPrepay dialog(std::move(source.schedule), month_, source.document, view_->window());
  dialog.exec();
}

}  // namespace jorvane::calc
