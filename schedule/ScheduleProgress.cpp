/*
 * Both overloads end in the second, which keeps a WorkProgress on its stack while the run lasts
 * and lends the run a callback that passes its counts to Step().
 */
#include "schedule/ScheduleProgress.h"

#include "schedule/WorkProgress.h"

namespace jorvane::schedule {

numeric::Schedule::Outcome RunWithProgress(numeric::Schedule& schedule, QWidget* owner) {
  return RunWithProgress([&schedule](const numeric::Schedule::Progress& p) { return schedule.Run(p); },
                         owner);
}

numeric::Schedule::Outcome RunWithProgress(const ProgressRun& run, QWidget* owner) {
  WorkProgress progress(owner, QStringLiteral("正在计算还款计划……"), QStringLiteral("CalcProgress"));
  return run([&](std::int64_t done, std::int64_t total) { return progress.Step(done, total); });
}

}  // namespace jorvane::schedule
