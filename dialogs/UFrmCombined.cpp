#include "dialogs/UFrmCombined.h"

#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <memory>
#include <utility>

#include "charts/ChartEntry.h"
#include "dialogs/FrmCombinedAccessible.h"
#include "dialogs/FrmCombinedLayout.h"
#include "dialogs/PlanTexts.h"
#include "dialogs/UFrmPlan.h"
#include "forms/TermPresets.h"
#include "forms/UTUtils.h"
#include "numeric/AmountCents.h"
#include "numeric/CombinedLoan.h"
#include "numeric/MathErrors.h"
#include "numeric/NumberText.h"
#include "platform/ComboBox.h"
#include "platform/Controls.h"
#include "platform/ErrorHandler.h"
#include "platform/Label.h"
#include "platform/RegionalSettings.h"
#include "platform/WindowPlacement.h"
#include "schedule/ScheduleActions.h"
#include "schedule/ScheduleModel.h"
#include "schedule/ScheduleProgress.h"
#include "schedule/ScheduleView.h"
#include "schedule/TableRows.h"

using jorvane::numeric::AmountCents;
using jorvane::numeric::CombinedLoan;
using jorvane::numeric::LoanInputs;
using jorvane::numeric::LoanPart;
using jorvane::numeric::PlanEvent;
using jorvane::numeric::RepaymentMethod;
using jorvane::numeric::Schedule;
using jorvane::platform::BindControl;
using jorvane::platform::Guarded;
using jorvane::platform::SetCaption;

