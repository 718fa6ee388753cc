#include "dialogs/MenuRow.h"

#include <QContextMenuEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>

#include "schedule/ScheduleActions.h"
#include "schedule/ScheduleView.h"

namespace jorvane::dialogs {

MenuRow::MenuRow(schedule::ScheduleView* view, QMenu* menu) : QObject(view), view_(view) {
  // The current row moves with the keyboard and with every click; a new
  // schedule has none.
  const auto current = [this] { Set(view_->currentIndex().row()); };
  connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this, current);
  connect(view_->model(), &QAbstractItemModel::modelReset, this, current);
  connect(menu, &QMenu::aboutToShow, this, [this] {
    const int row = pointerNoted_ && pointerRow_ >= 0 ? pointerRow_ : view_->currentIndex().row();
    pointerNoted_ = false;
    Set(row);
  });
  row_ = view_->currentIndex().row();

  // Seen before the menu's own handler, which opens the menu.
  view_->installEventFilter(this);
  view_->viewport()->installEventFilter(this);
}

void MenuRow::Set(int row) {
  row_ = row;
  emit Changed(row);
}

bool MenuRow::eventFilter(QObject* watched, QEvent* event) {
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
    if (schedule::ScheduleActions::IsMenuKey(*static_cast<QKeyEvent*>(event)))
      pointerNoted_ = false;  // the menu's keys: the current row
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace jorvane::dialogs

#include "moc_MenuRow.cpp"
