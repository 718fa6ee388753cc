#include "dialogs/DialogAccessible.h"

#include <QAccessible>
#include <QLineEdit>

#include "dialogs/ChoiceBox.h"
#include "forms/FieldAccessible.h"
#include "platform/Label.h"

namespace jorvane::dialogs {

void InstallAccessible() {
  forms::InstallFieldAccessible();
  dialogs::InstallChoiceBoxAccessible();
}

void MakeAccessible(const AccessibleWindow& window) {
  for (const auto& [widget, name] : window.names) widget->setAccessibleName(name);
  for (const auto& [edit, caption] : window.captioned) {
    edit->setAccessibleName(forms::CaptionName(caption->text()));
    QObject::connect(caption, &platform::Label::CaptionChanged, edit, [edit = edit](const QString& text) {
      edit->setAccessibleName(forms::CaptionName(text));
    });
  }
  for (const auto& [label, edit] : window.errors) forms::TieErrorLabel(label, edit);
  for (platform::Label* label : window.announced) {
    QObject::connect(label, &platform::Label::CaptionChanged, label, [label](const QString& text) {
      if (text.isEmpty()) return;
      QAccessibleEvent alert(label, QAccessible::Alert);
      QAccessible::updateAccessibility(&alert);
    });
  }
}

}  // namespace jorvane::dialogs
