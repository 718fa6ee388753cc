#include "schedule/ScheduleProgress.h"

#include "schedule/WorkProgress.h"

namespace jorvane::calc {

numeric::Schedule::Outcome RunWithProgress(numeric::Schedule& schedule, QWidget* owner) {
  WorkProgress progress(owner, QStringLiteral("正在计算还款计划……"), QStringLiteral("CalcProgress"));
  return schedule.Run([&](std::int64_t done, std::int64_t total) { return progress.Step(done, total); });
}

}  // namespace jorvane::calc
