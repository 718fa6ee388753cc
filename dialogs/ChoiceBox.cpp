#include "dialogs/ChoiceBox.h"

#include <QAccessibleWidget>

namespace jorvane::dialogs {

namespace {

QAccessibleInterface* Factory(const QString& className, QObject* object) {
  if (className == QLatin1String(ChoiceBox::staticMetaObject.className()))
    if (auto* box = qobject_cast<ChoiceBox*>(object))
      return new QAccessibleWidget(box, QAccessible::Grouping);
  return nullptr;
}

}  // namespace

void InstallChoiceBoxAccessible() {
  static const bool installed = [] {
    QAccessible::installFactory(Factory);
    return true;
  }();
  (void)installed;
}

}  // namespace jorvane::dialogs

#include "moc_ChoiceBox.cpp"
