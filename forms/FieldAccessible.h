#pragma once
// Naming the fields of the calculator's windows for a screen reader, alike
// in the panel and its dialogs: a field is named by its caption, and the
// message under it is its description while the message shows.
//
//   CaptionName("每期月供：") -> "每期月供"

#include <QString>
#include "platform/Label.h"

class QLineEdit;

namespace jorvane::forms {

// Registers the accessible interfaces of the platform controls and of the
// schedule table with Qt's accessibility factory; safe to call more than
// once. Qt keeps the first interface it made for an object, so this comes
// before any control is made.
void InstallFieldAccessible();

// A field's name from its caption: "每期月供：" names its field "每期月供".
QString CaptionName(QString caption);

// While `label` shows a message it is `edit`'s description, so a screen
// reader says it with the field; its appearance is announced as an alert.
void TieErrorLabel(platform::Label* label, QLineEdit* edit);

}  // namespace jorvane::forms
