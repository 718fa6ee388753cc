/*
 * Describes the calculator panel to Qt's accessibility layer and names its controls. Factory
 * supplies custom interfaces for the panel and for radio buttons. The panel's interface lists one
 * group in place of the two method buttons, the group hands out those buttons as its children, and
 * each button's parent() leads back to the same group, so walks up and down the tree agree.
 * MakeAccessible installs the factory before it sets names, buddies and error ties, and it
 * dereferences the controls, so they must already exist.
 */
#include "calc/FrmGjjAccessible.h"

#include <QAccessibleWidget>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>

#include <utility>

#include "calc/UFrmGjj.h"
#include "forms/FieldAccessible.h"
#include "platform/ComboBox.h"
#include "platform/ImageControl.h"
#include "platform/Label.h"
#include "schedule/ScheduleView.h"

namespace jorvane::calc {

namespace {

const char16_t* const kMethodGroupName = u"还款方式";

bool IsMethodButton(const TFrmGjj& panel, const QWidget* w) {
  return w == panel.RBtnBenXi || w == panel.RBtnBenJin;
}

// The group of the two repayment methods. It has no widget of its own; the
// panel's interface owns it.
class MethodGroupAccessible : public QAccessibleInterface {
 public:
  explicit MethodGroupAccessible(TFrmGjj* panel) : panel_(panel) {}

  bool isValid() const override { return !panel_.isNull(); }
  // With no QObject behind it, Qt cannot find this interface by object, which is why Group()
  // registers it by hand.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return panel_ ? panel_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* childAt(int x, int y) const override {
    for (int i = 0; i < childCount(); ++i)
      if (QAccessibleInterface* c = child(i); c && c->rect().contains(x, y)) return c;
    return nullptr;
  }
  QAccessibleInterface* parent() const override {
    return panel_ ? QAccessible::queryAccessibleInterface(panel_) : nullptr;
  }
  QAccessibleInterface* child(int index) const override {
    if (!panel_ || index < 0 || index > 1) return nullptr;
    return QAccessible::queryAccessibleInterface(index == 0 ? panel_->RBtnBenXi : panel_->RBtnBenJin);
  }
  int childCount() const override { return panel_ ? 2 : 0; }
  int indexOfChild(const QAccessibleInterface* c) const override {
    // Comparing pointers works because Qt caches one interface per object, so child(i) returns the
    // same pointer on each call.
    for (int i = 0; i < childCount(); ++i)
      if (child(i) == c) return i;
    return -1;
  }
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name ? QString::fromUtf16(kMethodGroupName) : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!panel_) return {};
    QRect r;
    // Global coordinates, as Qt expects of rect(). The first union with the empty rectangle yields
    // the first button alone. At the layout's positions, x 121 and 229, each 84 wide, join to 192
    // by 17, including the gap of 24 between them.
    for (const QRadioButton* b : {panel_->RBtnBenXi, panel_->RBtnBenJin})
      r |= QRect(b->mapToGlobal(QPoint(0, 0)), b->size());
    return r;
  }
  QAccessible::Role role() const override { return QAccessible::Grouping; }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!panel_ || !panel_->isVisible()) s.invisible = true;
    return s;
  }

 private:
  // Becomes null when the panel is destroyed; the methods above then report an invalid, childless
  // group.
  QPointer<TFrmGjj> panel_;
};

// The panel's children as Qt lists them, with the method group standing in
// for the two radio buttons.
class PanelAccessible : public QAccessibleWidget {
 public:
  explicit PanelAccessible(TFrmGjj* panel) : QAccessibleWidget(panel) {}
  ~PanelAccessible() override {
    // Registration handed the group to Qt's cache, so it is removed by id and not with delete.
    if (groupId_ != 0) QAccessible::deleteAccessibleInterface(groupId_);
  }

  QAccessibleInterface* Group() const {
    if (groupId_ == 0)
      groupId_ = QAccessible::registerAccessibleInterface(new MethodGroupAccessible(Panel()));
    return QAccessible::accessibleInterface(groupId_);
  }

  int childCount() const override { return int(Children().size()); }
  QAccessibleInterface* child(int index) const override {
    const QList<QAccessibleInterface*> children = Children();
    return index >= 0 && index < children.size() ? children.at(index) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* c) const override {
    return int(Children().indexOf(const_cast<QAccessibleInterface*>(c)));
  }

 private:
  TFrmGjj* Panel() const { return static_cast<TFrmGjj*>(widget()); }

