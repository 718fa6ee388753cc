#pragma once
// The prepayment dialog's layout: every control with its place, size, text
// and font, in tab order for those that take the focus (dialogs/DialogLayout.h
// makes them).

#include <QRect>

#include "dialogs/DialogLayout.h"

namespace jorvane::dialogs {

using PrepayControl = DialogControl;
using PrepayLayout = DialogLayout;

inline constexpr int kFrmPrepayWidth = 520, kFrmPrepayHeight = 582;
// The box of the two choices, a group of its own for a screen reader.
inline constexpr QRect kChoiceGroupGeometry{134, 96, 256, 21};

// The controls, in creation order; the ones that take the focus in tab
// order. The radio buttons' places are inside the choice box.
extern const PrepayLayout kFrmPrepayLayout[];
extern const int kFrmPrepayLayoutCount;

}  // namespace jorvane::dialogs
