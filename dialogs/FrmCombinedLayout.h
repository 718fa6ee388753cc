#pragma once
// The combined-loan window's layout (组合贷款): the 公积金 part read-only on
// top with its 调整 button, the 商业 part's fields under it with theirs, 计算
// and 关闭 on the right, the results in three columns, then the combined
// months. Controls that take the focus are listed in reading order, which is
// their tab order.

#include "dialogs/DialogLayout.h"

namespace jorvane::dialogs {

inline constexpr int kFrmCombinedWidth = 776, kFrmCombinedHeight = 600;

extern const DialogLayout kFrmCombinedLayout[];
extern const int kFrmCombinedLayoutCount;

}  // namespace jorvane::dialogs
