#include "dialogs/FrmPrepayAccessible.h"

#include <QAccessible>
#include <QLineEdit>

#include <utility>

#include "dialogs/UFrmPrepay.h"
#include "forms/FieldAccessible.h"
#include "platform/Label.h"
#include "schedule/ScheduleView.h"

namespace jorvane::dialogs {

void InstallPrepayAccessible() {
  forms::InstallFieldAccessible();
  InstallChoiceBoxAccessible();
}

void MakeAccessible(TFrmPrepay& d) {
  InstallPrepayAccessible();

  const std::pair<QWidget*, const char16_t*> names[] = {
      {d.TxtAmount, u"提前还款金额（万元）"},
      {d.ChoiceGroup, u"调整方式"},
      {d.LVPrepay, u"提前还款后的还款计划"},
  };
  for (const auto& [widget, name] : names) widget->setAccessibleName(QString::fromUtf16(name));
  // The result fields by their captions; the payment's caption depends on
  // the repayment method.
  const std::pair<QLineEdit*, platform::Label*> results[] = {
      {d.TxtNewPayment, d.LblNewPayment}, {d.TxtNewDecline, d.LblNewDecline},
      {d.TxtNewEnd, d.StaticText4},       {d.TxtSavedMonths, d.StaticText5},
      {d.TxtNewInterest, d.StaticText6},  {d.TxtSavedInterest, d.StaticText7},
      {d.TxtNewTotal, d.StaticText8},
  };
  for (const auto& [edit, caption] : results) {
    edit->setAccessibleName(forms::CaptionName(caption->text()));
    QObject::connect(caption, &platform::Label::CaptionChanged, edit, [edit = edit](const QString& text) {
      edit->setAccessibleName(forms::CaptionName(text));
    });
  }
  forms::TieErrorLabel(d.LblMsgAmount, d.TxtAmount);
  // A pay-off replaces the payment fields by a line the keyboard does not
  // reach: it is announced when it appears.
  QObject::connect(d.LblPayoff, &platform::Label::CaptionChanged, d.LblPayoff,
                   [label = d.LblPayoff](const QString& text) {
                     if (text.isEmpty()) return;
                     QAccessibleEvent alert(label, QAccessible::Alert);
                     QAccessible::updateAccessibility(&alert);
                   });
}

}  // namespace jorvane::dialogs
