#pragma once
// Running a schedule from a window: long terms take seconds, so after a
// moment a modal progress dialog shows how far the pass has got, with a way
// out, and the window keeps painting meanwhile. Shared by the panel and the
// dialogs, so all of them look and cancel alike.

#include <functional>

#include "numeric/Schedule.h"

class QWidget;

namespace jorvane::schedule {

// Runs `schedule` to its end. After 300 ms a dialog named "CalcProgress"
// ("正在计算还款计划……", 取消) appears over `owner`; it is application
// modal, so nothing else can run while the pass goes on. Cancelled when the
// user cancels, or when `owner`'s window, shown at the start, is closed (the
// program is ending).
numeric::Schedule::Outcome RunWithProgress(numeric::Schedule& schedule, QWidget* owner);

// The same for any run that reports as a schedule does (a plan's, a combined
// loan's): `run` is given the progress to report to.
//   RunWithProgress([&](const Schedule::Progress& p) { return plan.Run(p); }, this)
using ProgressRun = std::function<numeric::Schedule::Outcome(const numeric::Schedule::Progress& progress)>;
numeric::Schedule::Outcome RunWithProgress(const ProgressRun& run, QWidget* owner);

}  // namespace jorvane::schedule