namespace {

// Events of a part listed on the pages; a longer list is counted after them.
constexpr std::size_t kPartEventsOnPages = 4;

using jorvane::dialogs::MonthText;

using jorvane::dialogs::NormalText;
using jorvane::forms::TUtils;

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

TFrmCombined::TFrmCombined(jorvane::dialogs::PanelLoan fund, State state, QWidget* owner)
    : QDialog(owner),
      fund_(std::move(fund)),
      fundEvents_(std::move(state.fundEvents)),
      bizEvents_(std::move(state.bizEvents)) {
  // Before any control exists: a screen reader may ask about one at once.
  jorvane::dialogs::InstallCombinedAccessible();
  BuildLayout();

  const LoanInputs& loan = fund_.inputs;
  TxtGjjLoan->setText(NormalText(loan.loan));
  TxtGjjMonths->setText(MonthText(loan.months));
  TxtGjjRate->setText(NormalText(loan.rate));
  const bool principal = loan.method == RepaymentMethod::EqualPrincipal;
  TxtMethod->setText(principal ? QStringLiteral("等额本金") : QStringLiteral("等额本息"));
  SetCaption(LblGjjPayment,
             principal ? QStringLiteral("公积金首月月供：") : QStringLiteral("公积金每期月供："));
  SetCaption(LblBizPayment, principal ? QStringLiteral("商业首月月供：") : QStringLiteral("商业每期月供："));
  LblDecline->setVisible(principal);
  TxtDecline->setVisible(principal);

  // Not a change the user made: the presets' handler does not run.
  CmbBizTerm->setCurrentIndex(state.bizTerm);
  TxtBizLoan->setText(state.bizLoan);
  TxtBizMonths->setText(state.bizMonths);
  TxtBizRate->setText(state.bizRate);
  for (jorvane::platform::Label* message : {LblMsgBizLoan, LblMsgBizMonths, LblMsgBizRate})
    SetCaption(message, QString());

  jorvane::dialogs::MakeAccessible(*this);
  ShowEventCounts();
  scheduleActions_ = new jorvane::schedule::ScheduleActions(LVCombined, [this] {
    return jorvane::schedule::ScheduleDocument{model_->Shown(), QStringLiteral("组合贷款还款计划"),
                                               shownInputs_, shownTotals_, shownFileStem_};
  });
  new jorvane::charts::ChartEntry(LVCombined, scheduleActions_,
                                  [this] { return jorvane::charts::CombinedChart(shownLoan_); });
  TxtBizLoan->setFocus(Qt::OtherFocusReason);
}

TFrmCombined::~TFrmCombined() = default;

void TFrmCombined::BuildLayout() {
  setObjectName(QStringLiteral("FrmCombined"));
  setWindowTitle(QStringLiteral("组合贷款"));
  setModal(true);
  setFixedSize(jorvane::dialogs::kFrmCombinedWidth, jorvane::dialogs::kFrmCombinedHeight);
  QPalette white = palette();
  white.setColor(QPalette::Window, QColor(jorvane::forms::kWhite));
  setPalette(white);
  setAutoFillBackground(true);
  jorvane::dialogs::MakeControls(
      this, {jorvane::dialogs::kFrmCombinedLayout, std::size_t(jorvane::dialogs::kFrmCombinedLayoutCount)},
      this);

  BindControl(this, StaticText1, "StaticText1");
  BindControl(this, StaticText2, "StaticText2");
  BindControl(this, StaticText3, "StaticText3");
  BindControl(this, StaticText4, "StaticText4");
  BindControl(this, StaticText5, "StaticText5");
  BindControl(this, StaticText6, "StaticText6");
  BindControl(this, StaticText7, "StaticText7");
  BindControl(this, StaticText8, "StaticText8");
  BindControl(this, StaticText9, "StaticText9");
  BindControl(this, StaticText10, "StaticText10");
  BindControl(this, StaticText11, "StaticText11");
  BindControl(this, StaticText12, "StaticText12");
  BindControl(this, StaticText13, "StaticText13");
  BindControl(this, StaticText14, "StaticText14");
  BindControl(this, StaticText15, "StaticText15");
  BindControl(this, StaticText16, "StaticText16");
  BindControl(this, StaticText17, "StaticText17");
  BindControl(this, StaticText18, "StaticText18");
  BindControl(this, StaticText19, "StaticText19");
  BindControl(this, LblGjjEvents, "LblGjjEvents");
  BindControl(this, LblBizEvents, "LblBizEvents");
  BindControl(this, LblMsgBizLoan, "LblMsgBizLoan");
  BindControl(this, LblMsgBizMonths, "LblMsgBizMonths");
  BindControl(this, LblMsgBizRate, "LblMsgBizRate");
  BindControl(this, LblGjjPayment, "LblGjjPayment");
  BindControl(this, LblBizPayment, "LblBizPayment");
  BindControl(this, LblDecline, "LblDecline");
  BindControl(this, TxtGjjLoan, "TxtGjjLoan");
  BindControl(this, TxtGjjMonths, "TxtGjjMonths");
  BindControl(this, TxtGjjRate, "TxtGjjRate");
  BindControl(this, TxtMethod, "TxtMethod");
  BindControl(this, TxtBizLoan, "TxtBizLoan");
  BindControl(this, TxtBizMonths, "TxtBizMonths");
  BindControl(this, TxtBizRate, "TxtBizRate");
  BindControl(this, CmbBizTerm, "CmbBizTerm");
  BindControl(this, BtnGjjPlan, "BtnGjjPlan");
  BindControl(this, BtnBizPlan, "BtnBizPlan");
  BindControl(this, BtnCalc, "BtnCalc");
  BindControl(this, BtnClose, "BtnClose");
  BindControl(this, TxtFirstTotal, "TxtFirstTotal");
  BindControl(this, TxtGjjPayment, "TxtGjjPayment");
  BindControl(this, TxtBizPayment, "TxtBizPayment");
  BindControl(this, TxtInterest, "TxtInterest");
  BindControl(this, TxtTotal, "TxtTotal");
  BindControl(this, TxtLastMonth, "TxtLastMonth");
  BindControl(this, TxtDecline, "TxtDecline");
  BindControl(this, LVCombined, "LVCombined");

  jorvane::forms::FillTermPresets(CmbBizTerm);
  // Enter calculates, but on a focused button, which it presses.
  BtnCalc->setDefault(true);
  connect(BtnCalc, &QPushButton::clicked, this, &TFrmCombined::BtnCalcClick);
  connect(BtnClose, &QPushButton::clicked, this, &TFrmCombined::BtnCloseClick);
  connect(BtnGjjPlan, &QPushButton::clicked, this, &TFrmCombined::BtnGjjPlanClick);
  connect(BtnBizPlan, &QPushButton::clicked, this, &TFrmCombined::BtnBizPlanClick);
  connect(CmbBizTerm, &jorvane::platform::ComboBox::Change, this, &TFrmCombined::CmbBizTermChange);

  model_ = new jorvane::schedule::ScheduleModel(this, jorvane::schedule::kCombinedCaptions);
  LVCombined->setModel(model_);
}

TFrmCombined::State TFrmCombined::Remembered() const {
  return {TxtBizLoan->text(),         TxtBizMonths->text(), TxtBizRate->text(),
          CmbBizTerm->currentIndex(), fundEvents_,          bizEvents_};
}

void TFrmCombined::ShowEventCounts() {
  for (const auto& [label, events] :
       {std::pair{LblGjjEvents, &fundEvents_}, std::pair{LblBizEvents, &bizEvents_}})
    SetCaption(label, jorvane::dialogs::EventCountText(events->size()));
}

bool TFrmCombined::ReadBusiness(LoanInputs& part) {
  for (jorvane::platform::Label* message : {LblMsgBizLoan, LblMsgBizMonths, LblMsgBizRate})
    SetCaption(message, QString());
  int errorFlag = 0;
  double loan = 0, rate = 0;
  int months = 0;
  TUtils::ReadFloatEdit(TxtBizLoan, LblMsgBizLoan, -1.0, loan, errorFlag);
  TUtils::ReadIntEdit(TxtBizMonths, LblMsgBizMonths, -1, months, errorFlag);
  TUtils::ReadFloatEdit(TxtBizRate, LblMsgBizRate, -1.0, rate, errorFlag);
  if (errorFlag != 0) return false;
  part = {fund_.inputs.method, months, loan, rate, {}};
  return true;
}

QStringList TFrmCombined::PartLines(const QString& name, const LoanInputs& part) const {
  QStringList lines{name + QStringLiteral("：贷款金额 %1 万元，贷款期限 %2 个月，贷款利率 %3%(年利率)")
                               .arg(NormalText(part.loan), MonthText(part.months), NormalText(part.rate))};
  for (std::size_t i = 0; i < std::min(part.events.size(), kPartEventsOnPages); ++i)
    lines << name + jorvane::dialogs::EventText(part.events[i]);
  if (part.events.size() > kPartEventsOnPages)
    lines << name + QStringLiteral("……共 %1 项调整").arg(part.events.size());
  return lines;
}

void TFrmCombined::BtnCalcClick() {
  Guarded([this] {
    const QString texts[] = {TxtBizLoan->text(), TxtBizMonths->text(), TxtBizRate->text()};
    const QString messages[] = {LblMsgBizLoan->text(), LblMsgBizMonths->text(), LblMsgBizRate->text()};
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
          QLineEdit* edits[] = {TxtBizLoan, TxtBizMonths, TxtBizRate};
          jorvane::platform::Label* labels[] = {LblMsgBizLoan, LblMsgBizMonths, LblMsgBizRate};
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
      jorvane::platform::ShowFailure(jorvane::dialogs::RefusalText(refused));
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
    rows.note = [loan](std::int32_t i) { return jorvane::dialogs::FirstMonthNote(*loan, i); };
    // Before the table changes: its chart window follows the table.
    shownLoan_ = loan;
    model_->Show(std::move(rows));
    TxtFirstTotal->setText(Amount(original.payment));
    TxtGjjPayment->setText(TUtils::FormatAmount(fundFigures.payment));
    TxtBizPayment->setText(TUtils::FormatAmount(businessFigures.payment));
    TxtInterest->setText(Amount(results.interest));
    TxtTotal->setText(Amount(results.total));
    TxtLastMonth->setText(MonthText(results.lastMonth));
    const bool principal = fund.method == RepaymentMethod::EqualPrincipal;
    TxtDecline->setText(principal ? Amount(original.decline) : QString());

    // The pages name both parts, each as read, with its events.
    shownInputs_ = QStringList{StaticText8->text() + TxtMethod->text()} + PartLines(kFundName, fund) +
                   PartLines(kBusinessName, business);
    shownTotals_ = {
        StaticText16->text() + TxtFirstTotal->text(),  LblGjjPayment->text() + TxtGjjPayment->text(),
        LblBizPayment->text() + TxtBizPayment->text(), StaticText17->text() + TxtInterest->text(),
        StaticText18->text() + TxtTotal->text(),       StaticText19->text() + TxtLastMonth->text()};
    if (principal) shownTotals_ << LblDecline->text() + TxtDecline->text();
    shownFileStem_ =
        QStringLiteral("组合贷款_公积金%1万_商业%2万_%3期")
            .arg(TxtGjjLoan->text(), TxtBizLoan->text(), MonthText(std::max(fund.months, business.months)));
  });
}

void TFrmCombined::BtnGjjPlanClick() {
  Guarded([this] {
    LoanInputs part = fund_.inputs;
    part.events = fundEvents_;
    QStringList lines = PartLines(kFundName, {part.method, part.months, part.loan, part.rate, {}});
    TFrmPlan window(
        {std::move(part), QStringLiteral("公积金部分调整"), QStringLiteral("公积金贷款调整后的还款计划"),
         lines,
         QStringLiteral("还款计划_公积金%1万_%2期_调整后").arg(TxtGjjLoan->text(), TxtGjjMonths->text()),
         fund_.schedule},
        0, this);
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
         QStringLiteral("还款计划_商业%1万_%2期_调整后").arg(TxtBizLoan->text(), TxtBizMonths->text())},
        0, this);
    jorvane::platform::PlaceOver(&window, this);
    window.exec();
    bizEvents_ = window.Events();
    ShowEventCounts();
  });
}

void TFrmCombined::CmbBizTermChange() {
  Guarded([this] {
    TxtBizMonths->setText(MonthText(jorvane::forms::TermPresetMonths(CmbBizTerm->currentIndex())));
  });
}

void TFrmCombined::BtnCloseClick() {
  Guarded([this] { reject(); });
}

#include "moc_UFrmCombined.cpp"
