#pragma once
// The plan window for a screen reader, as the panel is: every field named by
// its caption with its unit, the two choices inside a group "调整方式", the
// events, the segments and the plan's months as tables, each field's error
// message as its description while it shows, and a pay-off's line announced
// when it appears. The plan's table says which months come first after an
// event in their rows' description (ScheduleModel's notes). Nothing here
// changes what is seen.

#include "dialogs/ChoiceBox.h"

class TFrmPlan;

namespace jorvane::dialogs {

// Registers the interfaces the window's controls need; safe to call more
// than once, and called before any control is made.
void InstallPlanAccessible();

// Names the window's controls and ties the error labels to their fields.
void MakeAccessible(TFrmPlan& window);

}  // namespace jorvane::dialogs
