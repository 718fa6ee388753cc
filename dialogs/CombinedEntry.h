#pragma once
// The way from the panel's schedule table to the combined-loan window: the
// action ActCombined "组合贷款…" at the end of the table's context menu, after
// ActPlan. The panel's loan is the 公积金 part; the window opens with the 商业
// part and the events it held when it was last closed in this session. The
// action is off with no row and while the table holds a schedule cut short
// by an overflow.

#include <QObject>

#include <functional>
#include <optional>

#include "dialogs/MenuEntry.h"
#include "dialogs/PanelLoan.h"
#include "dialogs/UFrmCombined.h"
#include "schedule/ScheduleView.h"

class QAction;
class QMenu;

namespace jorvane::dialogs {

class CombinedEntry : public QObject {
  Q_OBJECT

 public:
  using Source = std::function<PanelLoan()>;

  // Adds ActCombined to `menu`, the context menu of `view` (whose model is
  // set); owned by `view`. The window's table, and those of the plan
  // windows it opens, get the entries of `tableHook`.
  CombinedEntry(schedule::ScheduleView* view, QMenu* menu, Source source, TableMenuHook tableHook = {});

  QAction* ActCombined;

 private:
  void Update();
  void Open();

  schedule::ScheduleView* view_;
  Source source_;
  TableMenuHook tableHook_;
  // What the window held when it was last closed.
  std::optional<TFrmCombined::State> remembered_;
};

}  // namespace jorvane::dialogs
