#pragma once
// The combined-loan window for a screen reader, as the panel is: every field
// named with its part and unit, the term presets labelled by their caption,
// the result fields by their captions (a part's payment follows its caption),
// each part's 调整 button described by its count of events, the commercial
// fields' error messages as their descriptions while they show, and the
// combined months as a table. Nothing here changes what is seen.

class TFrmCombined;

namespace jorvane::dialogs {

// Registers the interfaces the window's controls need; safe to call more
// than once, and called before any control is made.
void InstallCombinedAccessible();

// Names the window's controls, ties the error labels to their fields and the
// event counts to the buttons.
void MakeAccessible(TFrmCombined& window);

}  // namespace jorvane::dialogs
