#include "dialogs/FrmPlanAccessible.h"

#include <QAccessible>
#include <QLineEdit>

#include <utility>

#include "dialogs/UFrmPlan.h"
#include "forms/FieldAccessible.h"
#include "platform/Label.h"
#include "schedule/ScheduleView.h"

namespace jorvane::dialogs {

void InstallPlanAccessible() {
  forms::InstallFieldAccessible();
  InstallChoiceBoxAccessible();
}

void MakeAccessible(TFrmPlan& w) {
  InstallPlanAccessible();

  const std::pair<QWidget*, const char16_t*> names[] = {
      {w.TxtLoan, u"贷款金额（万元）"},
      {w.TxtMonths, u"贷款期限（月）"},
      {w.TxtRate, u"贷款利率（%，年利率）"},
      {w.TxtMethod, u"还款方式"},
      {w.TxtEventMonth, u"期次"},
      {w.TxtEventAmount, u"提前还款金额（万元）"},
      {w.TxtEventRate, u"新利率（%，年利率）"},
      {w.ChoiceGroup, u"调整方式"},
      {w.LVEvents, u"调整事件"},
      {w.LVSegments, u"分段"},
      {w.LVPlan, u"调整后的还款计划"},
  };
  for (const auto& [widget, name] : names) widget->setAccessibleName(QString::fromUtf16(name));
  const std::pair<QLineEdit*, platform::Label*> results[] = {
      {w.TxtNewEnd, w.StaticText14},      {w.TxtSavedMonths, w.StaticText15},
      {w.TxtNewInterest, w.StaticText16}, {w.TxtSavedInterest, w.StaticText17},
      {w.TxtNewTotal, w.StaticText18},
  };
  for (const auto& [edit, caption] : results) edit->setAccessibleName(forms::CaptionName(caption->text()));
  forms::TieErrorLabel(w.LblMsgMonth, w.TxtEventMonth);
  forms::TieErrorLabel(w.LblMsgAmount, w.TxtEventAmount);
  forms::TieErrorLabel(w.LblMsgRate, w.TxtEventRate);
  // A pay-off's line is not reached with the keyboard: it is announced when
  // it appears.
  QObject::connect(w.LblPayoff, &platform::Label::CaptionChanged, w.LblPayoff,
                   [label = w.LblPayoff](const QString& text) {
                     if (text.isEmpty()) return;
                     QAccessibleEvent alert(label, QAccessible::Alert);
                     QAccessible::updateAccessibility(&alert);
                   });
}

}  // namespace jorvane::dialogs
