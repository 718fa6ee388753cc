#pragma once
// The way from any schedule table to its chart window: the action ActChart
// "图表…" in the table's context menu, after 打印…, enabled while the table
// holds a completed schedule; and the charts, small, under the totals on the
// first page of the table's PDF and print. One window a table: the entry
// raises it again, and shows it the table's loan anew whenever the table's
// model is reset (a new calculation, a reset).
//
// One call from the table's owner, with a source that describes its table
// through one of the adapters of charts/ChartLoan.h:
//
//   new ChartEntry(LVMakvora, scheduleActions_, [this] { return ScheduleChart(shownSchedule_); });

#include <QObject>
#include <QPointer>

#include <functional>

#include "charts/ChartLoan.h"
#include "schedule/ScheduleActions.h"

class QAbstractItemView;
class QAction;

namespace jorvane::charts {

class TFrmChart;

class ChartEntry : public QObject {
  Q_OBJECT

 public:
  using Source = std::function<ChartInput()>;

  // Adds ActChart to the menu of `actions` (the menu of `view`, whose model
  // is set: any table view, the schedule table or another); owned by `view`.
  ChartEntry(QAbstractItemView* view, schedule::ScheduleActions* actions, Source source);

  QAction* ActChart;
  // The window, while it is open.
  TFrmChart* Window() const;

  // Opens the window (or raises it) with the table's loan.
  void Open();

 private:
  void Update();
  QString FileStem() const;

  QAbstractItemView* view_;
  schedule::ScheduleActions* actions_;
  Source source_;
  QPointer<TFrmChart> window_;
};

}  // namespace jorvane::charts
