#pragma once
// The prepayment dialog for a screen reader, as the panel is: the amount
// and the result fields named by their captions (the new payment follows
// its caption), the two choices inside a group "调整方式", the new schedule
// as a table, the amount's error message as its description while it
// shows, and a pay-off's line announced when it appears. Nothing here
// changes what is seen.

#include "dialogs/ChoiceBox.h"

class TFrmPrepay;

namespace jorvane::dialogs {

// Registers the group's interface (and the panel's, which the dialog's
// controls share) with Qt's accessibility factory; safe to call more than
// once, and called before any control is made.
void InstallPrepayAccessible();

// Names the dialog's controls and ties the error label to the amount.
void MakeAccessible(TFrmPrepay& dialog);

}  // namespace jorvane::dialogs
