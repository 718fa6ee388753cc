#include "dialogs/UFrmPrepay.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <utility>

#include "charts/ChartEntry.h"
#include "dialogs/DialogAccessible.h"
#include "dialogs/DialogLayout.h"
#include "dialogs/PlanTexts.h"
#include "forms/UTUtils.h"
#include "numeric/MathErrors.h"
#include "numeric/NumberText.h"
#include "numeric/Prepayment.h"
#include "numeric/Schedule.h"
#include "platform/ErrorHandler.h"
#include "platform/Label.h"
#include "schedule/ScheduleActions.h"
#include "schedule/ScheduleModel.h"
#include "schedule/ScheduleProgress.h"
#include "schedule/ScheduleView.h"

namespace jorvane::dialogs {

using jorvane::forms::TUtils;
using jorvane::numeric::PrepayChoice;
using jorvane::numeric::Prepayment;
using jorvane::numeric::PrepaymentResults;
using jorvane::numeric::RepaymentMethod;
using jorvane::numeric::Schedule;
using jorvane::platform::Guarded;
using jorvane::platform::SetCaption;

namespace {}  // namespace

TFrmPrepay::TFrmPrepay(std::shared_ptr<const Schedule> schedule, std::int32_t month,
                       const jorvane::schedule::ScheduleDocument& panel, QWidget* owner)
    : QDialog(owner), schedule_(std::move(schedule)), month_(month), panel_(panel) {
  // Before any control exists: a screen reader may ask about one at once.
  InstallAccessible();
  BuildLayout();

  SetCaption(monthLine_, QStringLiteral("第 %1 期还款后一次性提前还款").arg(MonthText(month_)));
  const bool principal = schedule_->Method() == RepaymentMethod::EqualPrincipal;
  SetCaption(paymentCaption_, principal ? QStringLiteral("新首月月供：") : QStringLiteral("新每期月供："));
  ShowPayoff(false);

  MakeAccessible();
  scheduleActions_ = new jorvane::schedule::ScheduleActions(table_, [this] {
    return jorvane::schedule::ScheduleDocument{model_->Shown(), QStringLiteral("提前还款后的还款计划"),
                                               shownInputs_, shownTotals_, shownFileStem_};
  });
  new jorvane::charts::ChartEntry(table_, scheduleActions_, [this] {
    return jorvane::charts::PrepaymentChart(schedule_, month_, shownMonths_, shownEvent_);
  });
  // Its size known before it is placed over its owner.
  FitToContents(this);
  amount_->setFocus(Qt::OtherFocusReason);
}

TFrmPrepay::~TFrmPrepay() = default;

void TFrmPrepay::AddTableEntries(const TableMenuHook& hook, jorvane::numeric::LoanInputs panel) {
  if (!hook) return;
  hook(table_, scheduleActions_->Menu(), [this, panel = std::move(panel)] {
    if (!shownMonths_ || !shownPrepayment_) return TableLoan{};
    jorvane::numeric::LoanInputs loan = panel;
    loan.events = {*shownPrepayment_};
    return TableLoan{{jorvane::numeric::LoanPart::Fund, std::move(loan)}};
  });
}

void TFrmPrepay::BuildLayout() {
  using namespace jorvane::dialogs;
  SetUpWindow(this, "FrmPrepay", QStringLiteral("提前还款"));

  monthLine_ = MakeText(this, "LblMonth");
  amountCaption_ = MakeCaption(this, "StaticText1", QStringLiteral("提前还款金额："));
  amount_ = MakeEdit(this, "TxtAmount");
  amountUnit_ = MakeText(this, "StaticText2", QStringLiteral("万元"));
  amountError_ = MakeText(this, "LblMsgAmount", {}, jorvane::forms::FontRole::Note, jorvane::forms::kRed);
  choiceCaption_ = MakeCaption(this, "StaticText3", QStringLiteral("调整方式："));
  choices_ = MakePrepayChoices(this);
  calculate_ = MakeButton(this, "BtnCalc", QStringLiteral("计算"));
  close_ = MakeButton(this, "BtnClose", QStringLiteral("关闭"));
  paymentCaption_ = MakeCaption(this, "LblNewPayment", QStringLiteral("新每期月供："));
  payment_ = MakeResult(this, "TxtNewPayment");
  declineCaption_ = MakeCaption(this, "LblNewDecline", QStringLiteral("每月递减："));
  decline_ = MakeResult(this, "TxtNewDecline");
  results_ = MakeNewMonthsResults(this, 4);
  payoffLine_ = MakeText(this, "LblPayoff");
  table_ = MakeTable(this, "LVPrepay");
  ChainTabs({amount_, choices_.shorten, choices_.lower, calculate_, close_, payment_, decline_,
             results_.newEnd, results_.savedMonths, results_.interest, results_.savedInterest, results_.total,
             table_});

  // The amount and the choice, the buttons at the right; the message under
  // the amount keeps its line when empty, so that nothing moves when it shows.
  auto* input = new QGridLayout;
  input->setContentsMargins(4, 0, 0, 0);
  input->setSpacing(2);
  input->setColumnMinimumWidth(0, 112);
  input->setColumnStretch(3, 1);
  amountUnit_->setContentsMargins(6, 0, 0, 0);
  amountError_->setMinimumHeight(amountError_->fontMetrics().height());
  input->addWidget(amountCaption_, 0, 0);
  input->addWidget(amount_, 0, 1);
  input->addWidget(amountUnit_, 0, 2);
  input->addWidget(calculate_, 0, 4);
  input->addWidget(amountError_, 1, 1, 1, 3);
  input->addWidget(choiceCaption_, 2, 0);
  input->addWidget(choices_.box, 2, 1, 1, 3);
  input->addWidget(close_, 2, 4);

  // Two columns of results, each field after its caption; a pay-off's line
  // stands where the payment fields do.
  auto* results = new QGridLayout;
  results->setContentsMargins(4, 0, 0, 0);
  results->setHorizontalSpacing(2);
  results->setVerticalSpacing(8);
  results->setColumnMinimumWidth(0, 100);
  results->setColumnMinimumWidth(2, 120);
  // The fields keep their width; the window's extra width is at the right.
  results->setColumnStretch(4, 1);
  const std::pair<jorvane::platform::Label*, QLineEdit*> grid[4][2] = {
      {{paymentCaption_, payment_}, {declineCaption_, decline_}},
      {{results_.endCaption, results_.newEnd}, {results_.savedMonthsCaption, results_.savedMonths}},
      {{results_.interestCaption, results_.interest},
       {results_.savedInterestCaption, results_.savedInterest}},
      {{results_.totalCaption, results_.total}, {nullptr, nullptr}},
  };
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 2; ++column) {
      const auto& [caption, field] = grid[row][column];
      if (caption == nullptr) continue;
      results->addWidget(caption, row, 2 * column);
      results->addWidget(field, row, 2 * column + 1);
    }
  }
  results->addWidget(payoffLine_, 0, 0, 1, 4);

  auto* window = new QVBoxLayout(this);
  window->setContentsMargins(16, 16, 16, 16);
  window->setSpacing(0);
  monthLine_->setContentsMargins(4, 0, 0, 0);
  window->addWidget(monthLine_);
  window->addSpacing(10);
  window->addLayout(input);
  window->addSpacing(16);
  window->addLayout(results);
  window->addSpacing(14);
  window->addWidget(table_, 1);
  // The table keeps the room it has always had.
  table_->setMinimumSize(488, 297);

  // Enter calculates, but on the focused close button, which it presses.
  calculate_->setDefault(true);
  connect(calculate_, &QPushButton::clicked, this, &TFrmPrepay::BtnCalcClick);
  connect(close_, &QPushButton::clicked, this, &TFrmPrepay::BtnCloseClick);

  model_ = new jorvane::schedule::ScheduleModel(this);
  table_->setModel(model_);
}

