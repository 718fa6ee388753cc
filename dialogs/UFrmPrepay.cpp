#include "dialogs/UFrmPrepay.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <utility>

#include "charts/ChartEntry.h"
#include "dialogs/FrmPrepayAccessible.h"
#include "dialogs/FrmPrepayLayout.h"
#include "dialogs/PlanTexts.h"
#include "forms/ChoiceTabStop.h"
#include "forms/UTUtils.h"
#include "numeric/MathErrors.h"
#include "numeric/NumberText.h"
#include "numeric/Prepayment.h"
#include "numeric/Schedule.h"
#include "platform/Controls.h"
#include "platform/ErrorHandler.h"
#include "platform/Label.h"
#include "schedule/ScheduleActions.h"
#include "schedule/ScheduleModel.h"
#include "schedule/ScheduleProgress.h"
#include "schedule/ScheduleView.h"

using jorvane::numeric::PrepayChoice;
using jorvane::numeric::Prepayment;
using jorvane::numeric::PrepaymentResults;
using jorvane::numeric::RepaymentMethod;
using jorvane::numeric::Schedule;
using jorvane::platform::BindControl;
using jorvane::platform::Guarded;
using jorvane::platform::SetCaption;

namespace {

using jorvane::dialogs::MonthText;
using jorvane::forms::TUtils;

}  // namespace

TFrmPrepay::TFrmPrepay(std::shared_ptr<const Schedule> schedule, std::int32_t month,
                       const jorvane::schedule::ScheduleDocument& panel, QWidget* owner)
    : QDialog(owner), schedule_(std::move(schedule)), month_(month), panel_(panel) {
  // Before any control exists: a screen reader may ask about one at once.
  jorvane::dialogs::InstallPrepayAccessible();
  BuildLayout();

  SetCaption(LblMonth, QStringLiteral("第 %1 期还款后一次性提前还款").arg(MonthText(month_)));
  const bool principal = schedule_->Method() == RepaymentMethod::EqualPrincipal;
  SetCaption(LblNewPayment, principal ? QStringLiteral("新首月月供：") : QStringLiteral("新每期月供："));
  ShowPayoff(false);

  jorvane::dialogs::MakeAccessible(*this);
  scheduleActions_ = new jorvane::schedule::ScheduleActions(LVPrepay, [this] {
    return jorvane::schedule::ScheduleDocument{model_->Shown(), QStringLiteral("提前还款后的还款计划"),
                                               shownInputs_, shownTotals_, shownFileStem_};
  });
  new jorvane::charts::ChartEntry(LVPrepay, scheduleActions_, [this] {
    return jorvane::charts::PrepaymentChart(schedule_, month_, shownMonths_, shownEvent_);
  });
  TxtAmount->setFocus(Qt::OtherFocusReason);
}

TFrmPrepay::~TFrmPrepay() = default;

void TFrmPrepay::BuildLayout() {
  setObjectName(QStringLiteral("FrmPrepay"));
  setWindowTitle(QStringLiteral("提前还款"));
  setModal(true);
  setFixedSize(jorvane::dialogs::kFrmPrepayWidth, jorvane::dialogs::kFrmPrepayHeight);
  QPalette white = palette();
  white.setColor(QPalette::Window, QColor(jorvane::forms::kWhite));
  setPalette(white);
  setAutoFillBackground(true);

  ChoiceGroup = new jorvane::dialogs::ChoiceBox(this);
  ChoiceGroup->setObjectName(QStringLiteral("ChoiceGroup"));
  ChoiceGroup->setGeometry(jorvane::dialogs::kChoiceGroupGeometry);

  jorvane::dialogs::MakeControls(
      this, {jorvane::dialogs::kFrmPrepayLayout, std::size_t(jorvane::dialogs::kFrmPrepayLayoutCount)},
      ChoiceGroup);

  BindControl(this, LblMonth, "LblMonth");
  BindControl(this, LblMsgAmount, "LblMsgAmount");
  BindControl(this, LblPayoff, "LblPayoff");
  BindControl(this, LblNewPayment, "LblNewPayment");
  BindControl(this, LblNewDecline, "LblNewDecline");
  BindControl(this, StaticText1, "StaticText1");
  BindControl(this, StaticText2, "StaticText2");
  BindControl(this, StaticText3, "StaticText3");
  BindControl(this, StaticText4, "StaticText4");
  BindControl(this, StaticText5, "StaticText5");
  BindControl(this, StaticText6, "StaticText6");
  BindControl(this, StaticText7, "StaticText7");
  BindControl(this, StaticText8, "StaticText8");
  BindControl(this, TxtAmount, "TxtAmount");
  BindControl(ChoiceGroup, RBtnShorten, "RBtnShorten");
  BindControl(ChoiceGroup, RBtnLower, "RBtnLower");
  BindControl(this, BtnCalc, "BtnCalc");
  BindControl(this, BtnClose, "BtnClose");
  BindControl(this, TxtNewPayment, "TxtNewPayment");
  BindControl(this, TxtNewDecline, "TxtNewDecline");
  BindControl(this, TxtNewEnd, "TxtNewEnd");
  BindControl(this, TxtSavedMonths, "TxtSavedMonths");
  BindControl(this, TxtNewInterest, "TxtNewInterest");
  BindControl(this, TxtSavedInterest, "TxtSavedInterest");
  BindControl(this, TxtNewTotal, "TxtNewTotal");
  BindControl(this, LVPrepay, "LVPrepay");

  // Enter calculates, but on the focused close button, which it presses.
  BtnCalc->setDefault(true);
  RBtnShorten->setChecked(true);
  jorvane::forms::KeepTabStopOnChecked(RBtnShorten, RBtnLower);
  connect(BtnCalc, &QPushButton::clicked, this, &TFrmPrepay::BtnCalcClick);
  connect(BtnClose, &QPushButton::clicked, this, &TFrmPrepay::BtnCloseClick);

  model_ = new jorvane::schedule::ScheduleModel(this);
  LVPrepay->setModel(model_);
}

