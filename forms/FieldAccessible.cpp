#include "forms/FieldAccessible.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>

#include "platform/AccessibleControls.h"
#include "platform/Label.h"
#include "schedule/ScheduleViewAccessible.h"

namespace jorvane::forms {

namespace {

// The message under an input becomes the input's description, so a screen
// reader says it with the field (the panel focuses the field it reports);
// its appearance is also announced as an alert of the label.
void DescribeError(QLabel* label, QLineEdit* edit, const QString& message) {
  if (edit->accessibleDescription() == message) return;
  edit->setAccessibleDescription(message);  // Qt 6.4 sends no event for it
  QAccessibleEvent changed(edit, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&changed);
  if (message.isEmpty()) return;
  QAccessibleEvent alert(label, QAccessible::Alert);
  QAccessible::updateAccessibility(&alert);
}

}  // namespace

void InstallFieldAccessible() {
  static const bool installed = [] {
    platform::InstallAccessibleControls();
    schedule::InstallScheduleViewAccessible();
    return true;
  }();
  (void)installed;
}

QString CaptionName(QString caption) {
  while (caption.endsWith(u'：') || caption.endsWith(u':')) caption.chop(1);
  return caption.trimmed();
}

void TieErrorLabel(platform::Label* label, QLineEdit* edit) {
  QObject::connect(label, &platform::Label::CaptionChanged, edit,
                   [label, edit](const QString& message) { DescribeError(label, edit, message); });
}

}  // namespace jorvane::forms
