#pragma once
// A field a window shows but does not take, as a user and a screen reader
// meet it: read-only and painted as Qt paints a disabled field's base, yet
// enabled, the arrow over it, no text cursor when it has the focus, its text
// its accessible value. The field's window must be active.
//
//   const QString fault = ReadOnlyLookFault(w.TxtLoan);
//   QVERIFY2(fault.isEmpty(), qPrintable(fault));

#include <QAccessible>
#include <QCursor>
#include <QImage>
#include <QLineEdit>
#include <QString>
#include <QStringList>

namespace jorvane::testsupport {

// What of the above `edit` is not; empty when it is all of it.
inline QString ReadOnlyLookFault(QLineEdit* edit) {
  QStringList faults;
  const QColor disabledBase = edit->palette().color(QPalette::Disabled, QPalette::Base);
  if (!edit->isReadOnly()) faults << "editable";
  if (!edit->isEnabled()) faults << "disabled";
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
    if (edit->palette().color(group, QPalette::Base) != disabledBase) faults << "base of an editable field";
  if (edit->cursor().shape() != Qt::ArrowCursor) faults << "not the arrow";
  // Right of the text, inside the frame: what the style paints there.
  const QImage painted = edit->grab().toImage();
  if (painted.pixelColor(painted.width() - 5, painted.height() / 2) != disabledBase)
    faults << "painted " + painted.pixelColor(painted.width() - 5, painted.height() / 2).name();
  edit->setFocus(Qt::TabFocusReason);
  if (!edit->hasFocus()) faults << "takes no focus";
  edit->setCursorPosition(0);
  const QImage atStart = edit->grab().toImage();
  edit->setCursorPosition(int(edit->text().size()));
  if (edit->grab().toImage() != atStart) faults << "a text cursor";
  QAccessibleInterface* field = QAccessible::queryAccessibleInterface(edit);
  if (!field->state().readOnly || field->state().disabled) faults << "not read-only to a screen reader";
  if (field->text(QAccessible::Value) != edit->text()) faults << "value " + field->text(QAccessible::Value);
  return faults.isEmpty() ? QString() : edit->objectName() + ": " + faults.join(", ");
}

}  // namespace jorvane::testsupport
