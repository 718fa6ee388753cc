#pragma once
// The row a schedule table's context menu is for: the current row, or the
// row under the pointer when the menu is opened with the mouse (below the
// last row, the current one again). The entries at the end of the menu that
// act on a month (提前还款, 调整还款计划) follow it.
//
//   MenuRow row(view, menu);   // before the menu is shown
//   connect(&row, &MenuRow::Changed, ...);   // the current row moved, a new
//                                            // schedule came, the menu opens

#include <QObject>

#include "schedule/ScheduleView.h"

class QMenu;

namespace jorvane::dialogs {

class MenuRow : public QObject {
  Q_OBJECT

 public:
  // Follows `view` (whose model is set) and its context menu `menu`; made
  // after the menu's own event handling is in place, so it sees a click
  // before the menu opens. Owned by `view`.
  MenuRow(schedule::ScheduleView* view, QMenu* menu);

  // The row now, -1 for none.
  int Row() const { return row_; }

 signals:
  // Row() may have changed: the current row moved, the model was reset, or
  // the menu is about to show.
  void Changed(int row);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Set(int row);

  schedule::ScheduleView* view_;
  int row_ = -1;
  // The row under the pointer of a context-menu click, for the menu about
  // to show; -1 for none, and unset for a menu opened from the keyboard.
  int pointerRow_ = -1;
  bool pointerNoted_ = false;
};

}  // namespace jorvane::dialogs
