#pragma once
// The plan window's layout (调整还款计划): the loan read-only along the top,
// the event form under it with 添加, the list of events with 删除, 计算 and
// 关闭 on the right, the results beside the list, then the segments and the
// plan's months side by side, and under the months a line that says what
// their shading is. Controls that take the focus are listed in reading
// order, which is their tab order.

#include <QRect>

#include "dialogs/DialogLayout.h"

namespace jorvane::dialogs {

inline constexpr int kFrmPlanWidth = 960, kFrmPlanHeight = 622;
// The box of the two choices, a group of its own for a screen reader.
inline constexpr QRect kPlanChoiceGeometry{98, 104, 256, 21};

extern const DialogLayout kFrmPlanLayout[];
extern const int kFrmPlanLayoutCount;

}  // namespace jorvane::dialogs
