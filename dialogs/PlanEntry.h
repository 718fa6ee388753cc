#pragma once
// The way from the panel's schedule table to the plan window: the action
// ActPlan "调整还款计划…" at the end of the table's context menu. The window
// opens with the month of the current row (of the row under the pointer for
// the mouse) in its event form, and with the events it held when it was last
// closed in this session. The action is off with no row and while the table
// holds a schedule cut short by an overflow.

#include <QObject>

#include <cstdint>
#include <functional>
#include <vector>

#include "dialogs/MenuEntry.h"
#include "dialogs/PanelLoan.h"
#include "numeric/LoanPlan.h"
#include "schedule/ScheduleView.h"

class QAction;
class QMenu;

namespace jorvane::dialogs {

class PlanEntry : public QObject {
  Q_OBJECT

 public:
  using Source = std::function<PanelLoan()>;

  // Adds ActPlan to `menu`, the context menu of `view` (whose model is set);
  // owned by `view`. The window's table gets the entries of `tableHook`.
  PlanEntry(schedule::ScheduleView* view, QMenu* menu, Source source, TableMenuHook tableHook = {});

  QAction* ActPlan;
  // The month the window's form starts with now; 0 when there is no row.
  std::int32_t Month() const { return month_; }
  // The events the window keeps for the session.
  const std::vector<numeric::PlanEvent>& Events() const { return events_; }

 private:
  void ForRow(int row);
  void Open();

  schedule::ScheduleView* view_;
  Source source_;
  TableMenuHook tableHook_;
  std::int32_t month_ = 0;
  std::vector<numeric::PlanEvent> events_;
};

}  // namespace jorvane::dialogs
