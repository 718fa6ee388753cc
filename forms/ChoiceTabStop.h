#pragma once
// Two radio buttons of one choice, reached with Tab as the panel's method is:
// the checked one is the tab stop, the other is reached with the arrow keys
// or a click. Kept so whichever becomes checked.
//
//   KeepTabStopOnChecked(RBtnShorten, RBtnLower);  // Tab lands on RBtnShorten while it is checked

class QRadioButton;

namespace jorvane::forms {

void KeepTabStopOnChecked(QRadioButton* first, QRadioButton* second);

}  // namespace jorvane::forms
