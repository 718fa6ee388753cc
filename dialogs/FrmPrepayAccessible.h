#pragma once
// The prepayment dialog for a screen reader, as the panel is: the controls'
// interfaces, made before any control (the dialog names its fields through
// dialogs/DialogAccessible.h).

#include "dialogs/ChoiceBox.h"

namespace jorvane::calc {

// Registers the group's interface (and the panel's, which the dialog's
// controls share) with Qt's accessibility factory; safe to call more than
// once, and called before any control is made.
void InstallPrepayAccessible();

}  // namespace jorvane::calc