void TFrmPrepay::ShowPayoff(bool paysOff) {
  const bool principal = schedule_->Method() == RepaymentMethod::EqualPrincipal;
  LblPayoff->setVisible(paysOff);
  LblNewPayment->setVisible(!paysOff);
  TxtNewPayment->setVisible(!paysOff);
  LblNewDecline->setVisible(!paysOff && principal);
  TxtNewDecline->setVisible(!paysOff && principal);
}

void TFrmPrepay::ClearResults() {
  // Before the table changes: its chart window follows the table.
  shownMonths_.reset();
  shownEvent_.clear();
  model_->Clear();
  ShowPayoff(false);
  SetCaption(LblPayoff, QString());
  for (QLineEdit* edit : {TxtNewPayment, TxtNewDecline, TxtNewEnd, TxtSavedMonths, TxtNewInterest,
                          TxtSavedInterest, TxtNewTotal})
    edit->clear();
  shownInputs_.clear();
  shownTotals_.clear();
  shownFileStem_.clear();
}

void TFrmPrepay::BtnCalcClick() {
  Guarded([this] {
    try {
      Calculate();
    } catch (...) {
      // The error's box comes over an empty result area, not the last one.
      ClearResults();
      throw;
    }
  });
}

void TFrmPrepay::Calculate() {
  const QString amountBefore = TxtAmount->text();
  const QString messageBefore = LblMsgAmount->text();
  SetCaption(LblMsgAmount, QString());
  int errorFlag = 0;
  double amount = 0;
  TUtils::ReadFloatEdit(TxtAmount, LblMsgAmount, -1.0, amount, errorFlag);
  if (errorFlag != 0) {
    ClearResults();
    return;
  }
  if (amount == 0) {  // paying back nothing is no prepayment
    ClearResults();
    SetCaption(LblMsgAmount, TUtils::InvalidInputMessage);
    TxtAmount->selectAll();
    TxtAmount->setFocus();
    return;
  }

  const PrepayChoice choice =
      RBtnShorten->isChecked() ? PrepayChoice::ShortenTerm : PrepayChoice::LowerPayment;
  const Prepayment plan = Prepayment::Plan(*schedule_, month_, amount, choice);
  auto months = std::make_shared<Schedule>(plan.NewSchedule());
  switch (jorvane::schedule::RunWithProgress(*months, this)) {
    case Schedule::Outcome::Cancelled:
      // As if the button had not been pressed.
      TxtAmount->setText(amountBefore);
      SetCaption(LblMsgAmount, messageBefore);
      return;
    case Schedule::Outcome::Overflow: throw jorvane::numeric::EOverflow();
    case Schedule::Outcome::Complete: break;
  }
  // Everything that can fail comes before anything is shown.
  const PrepaymentResults r = plan.Results(*months);

  // Before the table changes: its chart window follows the table.
  QRadioButton* chosen = RBtnShorten->isChecked() ? RBtnShorten : RBtnLower;
  shownMonths_ = months;
  shownEvent_ = jorvane::dialogs::EventText({month_, jorvane::numeric::PlanPrepayment{amount, choice}, {}});
  model_->SetSchedule(months);
  ShowPayoff(plan.PaysOff());
  if (plan.PaysOff()) {
    SetCaption(LblPayoff,
               QStringLiteral("剩余本金 %1 元，一次还清").arg(TUtils::FormatAmount(plan.RemainingBefore())));
    TxtNewPayment->clear();
    TxtNewDecline->clear();
  } else {
    SetCaption(LblPayoff, QString());
    TxtNewPayment->setText(TUtils::FormatAmount(r.payment));
    if (plan.Method() == RepaymentMethod::EqualPrincipal)
      TxtNewDecline->setText(TUtils::FormatAmount(r.decline));
  }
  TxtNewEnd->setText(MonthText(r.newEnd));
  TxtSavedMonths->setText(MonthText(r.savedMonths));
  TxtNewInterest->setText(TUtils::FormatAmount(r.interest));
  TxtSavedInterest->setText(TUtils::FormatAmount(r.savedInterest));
  TxtNewTotal->setText(TUtils::FormatAmount(r.total));

  // The pages of the new months: the panel's inputs, then the prepayment
  // as entered and its results, each as shown.
  shownInputs_ = panel_.inputs;
  shownInputs_ << LblMonth->text() << StaticText1->text() + TxtAmount->text() + u' ' + StaticText2->text()
               << StaticText3->text() + chosen->text();
  shownTotals_.clear();
  if (plan.PaysOff()) {
    shownTotals_ << LblPayoff->text();
  } else {
    shownTotals_ << LblNewPayment->text() + TxtNewPayment->text();
    if (plan.Method() == RepaymentMethod::EqualPrincipal)
      shownTotals_ << LblNewDecline->text() + TxtNewDecline->text();
  }
  shownTotals_ << StaticText4->text() + TxtNewEnd->text() << StaticText5->text() + TxtSavedMonths->text()
               << StaticText6->text() + TxtNewInterest->text()
               << StaticText7->text() + TxtSavedInterest->text() << StaticText8->text() + TxtNewTotal->text();
  shownFileStem_ =
      panel_.fileStem + QStringLiteral("_第%1期后提前还款%2万").arg(MonthText(month_), TxtAmount->text());
}

void TFrmPrepay::BtnCloseClick() {
  Guarded([this] { reject(); });
}

#include "moc_UFrmPrepay.cpp"
