#pragma once
// Result fields keep the width of their layout; a text wider than the field
// is shown from its start to where the field ends. The whole text is then
// the field's tooltip (and stays its accessible value, as for every edit).
//
//   TieWholeTextTip(p.TxtTotal);  // "2908050774707.35" cut: the tooltip says it all

class QLineEdit;

namespace jorvane::forms {

// From now on `edit`'s tooltip is its whole text while the text is cut, and
// empty while it fits; followed on every change of text, size or font.
void TieWholeTextTip(QLineEdit* edit);

// Whether `edit` shows only part of its text.
bool TextIsCut(const QLineEdit* edit);

}  // namespace jorvane::forms
