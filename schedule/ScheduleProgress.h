#pragma once
// Running a schedule from a window: long terms take seconds, so after a
// moment a modal progress dialog shows how far the pass has got, with a way
// out, and the window keeps painting meanwhile. Shared by the panel and the
// prepayment dialog, so both look and cancel alike.

#include "numeric/Schedule.h"

class QWidget;

namespace jorvane::calc {

// Runs `schedule` to its end. After 300 ms a dialog named "CalcProgress"
// ("正在计算还款计划……", 取消) appears over `owner`; it is application
// modal, so nothing else can run while the pass goes on. Cancelled when the
// user cancels, or when `owner`'s window, shown at the start, is closed (the
// program is ending).
numeric::Schedule::Outcome RunWithProgress(numeric::Schedule& schedule, QWidget* owner);

}  // namespace jorvane::calc
