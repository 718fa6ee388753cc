/*
 * Runs a schedule and, once it has taken 300 ms, reports its progress in a modal dialog; the
 * callback's return value tells the run whether to go on.
 */
#include "calc/ScheduleProgress.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QWidget>

#include <memory>

namespace jorvane::calc {

namespace {
constexpr int kProgressAfterMs = 300;  // a calculation this long shows its progress
}  // namespace

numeric::Schedule::Outcome RunWithProgress(numeric::Schedule& schedule, QWidget* owner) {
  QElapsedTimer clock;
  clock.start();
  std::unique_ptr<QProgressDialog> dialog;
  // Remembered so that a panel whose window was never shown does not count as closed and stop its
  // own run.
  const bool windowShown = owner->window()->isVisible();
  return schedule.Run([&](std::int64_t done, std::int64_t total) {
    if (!dialog) {
      if (clock.elapsed() < kProgressAfterMs) return true;
      dialog = std::make_unique<QProgressDialog>(QStringLiteral("正在计算还款计划……"), QStringLiteral("取消"),
                                                 0, 1000, owner);
      dialog->setObjectName(QStringLiteral("CalcProgress"));
      dialog->setWindowTitle(QStringLiteral("Jorvane"));
      dialog->setWindowModality(Qt::ApplicationModal);
      dialog->setMinimumDuration(0);
      dialog->setAutoClose(false);
      dialog->setAutoReset(false);
      dialog->show();
    }
    // Scaled to the dialog's range of 0 to 1000: 90 of 360 gives 250. Events are then processed so
    // that a click on the cancel button can arrive.
    dialog->setValue(static_cast<int>(done * 1000 / total));
    QCoreApplication::processEvents();
    // Closing the window ends the program: stop at once rather than finish.
    if (windowShown && !owner->window()->isVisible()) return false;
    return !dialog->wasCanceled();
  });
}

}  // namespace jorvane::calc
