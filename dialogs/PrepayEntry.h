#pragma once
// The way from the panel's schedule table to the prepayment dialog: the
// action ActPrepay, after a separator at the end of the table's context
// menu, "从第 k 期后提前还款…" with k the month of the current row, or of
// the row under the pointer when the menu is opened with the mouse. It is
// off with no row, on the last month, and while the table holds a schedule
// cut short by an overflow (there is nothing to continue).

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>

#include "dialogs/MenuEntry.h"
#include "numeric/LoanPlan.h"
#include "numeric/Schedule.h"
#include "schedule/ScheduleDocument.h"
#include "schedule/ScheduleView.h"

class QAction;
class QMenu;

namespace jorvane::dialogs {

// What the panel's table holds now.
struct PrepaySource {
  // The schedule on view when it ran to completion, else none.
  std::shared_ptr<const numeric::Schedule> schedule;
  // The table's rows and the texts of its pages.
  schedule::ScheduleDocument document;
  // The panel's inputs as read (no events).
  numeric::LoanInputs inputs;
};

class PrepayEntry : public QObject {
  Q_OBJECT

 public:
  using Source = std::function<PrepaySource()>;

  // Adds ActPrepay to `menu`, the context menu of `view` (whose model is
  // set), after the menu's own event handling is in place; owned by `view`.
  // The dialog's table gets the entries of `tableHook`.
  PrepayEntry(schedule::ScheduleView* view, QMenu* menu, Source source, TableMenuHook tableHook = {});

  QAction* ActPrepay;
  // The month the action is for now; 0 when there is no row.
  std::int32_t Month() const { return month_; }

 private:
  void ForRow(int row);
  void Open();

  schedule::ScheduleView* view_;
  Source source_;
  TableMenuHook tableHook_;
  std::int32_t month_ = 0;
};

}  // namespace jorvane::dialogs
