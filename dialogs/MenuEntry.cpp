#include "dialogs/MenuEntry.h"

#include <QAction>
#include <QDialog>
#include <QMenu>

#include <utility>

#include "dialogs/MenuRow.h"
#include "platform/ErrorHandler.h"
#include "platform/WindowPlacement.h"
#include "schedule/ScheduleView.h"

namespace jorvane::dialogs {

QAction* AddMenuEntry(schedule::ScheduleView* view, QMenu* menu, QObject* entry, const char* name,
                      std::function<void()> open) {
  auto* action = new QAction(view);
  action->setObjectName(QString::fromLatin1(name));
  menu->addAction(action);
  QObject::connect(action, &QAction::triggered, entry,
                   [open = std::move(open)] { platform::Guarded([&] { open(); }); });
  return action;
}

void FollowMenuRow(schedule::ScheduleView* view, QMenu* menu, QObject* entry,
                   std::function<void(int)> forRow) {
  auto* row = new dialogs::MenuRow(view, menu);
  platform::Guarded([&] { forRow(row->Row()); });
  QObject::connect(row, &dialogs::MenuRow::Changed, entry,
                   [forRow = std::move(forRow)](int at) { platform::Guarded([&] { forRow(at); }); });
}

TableMenuHook ForPart(TableMenuHook hook, numeric::LoanPart kind) {
  if (!hook) return {};
  return [hook = std::move(hook), kind](schedule::ScheduleView* view, QMenu* menu,
                                        std::function<TableLoan()> holds) {
    hook(view, menu, [holds = std::move(holds), kind] {
      TableLoan loan = holds();
      for (TablePart& part : loan) part.kind = kind;
      return loan;
    });
  };
}

void OpenOver(QDialog& window, const schedule::ScheduleView* view) {
  platform::PlaceOver(&window, view->window());
  window.exec();
}

}  // namespace jorvane::dialogs