void TFrmPrepay::MakeAccessible() {
  dialogs::MakeAccessible({
      .names = {{amount_, QStringLiteral("提前还款金额（万元）")},
                {choices_.box, QStringLiteral("调整方式")},
                {table_, QStringLiteral("提前还款后的还款计划")}},
      // The payment's caption depends on the repayment method.
      .captioned = {{payment_, paymentCaption_},
                    {decline_, declineCaption_},
                    {results_.newEnd, results_.endCaption},
                    {results_.savedMonths, results_.savedMonthsCaption},
                    {results_.interest, results_.interestCaption},
                    {results_.savedInterest, results_.savedInterestCaption},
                    {results_.total, results_.totalCaption}},
      .errors = {{amountError_, amount_}},
      // A pay-off replaces the payment fields by a line the keyboard does
      // not reach.
      .announced = {payoffLine_},
  });
}

void TFrmPrepay::ShowPayoff(bool paysOff) {
  const bool principal = schedule_->Method() == RepaymentMethod::EqualPrincipal;
  payoffLine_->setVisible(paysOff);
  paymentCaption_->setVisible(!paysOff);
  payment_->setVisible(!paysOff);
  declineCaption_->setVisible(!paysOff && principal);
  decline_->setVisible(!paysOff && principal);
}

