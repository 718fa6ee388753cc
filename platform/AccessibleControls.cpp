#include "platform/AccessibleControls.h"

#include <QAccessibleWidget>
#include <QPointer>

#include "platform/ImageControl.h"
#include "platform/Label.h"

namespace jorvane::platform {

namespace {

// The press runs on a later turn of the event loop: a screen reader asks
// over a synchronous call and must have its answer before a long
// calculation, a modal box or the end of the program (close) begins.
template <typename Control>
void PostClick(Control* control) {
  QMetaObject::invokeMethod(
      control, [c = QPointer<Control>(control)] { if (c) c->PerformClick(); },
      Qt::QueuedConnection);
}

class ImageControlAccessible : public QAccessibleWidget {
 public:
  explicit ImageControlAccessible(ImageControl* control)
      : QAccessibleWidget(control, QAccessible::Graphic) {}

  QAccessible::Role role() const override {
    return Control()->Clickable() ? QAccessible::Button : QAccessible::Graphic;
  }

  QStringList actionNames() const override {
    QStringList names;
    if (Pressable()) names << pressAction();
    return names + QAccessibleWidget::actionNames();
  }

  void doAction(const QString& name) override {
    if (name == pressAction()) {
      if (Pressable()) PostClick(Control());
      return;
    }
    QAccessibleWidget::doAction(name);
  }

 private:
  ImageControl* Control() const { return static_cast<ImageControl*>(widget()); }
  bool Pressable() const { return Control()->Clickable() && Control()->isEnabled(); }
};

class LabelAccessible : public QAccessibleWidget {
 public:
  explicit LabelAccessible(Label* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

  QAccessible::Role role() const override {
    return Control()->Clickable() ? QAccessible::Link : QAccessible::StaticText;
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && Control()->accessibleName().isEmpty()) return Control()->text();
    return QAccessibleWidget::text(t);
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    if (Control()->Clickable()) s.linked = true;
    return s;
  }

  QStringList actionNames() const override {
    QStringList names;
    if (Pressable()) names << pressAction();
    return names + QAccessibleWidget::actionNames();
  }

  void doAction(const QString& name) override {
    if (name == pressAction()) {
      if (Pressable()) PostClick(Control());
      return;
    }
    QAccessibleWidget::doAction(name);
  }

 private:
  Label* Control() const { return static_cast<Label*>(widget()); }
  bool Pressable() const { return Control()->Clickable() && Control()->isEnabled(); }
};

QAccessibleInterface* Factory(const QString& className, QObject* object) {
  if (className == QLatin1String(ImageControl::staticMetaObject.className())) {
    if (auto* control = qobject_cast<ImageControl*>(object)) return new ImageControlAccessible(control);
  } else if (className == QLatin1String(Label::staticMetaObject.className())) {
    if (auto* label = qobject_cast<Label*>(object)) return new LabelAccessible(label);
  }
  return nullptr;
}

}  // namespace

void InstallAccessibleControls() {
  static const bool installed = [] {
    QAccessible::installFactory(Factory);
    return true;
  }();
  (void)installed;
}

}  // namespace jorvane::platform
