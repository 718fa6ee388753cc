#pragma once
// The plan window for a screen reader, as the panel is: the controls'
// interfaces, made before any control (the window names its fields through
// dialogs/DialogAccessible.h). The plan's table says which months come first
// after an event in their rows' description (ScheduleModel's notes).

#include "dialogs/ChoiceBox.h"

namespace jorvane::calc {

// Registers the interfaces the window's controls need; safe to call more
// than once, and called before any control is made.
void InstallPlanAccessible();

}  // namespace jorvane::calc