  // Builds the list afresh on each call, in the order of the panel's child objects, so count,
  // index and lookup share one numbering. Top-level windows are left out. The group takes the
  // place of whichever method button comes first and the other is skipped: edit, button, button,
  // label gives edit, group, label, with the group at index 1.
  QList<QAccessibleInterface*> Children() const {
    QList<QAccessibleInterface*> children;
    bool groupListed = false;
    for (QObject* o : Panel()->children()) {
      auto* w = qobject_cast<QWidget*>(o);
      if (w == nullptr || w->isWindow()) continue;
      if (IsMethodButton(*Panel(), w)) {
        if (!groupListed) children << Group();
        groupListed = true;
      } else if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w)) {
        children << iface;
      }
    }
    return children;
  }

  // 0 until Group() first registers the group; mutable because that happens inside const queries.
  mutable QAccessible::Id groupId_ = 0;
};

// A radio button, as Qt's own, but a method button's parent is the group.
class RadioAccessible : public QAccessibleWidget {
 public:
  explicit RadioAccessible(QRadioButton* button) : QAccessibleWidget(button, QAccessible::RadioButton) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && Button()->accessibleName().isEmpty()) return Button()->text();
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.checkable = true;
    s.checked = Button()->isChecked();
    return s;
  }
  QStringList actionNames() const override {
    QStringList names;
    if (Button()->isEnabled()) names << pressAction();
    return names + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& name) override {
    if (name == pressAction()) {
      // The button may have been disabled since actionNames() was read. click() takes the same
      // path as a user's click, so the button's signals fire.
      if (Button()->isEnabled()) Button()->click();
      return;
    }
    QAccessibleWidget::doAction(name);
  }
  QAccessibleInterface* parent() const override {
    auto* panel = qobject_cast<TFrmGjj*>(Button()->parentWidget());
    // Radio buttons elsewhere, or a panel whose cached interface is of another type, fall through
    // to Qt's ordinary parent.
    if (panel != nullptr && IsMethodButton(*panel, Button()))
      if (auto* p = dynamic_cast<PanelAccessible*>(QAccessible::queryAccessibleInterface(panel)))
        return p->Group();
    return QAccessibleWidget::parent();
  }

 private:
  QRadioButton* Button() const { return static_cast<QRadioButton*>(widget()); }
};

// Qt asks with the object's own class name first, then with each base class's; a null answer lets
// it go on looking.
QAccessibleInterface* Factory(const QString& className, QObject* object) {
  if (className == QLatin1String(TFrmGjj::staticMetaObject.className())) {
    if (auto* panel = qobject_cast<TFrmGjj*>(object)) return new PanelAccessible(panel);
  } else if (className == QLatin1String(QRadioButton::staticMetaObject.className())) {
    if (auto* button = qobject_cast<QRadioButton*>(object)) return new RadioAccessible(button);
  }
  return nullptr;
}

}  // namespace

void InstallAccessibleInterfaces() {
  // The static's initializer runs once, so later calls do nothing.
  static const bool installed = [] {
    forms::InstallFieldAccessible();
    QAccessible::installFactory(Factory);
    return true;
  }();
  (void)installed;
}

void MakeAccessible(TFrmGjj& p) {
  InstallAccessibleInterfaces();

  const std::pair<QWidget*, const char16_t*> names[] = {
      {p.TxtLoan, u"贷款金额（万元）"},
      {p.CmbMonths, u"贷款期限"},
      {p.TxtMonths, u"贷款期限（月）"},
      {p.TxtRate, u"贷款利率（%，年利率）"},
      {p.TxtInterest, u"利息总额"},
      {p.TxtTotal, u"还款总额"},
      {p.TxtDecline, u"每月递减"},
      {p.BtnCalc, u"计算"},
      {p.BtnReset, u"重置"},
      {p.LVMakvora, u"还款计划"},
  };
  for (const auto& [widget, name] : names) widget->setAccessibleName(QString::fromUtf16(name));
  // On Linux Qt names a combo box by its current item and leaves the
  // caption to the "labelled by" relation, which comes from a buddy. The
  // caption has no mnemonic, so the buddy adds no shortcut.
  p.StaticText4->setBuddy(p.CmbMonths);

  // The payment field is named by its caption as shown: 每期月供 or 首月月供.
  p.TxtPayment->setAccessibleName(forms::CaptionName(p.LblPayment->text()));
  // The signal reports only later changes, hence the name set just above. With the panel as
  // context, the connection ends when the panel is destroyed.
  QObject::connect(p.LblPayment, &platform::Label::CaptionChanged, &p,
                   [edit = p.TxtPayment](const QString& caption) {
                     edit->setAccessibleName(forms::CaptionName(caption));
                   });

  // Each label sits just under its input in the layout: TxtLoan ends at 21 + 24 = 45 and LblMsg_1
  // starts at 50.
  const std::pair<platform::Label*, QLineEdit*> errors[] = {
      {p.LblMsg_1, p.TxtLoan}, {p.LblMsg_2, p.TxtMonths}, {p.LblMsg_3, p.TxtRate}};
  for (const auto& [label, edit] : errors) forms::TieErrorLabel(label, edit);
}

}  // namespace jorvane::calc
