#pragma once
// What the entries at the end of a schedule table's context menu share: an
// action that opens a window for the table, kept in step with the row the
// menu is for, and the window opened modal over the table's window.
//
//   ActPlan = AddMenuEntry(view, menu, this, "ActPlan", [this] { Open(); });
//   FollowMenuRow(view, menu, this, [this](int row) { ForRow(row); });

#include <functional>

#include "dialogs/TableLoan.h"
#include "schedule/ScheduleView.h"

class QAction;
class QDialog;
class QMenu;
class QObject;

namespace jorvane::dialogs {

// The action `name` at the end of `menu`, the context menu of `view`, owned
// by `view`; its trigger runs `open` inside the general error handler's
// guard, for as long as `entry` lives.
QAction* AddMenuEntry(schedule::ScheduleView* view, QMenu* menu, QObject* entry, const char* name,
                      std::function<void()> open);

// Runs `forRow` with the row the menu is for (-1 for none) now and whenever
// it may have changed: the current row moved, a new schedule came, the menu
// opens. Inside the guard, for as long as `entry` lives.
void FollowMenuRow(schedule::ScheduleView* view, QMenu* menu, QObject* entry,
                   std::function<void(int)> forRow);

// What a window's opener adds to the window's schedule table: called once
// with the table, its context menu and what the table holds when asked. The
// panel hands its windows one (calc/ sees the layers above these windows).
using TableMenuHook =
    std::function<void(schedule::ScheduleView* view, QMenu* menu, std::function<TableLoan()> holds)>;

// The same hook for a window on one part alone: what it holds is of `kind`.
TableMenuHook ForPart(TableMenuHook hook, numeric::LoanPart kind);

// Shows `window` modal over the window of `view`, placed over it, until it
// closes.
void OpenOver(QDialog& window, const schedule::ScheduleView* view);

}  // namespace jorvane::dialogs
