#include "dialogs/FrmCombinedAccessible.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPushButton>

#include <utility>

#include "dialogs/UFrmCombined.h"
#include "forms/FieldAccessible.h"
#include "platform/ComboBox.h"
#include "platform/Label.h"
#include "schedule/ScheduleView.h"

namespace jorvane::dialogs {

void InstallCombinedAccessible() { forms::InstallFieldAccessible(); }

void MakeAccessible(TFrmCombined& w) {
  InstallCombinedAccessible();

  const std::pair<QWidget*, const char16_t*> names[] = {
      {w.TxtGjjLoan, u"公积金贷款金额（万元）"},
      {w.TxtGjjMonths, u"公积金贷款期限（月）"},
      {w.TxtGjjRate, u"公积金贷款利率（%，年利率）"},
      {w.TxtMethod, u"还款方式"},
      {w.TxtBizLoan, u"商业贷款金额（万元）"},
      {w.CmbBizTerm, u"商业贷款期限"},
      {w.TxtBizMonths, u"商业贷款期限（月）"},
      {w.TxtBizRate, u"商业贷款利率（%，年利率）"},
      {w.LVCombined, u"组合贷款还款计划"},
  };
  for (const auto& [widget, name] : names) widget->setAccessibleName(QString::fromUtf16(name));
  // On Linux Qt names a combo box by its current item; the caption reaches a
  // screen reader through the "labelled by" relation of a buddy.
  w.StaticText12->setBuddy(w.CmbBizTerm);

  const std::pair<QLineEdit*, platform::Label*> results[] = {
      {w.TxtFirstTotal, w.StaticText16},  {w.TxtGjjPayment, w.LblGjjPayment},
      {w.TxtBizPayment, w.LblBizPayment}, {w.TxtInterest, w.StaticText17},
      {w.TxtTotal, w.StaticText18},       {w.TxtLastMonth, w.StaticText19},
      {w.TxtDecline, w.LblDecline},
  };
  for (const auto& [edit, caption] : results) {
    edit->setAccessibleName(forms::CaptionName(caption->text()));
    QObject::connect(caption, &platform::Label::CaptionChanged, edit, [edit = edit](const QString& text) {
      edit->setAccessibleName(forms::CaptionName(text));
    });
  }
  forms::TieErrorLabel(w.LblMsgBizLoan, w.TxtBizLoan);
  forms::TieErrorLabel(w.LblMsgBizMonths, w.TxtBizMonths);
  forms::TieErrorLabel(w.LblMsgBizRate, w.TxtBizRate);
  // The count of a part's events stands beside its button, out of the
  // keyboard's reach: the button says it.
  for (const auto& [label, button] :
       {std::pair{w.LblGjjEvents, w.BtnGjjPlan}, std::pair{w.LblBizEvents, w.BtnBizPlan}}) {
    QObject::connect(label, &platform::Label::CaptionChanged, button,
                     [button = button](const QString& text) { button->setAccessibleDescription(text); });
  }
}

}  // namespace jorvane::dialogs
