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
      control,
      [c = QPointer<Control>(control)] {
        if (c) c->PerformClick();
      },
      Qt::QueuedConnection);
}

// A control of ours that a click may be bound to: while one is, it offers
// the press action, doing what the click does.
template <typename Control>
class PressableAccessible : public QAccessibleWidget {
 public:
  PressableAccessible(Control* control, QAccessible::Role role) : QAccessibleWidget(control, role) {}

  QStringList actionNames() const override {
    QStringList names;
    if (Pressable()) names << pressAction();
    return names + QAccessibleWidget::actionNames();
  }

  void doAction(const QString& name) override {
    if (name == pressAction()) {
      if (Pressable()) PostClick(TheControl());
      return;
    }
    QAccessibleWidget::doAction(name);
  }

 protected:
  Control* TheControl() const { return static_cast<Control*>(widget()); }
  bool Pressable() const { return TheControl()->Clickable() && TheControl()->isEnabled(); }
};

class ImageControlAccessible : public PressableAccessible<ImageControl> {
 public:
  explicit ImageControlAccessible(ImageControl* control)
      : PressableAccessible(control, QAccessible::Graphic) {}

  QAccessible::Role role() const override {
    return TheControl()->Clickable() ? QAccessible::Button : QAccessible::Graphic;
  }
};

class LabelAccessible : public PressableAccessible<Label> {
 public:
  explicit LabelAccessible(Label* label) : PressableAccessible(label, QAccessible::StaticText) {}

  QAccessible::Role role() const override {
    return TheControl()->Clickable() ? QAccessible::Link : QAccessible::StaticText;
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && TheControl()->accessibleName().isEmpty()) return TheControl()->text();
    return QAccessibleWidget::text(t);
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    if (TheControl()->Clickable()) s.linked = true;
    return s;
  }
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