void TFrmPrepay::ClearResults() {
  // Before the table changes: its chart window follows the table.
  shownMonths_.reset();
  shownEvent_.clear();
  shownPrepayment_.reset();
  model_->Clear();
  ShowPayoff(false);
  SetCaption(payoffLine_, QString());
  for (QLineEdit* edit : {payment_, decline_, results_.newEnd, results_.savedMonths, results_.interest,
                          results_.savedInterest, results_.total})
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
  const QString amountBefore = amount_->text();
  const QString messageBefore = amountError_->text();
  SetCaption(amountError_, QString());
  int errorFlag = 0;
  double amount = 0;
  TUtils::ReadFloatEdit(amount_, amountError_, -1.0, amount, errorFlag);
  if (errorFlag != 0) {
    ClearResults();
    return;
  }
  if (amount == 0) {  // paying back nothing is no prepayment
    ClearResults();
    SetCaption(amountError_, TUtils::InvalidInputMessage);
    amount_->selectAll();
    amount_->setFocus();
    return;
  }

  const PrepayChoice choice =
      choices_.shorten->isChecked() ? PrepayChoice::ShortenTerm : PrepayChoice::LowerPayment;
  const Prepayment plan = Prepayment::Plan(*schedule_, month_, amount, choice);
  auto months = std::make_shared<Schedule>(plan.NewSchedule());
  switch (jorvane::schedule::RunWithProgress(*months, this)) {
    case Schedule::Outcome::Cancelled:
      // As if the button had not been pressed.
      amount_->setText(amountBefore);
      SetCaption(amountError_, messageBefore);
      return;
    case Schedule::Outcome::Overflow: throw jorvane::numeric::EOverflow();
    case Schedule::Outcome::Complete: break;
  }
  // Everything that can fail comes before anything is shown.
  const PrepaymentResults r = plan.Results(*months);

  // Before the table changes: its chart window follows the table.
  QRadioButton* chosen = choices_.shorten->isChecked() ? choices_.shorten : choices_.lower;
  shownMonths_ = months;
  shownPrepayment_ =
      jorvane::numeric::PlanEvent{month_, jorvane::numeric::PlanPrepayment{amount, choice}, {}};
  shownEvent_ = EventText(*shownPrepayment_);
  model_->SetSchedule(months);
  ShowPayoff(plan.PaysOff());
  if (plan.PaysOff()) {
    SetCaption(payoffLine_,
               QStringLiteral("剩余本金 %1 元，一次还清").arg(TUtils::FormatAmount(plan.RemainingBefore())));
    payment_->clear();
    decline_->clear();
  } else {
    SetCaption(payoffLine_, QString());
    payment_->setText(TUtils::FormatAmount(r.payment));
    if (plan.Method() == RepaymentMethod::EqualPrincipal) decline_->setText(TUtils::FormatAmount(r.decline));
  }
  results_.newEnd->setText(MonthText(r.newEnd));
  results_.savedMonths->setText(MonthText(r.savedMonths));
  results_.interest->setText(TUtils::FormatAmount(r.interest));
  results_.savedInterest->setText(TUtils::FormatAmount(r.savedInterest));
  results_.total->setText(TUtils::FormatAmount(r.total));

  // The pages of the new months: the panel's inputs, then the prepayment
  // as entered and its results, each as shown.
  shownInputs_ = panel_.inputs;
  shownInputs_ << monthLine_->text() << amountCaption_->text() + amount_->text() + u' ' + amountUnit_->text()
               << choiceCaption_->text() + chosen->text();
  shownTotals_.clear();
  if (plan.PaysOff()) {
    shownTotals_ << payoffLine_->text();
  } else {
    shownTotals_ << paymentCaption_->text() + payment_->text();
    if (plan.Method() == RepaymentMethod::EqualPrincipal)
      shownTotals_ << declineCaption_->text() + decline_->text();
  }
  shownTotals_ << results_.endCaption->text() + results_.newEnd->text()
               << results_.savedMonthsCaption->text() + results_.savedMonths->text()
               << results_.interestCaption->text() + results_.interest->text()
               << results_.savedInterestCaption->text() + results_.savedInterest->text()
               << results_.totalCaption->text() + results_.total->text();
  shownFileStem_ =
      panel_.fileStem + QStringLiteral("_第%1期后提前还款%2万").arg(MonthText(month_), amount_->text());
}

void TFrmPrepay::BtnCloseClick() {
  Guarded([this] { reject(); });
}

}  // namespace jorvane::dialogs

#include "moc_UFrmPrepay.cpp"
