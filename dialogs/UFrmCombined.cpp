#include "dialogs/UFrmCombined.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <memory>
#include <utility>

#include "charts/ChartEntry.h"
#include "dialogs/DialogAccessible.h"
#include "dialogs/DialogLayout.h"
#include "dialogs/PlanTexts.h"
#include "dialogs/UFrmPlan.h"
#include "forms/TermPresets.h"
#include "forms/UTUtils.h"
#include "numeric/AmountCents.h"
#include "numeric/CombinedLoan.h"
#include "numeric/MathErrors.h"
#include "numeric/NumberText.h"
#include "platform/ComboBox.h"
#include "platform/ErrorHandler.h"
#include "platform/Label.h"
#include "platform/RegionalSettings.h"
#include "platform/WindowPlacement.h"
#include "schedule/ScheduleActions.h"
#include "schedule/ScheduleModel.h"
#include "schedule/ScheduleProgress.h"
#include "schedule/ScheduleView.h"
#include "schedule/TableRows.h"

namespace jorvane::dialogs {

using jorvane::forms::TUtils;
using jorvane::numeric::AmountCents;
using jorvane::numeric::CombinedLoan;
using jorvane::numeric::LoanInputs;
using jorvane::numeric::LoanPart;
using jorvane::numeric::PlanEvent;
using jorvane::numeric::RepaymentMethod;
using jorvane::numeric::Schedule;
using jorvane::platform::Guarded;
using jorvane::platform::SetCaption;

namespace {

// Events of a part listed on the pages; a longer list is counted after them.
constexpr std::size_t kPartEventsOnPages = 4;

QString Amount(const AmountCents& cents) {
  return QString::fromStdU16String(
      jorvane::numeric::AmountText(cents, jorvane::platform::DecimalSeparator()));
}

const QString kFundName = QStringLiteral("公积金贷款");
const QString kBusinessName = QStringLiteral("商业贷款");

}  // namespace

TFrmCombined::State TFrmCombined::FirstState(const LoanInputs& fund) {
  State state;
  state.bizMonths = MonthText(fund.months);
  state.bizTerm = jorvane::forms::TermPresetOf(fund.months);
  return state;
}

TFrmCombined::TFrmCombined(PanelLoan fund, State state, QWidget* owner)
    : QDialog(owner),
      fund_(std::move(fund)),
      fundEvents_(std::move(state.fundEvents)),
      bizEvents_(std::move(state.bizEvents)) {
  // Before any control exists: a screen reader may ask about one at once.
  InstallAccessible();
  BuildLayout();

  const LoanInputs& loan = fund_.inputs;
  fundLoan_->setText(NormalText(loan.loan));
  fundMonths_->setText(MonthText(loan.months));
  fundRate_->setText(NormalText(loan.rate));
  const bool principal = loan.method == RepaymentMethod::EqualPrincipal;
  method_->setText(principal ? QStringLiteral("等额本金") : QStringLiteral("等额本息"));
  SetCaption(fundPaymentCaption_,
             principal ? QStringLiteral("公积金首月月供：") : QStringLiteral("公积金每期月供："));
  SetCaption(bizPaymentCaption_,
             principal ? QStringLiteral("商业首月月供：") : QStringLiteral("商业每期月供："));
  declineCaption_->setVisible(principal);
  decline_->setVisible(principal);

  // Not a change the user made: the presets' handler does not run.
  bizTerm_->setCurrentIndex(state.bizTerm);
  bizLoan_->setText(state.bizLoan);
  bizMonths_->setText(state.bizMonths);
  bizRate_->setText(state.bizRate);
  for (jorvane::platform::Label* message : {bizLoanError_, bizMonthsError_, bizRateError_})
    SetCaption(message, QString());

  MakeAccessible();
  ShowEventCounts();
  scheduleActions_ = new jorvane::schedule::ScheduleActions(table_, [this] {
    return jorvane::schedule::ScheduleDocument{model_->Shown(), QStringLiteral("组合贷款还款计划"),
                                               shownInputs_, shownTotals_, shownFileStem_};
  });
  new jorvane::charts::ChartEntry(table_, scheduleActions_,
                                  [this] { return jorvane::charts::CombinedChart(shownLoan_); });
  // Its size known before it is placed over its owner.
  FitToContents(this);
  bizLoan_->setFocus(Qt::OtherFocusReason);
}

TFrmCombined::~TFrmCombined() = default;

void TFrmCombined::AddTableEntries(TableMenuHook hook) {
  tableHook_ = std::move(hook);
  if (!tableHook_) return;
  tableHook_(table_, scheduleActions_->Menu(), [this] {
    using jorvane::numeric::LoanPart;
    if (!shownLoan_) return TableLoan{};
    return TableLoan{{LoanPart::Fund, shownLoan_->Part(LoanPart::Fund).Inputs()},
                     {LoanPart::Commercial, shownLoan_->Part(LoanPart::Commercial).Inputs()}};
  });
}

void TFrmCombined::BuildLayout() {
  using namespace jorvane::dialogs;
  using jorvane::platform::Label;
  SetUpWindow(this, "FrmCombined", QStringLiteral("组合贷款"));

  fundTitle_ = MakeText(this, "StaticText1", QStringLiteral("公积金贷款"));
  fundLoanCaption_ = MakeCaption(this, "StaticText2", QStringLiteral("贷款金额："));
  fundLoan_ = MakeShown(this, "TxtGjjLoan");
  fundLoanUnit_ = MakeText(this, "StaticText3", QStringLiteral("万元"));
  fundMonthsCaption_ = MakeCaption(this, "StaticText4", QStringLiteral("贷款期限："));
  fundMonths_ = MakeShown(this, "TxtGjjMonths");
  fundMonthsUnit_ = MakeText(this, "StaticText5", QStringLiteral("个月"));
  fundRateCaption_ = MakeCaption(this, "StaticText6", QStringLiteral("贷款利率："));
  fundRate_ = MakeShown(this, "TxtGjjRate");
  fundRateUnit_ = MakeText(this, "StaticText7", QStringLiteral("%(年利率)"));
  methodCaption_ = MakeCaption(this, "StaticText8", QStringLiteral("还款方式："));
  method_ = MakeShown(this, "TxtMethod");
  fundPlan_ = MakeButton(this, "BtnGjjPlan", QStringLiteral("公积金部分调整…"));
  fundEventCount_ = MakeText(this, "LblGjjEvents");
  bizTitle_ = MakeText(this, "StaticText9", QStringLiteral("商业贷款"));
  bizLoanCaption_ = MakeCaption(this, "StaticText10", QStringLiteral("贷款金额："));
  bizLoan_ = MakeEdit(this, "TxtBizLoan");
  bizLoanUnit_ = MakeText(this, "StaticText11", QStringLiteral("万元"));
  bizLoanError_ = MakeText(this, "LblMsgBizLoan", {}, jorvane::forms::FontRole::Note, jorvane::forms::kRed);
  bizTermCaption_ = MakeCaption(this, "StaticText12", QStringLiteral("贷款期限："));
  bizTerm_ = MakeCombo(this, "CmbBizTerm", jorvane::forms::kMaroon);
  bizMonths_ = MakeEdit(this, "TxtBizMonths");
  bizMonthsUnit_ = MakeText(this, "StaticText13", QStringLiteral("个月"));
  bizMonthsError_ =
      MakeText(this, "LblMsgBizMonths", {}, jorvane::forms::FontRole::Note, jorvane::forms::kRed);
  bizRateCaption_ = MakeCaption(this, "StaticText14", QStringLiteral("贷款利率："));
  bizRate_ = MakeEdit(this, "TxtBizRate");
  bizRateUnit_ = MakeText(this, "StaticText15", QStringLiteral("%(年利率)"));
  bizRateError_ = MakeText(this, "LblMsgBizRate", {}, jorvane::forms::FontRole::Note, jorvane::forms::kRed);
  bizPlan_ = MakeButton(this, "BtnBizPlan", QStringLiteral("商业部分调整…"));
  bizEventCount_ = MakeText(this, "LblBizEvents");
  calculate_ = MakeButton(this, "BtnCalc", QStringLiteral("计算"));
  close_ = MakeButton(this, "BtnClose", QStringLiteral("关闭"));
  firstTotalCaption_ = MakeCaption(this, "StaticText16", QStringLiteral("首月月供合计："));
  firstTotal_ = MakeResult(this, "TxtFirstTotal", 110);
  fundPaymentCaption_ = MakeCaption(this, "LblGjjPayment", QStringLiteral("公积金每期月供："));
  fundPayment_ = MakeResult(this, "TxtGjjPayment", 110);
  bizPaymentCaption_ = MakeCaption(this, "LblBizPayment", QStringLiteral("商业每期月供："));
  bizPayment_ = MakeResult(this, "TxtBizPayment", 110);
  interestCaption_ = MakeCaption(this, "StaticText17", QStringLiteral("利息总额："));
  interest_ = MakeResult(this, "TxtInterest", 110);
  totalCaption_ = MakeCaption(this, "StaticText18", QStringLiteral("还款总额："));
  total_ = MakeResult(this, "TxtTotal", 110);
  lastMonthCaption_ = MakeCaption(this, "StaticText19", QStringLiteral("最后一期："));
  lastMonth_ = MakeResult(this, "TxtLastMonth", 110);
  declineCaption_ = MakeCaption(this, "LblDecline", QStringLiteral("每月递减："));
  decline_ = MakeResult(this, "TxtDecline", 110);
  table_ = MakeTable(this, "LVCombined");
  ChainTabs({fundLoan_,   fundMonths_, fundRate_, method_,    fundPlan_, bizLoan_,    bizTerm_,
             bizMonths_,  bizRate_,    bizPlan_,  calculate_, close_,    firstTotal_, fundPayment_,
             bizPayment_, interest_,   total_,    lastMonth_, decline_,  table_});
  for (const auto& [field, width] : {std::pair{fundLoan_, 80},
                                     {fundMonths_, 64},
                                     {fundRate_, 56},
                                     {method_, 80},
                                     {bizLoan_, 80},
                                     {bizMonths_, 56},
                                     {bizRate_, 80}})
    field->setFixedWidth(width);
  bizTerm_->setFixedWidth(120);
  for (QPushButton* button : {fundPlan_, bizPlan_}) button->setMinimumWidth(150);
  for (Label* unit : {fundLoanUnit_, fundMonthsUnit_, fundRateUnit_, bizLoanUnit_, bizMonthsUnit_,
                      bizRateUnit_, fundEventCount_, bizEventCount_})
    unit->setContentsMargins(4, 0, 0, 0);
  for (Label* message : {bizLoanError_, bizMonthsError_, bizRateError_})
    message->setMinimumHeight(message->fontMetrics().height());

  // The two parts in shared columns: title, caption, field, unit, caption,
  // then the rest of the line, the 商业 part's with a button at the right.
  auto* form = new QGridLayout;
  form->setHorizontalSpacing(2);
  form->setVerticalSpacing(4);
  for (const auto& [column, width] : {std::pair{0, 94}, {1, 80}, {3, 44}, {4, 80}})
    form->setColumnMinimumWidth(column, width);
  form->setColumnStretch(6, 1);
  const auto line = [](std::initializer_list<QWidget*> widgets, int spacing = 6) {
    auto* row = new QHBoxLayout;
    row->setSpacing(spacing);
    for (QWidget* w : widgets) row->addWidget(w);
    row->addStretch(1);
    return row;
  };
  form->addWidget(fundTitle_, 0, 0);
  form->addWidget(fundLoanCaption_, 0, 1);
  form->addWidget(fundLoan_, 0, 2);
  form->addWidget(fundLoanUnit_, 0, 3);
  form->addWidget(fundMonthsCaption_, 0, 4);
  auto* fundRest = line({fundMonths_, fundMonthsUnit_, fundRateCaption_, fundRate_, fundRateUnit_}, 2);
  fundMonthsUnit_->setMinimumWidth(42);
  fundRateCaption_->setMinimumWidth(80);
  form->addLayout(fundRest, 0, 5, 1, 2);
  form->addWidget(methodCaption_, 1, 1);
  form->addWidget(method_, 1, 2);
  form->addLayout(line({fundPlan_, fundEventCount_}), 1, 4, 1, 3);
  form->setRowMinimumHeight(2, 14);
  form->addWidget(bizTitle_, 3, 0);
  form->addWidget(bizLoanCaption_, 3, 1);
  form->addWidget(bizLoan_, 3, 2);
  form->addWidget(bizLoanUnit_, 3, 3);
  form->addWidget(bizTermCaption_, 3, 4);
  // The months' message under the months, after the presets.
  auto* term = new QGridLayout;
  term->setHorizontalSpacing(6);
  term->setVerticalSpacing(4);
  term->addWidget(bizTerm_, 0, 0);
  term->addWidget(bizMonths_, 0, 1);
  term->addWidget(bizMonthsUnit_, 0, 2);
  term->addWidget(bizMonthsError_, 1, 1, 1, 3);
  term->setColumnStretch(3, 1);
  term->addWidget(calculate_, 0, 4);
  form->addLayout(term, 3, 5, 2, 2);
  form->addWidget(bizLoanError_, 4, 2, 1, 3);
  form->addWidget(bizRateCaption_, 5, 1);
  form->addWidget(bizRate_, 5, 2);
  form->addWidget(bizRateUnit_, 5, 3, 1, 2);
  auto* planLine = line({bizPlan_, bizEventCount_});
  planLine->addWidget(close_);
  form->addLayout(planLine, 5, 5, 1, 2);
  form->addWidget(bizRateError_, 6, 2, 1, 3);

  // The results, three to a row; the decline keeps its room when hidden, so
  // that the table stands where it does for both methods.
  auto* results = new QGridLayout;
  results->setHorizontalSpacing(2);
  results->setVerticalSpacing(8);
  for (const auto& [column, width] : {std::pair{0, 128}, {2, 132}, {4, 132}})
    results->setColumnMinimumWidth(column, width);
  results->setColumnStretch(6, 1);
  const std::pair<Label*, QLineEdit*> grid[] = {
      {firstTotalCaption_, firstTotal_}, {fundPaymentCaption_, fundPayment_},
      {bizPaymentCaption_, bizPayment_}, {interestCaption_, interest_},
      {totalCaption_, total_},           {lastMonthCaption_, lastMonth_},
      {declineCaption_, decline_}};
  for (int i = 0; i < 7; ++i) {
    results->addWidget(grid[i].first, i / 3, 2 * (i % 3));
    results->addWidget(grid[i].second, i / 3, 2 * (i % 3) + 1);
  }
  for (QWidget* w : std::initializer_list<QWidget*>{declineCaption_, decline_}) {
    QSizePolicy keep = w->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    w->setSizePolicy(keep);
  }

  auto* window = new QVBoxLayout(this);
  window->setContentsMargins(16, 14, 16, 16);
  window->setSpacing(0);
  window->addLayout(form);
  window->addSpacing(8);
  window->addLayout(results);
  window->addSpacing(10);
  table_->setMinimumSize(744, 292);
  window->addWidget(table_, 1);

  jorvane::forms::FillTermPresets(bizTerm_);
  // Enter calculates, but on a focused button, which it presses.
  calculate_->setDefault(true);
  connect(calculate_, &QPushButton::clicked, this, &TFrmCombined::BtnCalcClick);
  connect(close_, &QPushButton::clicked, this, &TFrmCombined::BtnCloseClick);
  connect(fundPlan_, &QPushButton::clicked, this, &TFrmCombined::BtnGjjPlanClick);
  connect(bizPlan_, &QPushButton::clicked, this, &TFrmCombined::BtnBizPlanClick);
  connect(bizTerm_, &jorvane::platform::ComboBox::Change, this, &TFrmCombined::CmbBizTermChange);

  model_ = new jorvane::schedule::ScheduleModel(this, jorvane::schedule::kCombinedCaptions);
  table_->setModel(model_);
}

void TFrmCombined::MakeAccessible() {
  dialogs::MakeAccessible({
      .names = {{fundLoan_, QStringLiteral("公积金贷款金额（万元）")},
                {fundMonths_, QStringLiteral("公积金贷款期限（月）")},
                {fundRate_, QStringLiteral("公积金贷款利率（%，年利率）")},
                {method_, QStringLiteral("还款方式")},
                {bizLoan_, QStringLiteral("商业贷款金额（万元）")},
                {bizTerm_, QStringLiteral("商业贷款期限")},
                {bizMonths_, QStringLiteral("商业贷款期限（月）")},
                {bizRate_, QStringLiteral("商业贷款利率（%，年利率）")},
                {table_, QStringLiteral("组合贷款还款计划")}},
      // The payments' captions depend on the repayment method.
      .captioned = {{firstTotal_, firstTotalCaption_},
                    {fundPayment_, fundPaymentCaption_},
                    {bizPayment_, bizPaymentCaption_},
                    {interest_, interestCaption_},
                    {total_, totalCaption_},
                    {lastMonth_, lastMonthCaption_},
                    {decline_, declineCaption_}},
      .errors = {{bizLoanError_, bizLoan_}, {bizMonthsError_, bizMonths_}, {bizRateError_, bizRate_}},
      .announced = {},
  });
  // On Linux Qt names a combo box by its current item; the caption reaches a
  // screen reader through the "labelled by" relation of a buddy.
  bizTermCaption_->setBuddy(bizTerm_);
  // The count of a part's events stands beside its button, out of the
  // keyboard's reach: the button says it.
  for (const auto& [label, button] :
       {std::pair{fundEventCount_, fundPlan_}, std::pair{bizEventCount_, bizPlan_}}) {
    connect(label, &jorvane::platform::Label::CaptionChanged, button,
            [button = button](const QString& text) { button->setAccessibleDescription(text); });
  }
}

TFrmCombined::State TFrmCombined::Remembered() const {
  return {bizLoan_->text(),         bizMonths_->text(), bizRate_->text(),
          bizTerm_->currentIndex(), fundEvents_,        bizEvents_};
}

void TFrmCombined::ShowEventCounts() {
  for (const auto& [label, events] :
       {std::pair{fundEventCount_, &fundEvents_}, std::pair{bizEventCount_, &bizEvents_}})
    SetCaption(label, EventCountText(events->size()));
}

bool TFrmCombined::ReadBusiness(LoanInputs& part) {
  for (jorvane::platform::Label* message : {bizLoanError_, bizMonthsError_, bizRateError_})
    SetCaption(message, QString());
  int errorFlag = 0;
  double loan = 0, rate = 0;
  int months = 0;
  TUtils::ReadFloatEdit(bizLoan_, bizLoanError_, -1.0, loan, errorFlag);
  TUtils::ReadIntEdit(bizMonths_, bizMonthsError_, -1, months, errorFlag);
  TUtils::ReadFloatEdit(bizRate_, bizRateError_, -1.0, rate, errorFlag);
  if (errorFlag != 0) return false;
  part = {fund_.inputs.method, months, loan, rate, {}};
  return true;
}

QStringList TFrmCombined::PartLines(const QString& name, const LoanInputs& part) const {
  QStringList lines{name + QStringLiteral("：贷款金额 %1 万元，贷款期限 %2 个月，贷款利率 %3%(年利率)")
                               .arg(NormalText(part.loan), MonthText(part.months), NormalText(part.rate))};
  for (std::size_t i = 0; i < std::min(part.events.size(), kPartEventsOnPages); ++i)
    lines << name + EventText(part.events[i]);
  if (part.events.size() > kPartEventsOnPages)
    lines << name + QStringLiteral("……共 %1 项调整").arg(part.events.size());
  return lines;
}

void TFrmCombined::BtnCalcClick() {
  Guarded([this] {
    const QString texts[] = {bizLoan_->text(), bizMonths_->text(), bizRate_->text()};
    const QString messages[] = {bizLoanError_->text(), bizMonthsError_->text(), bizRateError_->text()};
    LoanInputs business;
    if (!ReadBusiness(business)) return;
    business.events = bizEvents_;
    LoanInputs fund = fund_.inputs;
    fund.events = fundEvents_;

    std::shared_ptr<CombinedLoan> loan;
    try {
      loan = std::make_shared<CombinedLoan>(fund, business);
      switch (jorvane::schedule::RunWithProgress([&](const Schedule::Progress& p) { return loan->Run(p); },
                                                 this)) {
        case Schedule::Outcome::Cancelled: {
          // As if the button had not been pressed.
          QLineEdit* edits[] = {bizLoan_, bizMonths_, bizRate_};
          jorvane::platform::Label* labels[] = {bizLoanError_, bizMonthsError_, bizRateError_};
          for (int i = 0; i < 3; ++i) {
            edits[i]->setText(texts[i]);
            SetCaption(labels[i], messages[i]);
          }
          return;
        }
        case Schedule::Outcome::Overflow: throw jorvane::numeric::EOverflow();
        case Schedule::Outcome::Complete: break;
      }
    } catch (const jorvane::numeric::PlanRefused& refused) {
      jorvane::platform::ShowFailure(RefusalText(refused));
      return;
    }

    // Everything that can fail comes before anything is shown.
    const jorvane::numeric::CombinedFigures original = loan->Original();
    const jorvane::numeric::CombinedResults results = loan->Results();
    const jorvane::numeric::LoanFigures fundFigures = loan->Part(LoanPart::Fund).Original();
    const jorvane::numeric::LoanFigures businessFigures = loan->Part(LoanPart::Commercial).Original();

    jorvane::schedule::ScheduleModel::Rows rows;
    rows.count = loan->RowCount();
    rows.texts = jorvane::schedule::CombinedRowTexts(
        [loan](std::int32_t first, std::span<jorvane::numeric::CombinedRow> out) {
          loan->FillRows(first, out);
        });
    rows.note = [loan](std::int32_t i) { return FirstMonthNote(*loan, i); };
    // Before the table changes: its chart window follows the table.
    shownLoan_ = loan;
    model_->Show(std::move(rows));
    firstTotal_->setText(Amount(original.payment));
    fundPayment_->setText(TUtils::FormatAmount(fundFigures.payment));
    bizPayment_->setText(TUtils::FormatAmount(businessFigures.payment));
    interest_->setText(Amount(results.interest));
    total_->setText(Amount(results.total));
    lastMonth_->setText(MonthText(results.lastMonth));
    const bool principal = fund.method == RepaymentMethod::EqualPrincipal;
    decline_->setText(principal ? Amount(original.decline) : QString());

    // The pages name both parts, each as read, with its events.
    shownInputs_ = QStringList{methodCaption_->text() + method_->text()} + PartLines(kFundName, fund) +
                   PartLines(kBusinessName, business);
    shownTotals_ = {
        firstTotalCaption_->text() + firstTotal_->text(), fundPaymentCaption_->text() + fundPayment_->text(),
        bizPaymentCaption_->text() + bizPayment_->text(), interestCaption_->text() + interest_->text(),
        totalCaption_->text() + total_->text(),           lastMonthCaption_->text() + lastMonth_->text()};
    if (principal) shownTotals_ << declineCaption_->text() + decline_->text();
    shownFileStem_ =
        QStringLiteral("组合贷款_公积金%1万_商业%2万_%3期")
            .arg(fundLoan_->text(), bizLoan_->text(), MonthText(std::max(fund.months, business.months)));
  });
}

void TFrmCombined::BtnGjjPlanClick() {
  Guarded([this] {
    LoanInputs part = fund_.inputs;
    part.events = fundEvents_;
    QStringList lines = PartLines(kFundName, {part.method, part.months, part.loan, part.rate, {}});
    TFrmPlan window(
        {std::move(part), QStringLiteral("公积金部分调整"), QStringLiteral("公积金贷款调整后的还款计划"),
         lines, QStringLiteral("还款计划_公积金%1万_%2期_调整后").arg(fundLoan_->text(), fundMonths_->text()),
         fund_.schedule},
        0, this);
    window.AddTableEntries(ForPart(tableHook_, jorvane::numeric::LoanPart::Fund));
    jorvane::platform::PlaceOver(&window, this);
    window.exec();
    fundEvents_ = window.Events();
    ShowEventCounts();
  });
}

void TFrmCombined::BtnBizPlanClick() {
  Guarded([this] {
    LoanInputs part;
    if (!ReadBusiness(part)) return;
    QStringList lines = PartLines(kBusinessName, part);
    part.events = bizEvents_;
    TFrmPlan window(
        {std::move(part), QStringLiteral("商业部分调整"), QStringLiteral("商业贷款调整后的还款计划"), lines,
         QStringLiteral("还款计划_商业%1万_%2期_调整后").arg(bizLoan_->text(), bizMonths_->text())},
        0, this);
    window.AddTableEntries(ForPart(tableHook_, jorvane::numeric::LoanPart::Commercial));
    jorvane::platform::PlaceOver(&window, this);
    window.exec();
    bizEvents_ = window.Events();
    ShowEventCounts();
  });
}

void TFrmCombined::CmbBizTermChange() {
  Guarded(
      [this] { bizMonths_->setText(MonthText(jorvane::forms::TermPresetMonths(bizTerm_->currentIndex()))); });
}

void TFrmCombined::BtnCloseClick() {
  Guarded([this] { reject(); });
}

}  // namespace jorvane::dialogs

#include "moc_UFrmCombined.cpp"
