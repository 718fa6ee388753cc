#include "dialogs/UFrmPlan.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <optional>
#include <utility>

#include "charts/ChartEntry.h"
#include "dialogs/FrmPlanAccessible.h"
#include "dialogs/FrmPlanLayout.h"
#include "dialogs/PlanTexts.h"
#include "dialogs/TextTableModel.h"
#include "forms/ChoiceTabStop.h"
#include "forms/UTUtils.h"
#include "numeric/MathErrors.h"
#include "numeric/NumberText.h"
#include "platform/Controls.h"
#include "platform/ErrorHandler.h"
#include "platform/Label.h"
#include "platform/RegionalSettings.h"
#include "schedule/ScheduleActions.h"
#include "schedule/ScheduleModel.h"
#include "schedule/ScheduleProgress.h"
#include "schedule/ScheduleView.h"

using jorvane::numeric::LoanPlan;
using jorvane::numeric::PlanEvent;
using jorvane::numeric::PlanResults;
using jorvane::numeric::RepaymentMethod;
using jorvane::numeric::Schedule;
using jorvane::platform::BindControl;
using jorvane::platform::Guarded;
using jorvane::platform::SetCaption;

namespace {

// Events listed on the pages; a longer list is counted after them.
constexpr std::size_t kPlanEventsOnPages = 8;

using jorvane::dialogs::MonthText;

using jorvane::dialogs::NormalText;
using jorvane::forms::TUtils;

// Nothing typed: a field that may stay empty is then left out, as its reader
// would take the text.
bool Blank(const QLineEdit* edit) {
  return jorvane::numeric::TrimControls(edit->text().toStdU16String()).empty();
}

bool IsEnter(const QKeyEvent& key) { return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter; }

}  // namespace

TFrmPlan::TFrmPlan(Subject subject, std::int32_t month, QWidget* owner)
    : QDialog(owner), subject_(std::move(subject)), events_(std::move(subject_.loan.events)) {
  subject_.loan.events.clear();
  std::stable_sort(events_.begin(), events_.end(),
                   [](const PlanEvent& a, const PlanEvent& b) { return a.month < b.month; });
  // Before any control exists: a screen reader may ask about one at once.
  jorvane::dialogs::InstallPlanAccessible();
  BuildLayout();

  // The loan as its window shows it.
  const jorvane::numeric::LoanInputs& loan = subject_.loan;
  TxtLoan->setText(NormalText(loan.loan));
  TxtMonths->setText(MonthText(loan.months));
  TxtRate->setText(NormalText(loan.rate));
  TxtMethod->setText(loan.method == RepaymentMethod::EqualInstallment ? QStringLiteral("等额本息")
                                                                      : QStringLiteral("等额本金"));
  if (month > 0) TxtEventMonth->setText(MonthText(month));
  for (jorvane::platform::Label* message : {LblMsgMonth, LblMsgAmount, LblMsgRate, LblPayoff})
    SetCaption(message, QString());
  LblPayoff->hide();
  LblShadeNote->hide();
  ShowEvents(-1);

  jorvane::dialogs::MakeAccessible(*this);
  scheduleActions_ = new jorvane::schedule::ScheduleActions(LVPlan, [this] {
    return jorvane::schedule::ScheduleDocument{planModel_->Shown(), subject_.tableName, shownInputs_,
                                               shownTotals_, subject_.fileStem};
  });
  new jorvane::charts::ChartEntry(LVPlan, scheduleActions_, [this] {
    return jorvane::charts::PlanChart(shownPlan_, subject_.withoutEvents);
  });
  TxtEventMonth->selectAll();
  TxtEventMonth->setFocus(Qt::OtherFocusReason);
}

TFrmPlan::~TFrmPlan() = default;

void TFrmPlan::BuildLayout() {
  setObjectName(QStringLiteral("FrmPlan"));
  setWindowTitle(subject_.title);
  setModal(true);
  setFixedSize(jorvane::dialogs::kFrmPlanWidth, jorvane::dialogs::kFrmPlanHeight);
  QPalette white = palette();
  white.setColor(QPalette::Window, QColor(jorvane::forms::kWhite));
  setPalette(white);
  setAutoFillBackground(true);

  ChoiceGroup = new jorvane::dialogs::ChoiceBox(this);
  ChoiceGroup->setObjectName(QStringLiteral("ChoiceGroup"));
  ChoiceGroup->setGeometry(jorvane::dialogs::kPlanChoiceGeometry);
  jorvane::dialogs::MakeControls(
      this, {jorvane::dialogs::kFrmPlanLayout, std::size_t(jorvane::dialogs::kFrmPlanLayoutCount)},
      ChoiceGroup);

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
  BindControl(this, LblMsgMonth, "LblMsgMonth");
  BindControl(this, LblMsgAmount, "LblMsgAmount");
  BindControl(this, LblMsgRate, "LblMsgRate");
  BindControl(this, LblPayoff, "LblPayoff");
  BindControl(this, LblShadeNote, "LblShadeNote");
  BindControl(this, TxtLoan, "TxtLoan");
  BindControl(this, TxtMonths, "TxtMonths");
  BindControl(this, TxtRate, "TxtRate");
  BindControl(this, TxtMethod, "TxtMethod");
  BindControl(this, TxtEventMonth, "TxtEventMonth");
  BindControl(this, TxtEventAmount, "TxtEventAmount");
  BindControl(this, TxtEventRate, "TxtEventRate");
  BindControl(ChoiceGroup, RBtnShorten, "RBtnShorten");
  BindControl(ChoiceGroup, RBtnLower, "RBtnLower");
  BindControl(this, BtnAddEvent, "BtnAddEvent");
  BindControl(this, BtnRemoveEvent, "BtnRemoveEvent");
  BindControl(this, BtnCalc, "BtnCalc");
  BindControl(this, BtnClose, "BtnClose");
  BindControl(this, TxtNewEnd, "TxtNewEnd");
  BindControl(this, TxtSavedMonths, "TxtSavedMonths");
  BindControl(this, TxtNewInterest, "TxtNewInterest");
  BindControl(this, TxtSavedInterest, "TxtSavedInterest");
  BindControl(this, TxtNewTotal, "TxtNewTotal");
  BindControl(this, LVEvents, "LVEvents");
  BindControl(this, LVSegments, "LVSegments");
  BindControl(this, LVPlan, "LVPlan");

  // Enter calculates, but in the event form, where it adds, and on a
  // focused button, which it presses.
  BtnCalc->setDefault(true);
  RBtnShorten->setChecked(true);
  jorvane::forms::KeepTabStopOnChecked(RBtnShorten, RBtnLower);
  connect(BtnAddEvent, &QPushButton::clicked, this, &TFrmPlan::BtnAddEventClick);
  connect(BtnRemoveEvent, &QPushButton::clicked, this, &TFrmPlan::BtnRemoveEventClick);
  connect(BtnCalc, &QPushButton::clicked, this, &TFrmPlan::BtnCalcClick);
  connect(BtnClose, &QPushButton::clicked, this, &TFrmPlan::BtnCloseClick);
  connect(LVEvents, &QAbstractItemView::doubleClicked, this,
          [this](const QModelIndex& index) { EditEvent(index.row()); });
  for (QWidget* w : std::initializer_list<QWidget*>{TxtEventMonth, TxtEventAmount, TxtEventRate, RBtnShorten,
                                                    RBtnLower, LVEvents})
    w->installEventFilter(this);

  using Column = jorvane::dialogs::TextTableModel::Column;
  eventsModel_ =
      new jorvane::dialogs::TextTableModel({{QStringLiteral("期次"), 60, Qt::AlignLeft},
                                            {QStringLiteral("提前还款（万元）"), 140, Qt::AlignRight},
                                            {QStringLiteral("新利率（%）"), 100, Qt::AlignRight},
                                            {QStringLiteral("调整方式"), 110, Qt::AlignLeft}},
                                           this);
  LVEvents->setModel(eventsModel_);
  const bool principal = subject_.loan.method == RepaymentMethod::EqualPrincipal;
  std::vector<Column> segments{{QStringLiteral("起止期次"), 110, Qt::AlignLeft},
                               {QStringLiteral("年利率（%）"), 90, Qt::AlignRight}};
  if (principal) {
    segments.push_back({QStringLiteral("首月月供"), 100, Qt::AlignRight});
    segments.push_back({QStringLiteral("每月递减"), 100, Qt::AlignRight});
  } else {
    segments.push_back({QStringLiteral("每期月供"), 100, Qt::AlignRight});
  }
  segmentsModel_ = new jorvane::dialogs::TextTableModel(std::move(segments), this);
  LVSegments->setModel(segmentsModel_);
  planModel_ = new jorvane::schedule::ScheduleModel(this);
  LVPlan->setModel(planModel_);
}

bool TFrmPlan::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  if (watched == LVEvents) {
    const int row = LVEvents->currentIndex().row();
    if (key->key() == Qt::Key_Delete) {
      BtnRemoveEventClick();
      return true;
    }
    if (IsEnter(*key) && row >= 0) {  // the keyboard's double-click
      EditEvent(row);
      return true;
    }
    return false;
  }
  if (IsEnter(*key)) {  // in the event form
    BtnAddEventClick();
    return true;
  }
  return false;
}

void TFrmPlan::ShowEvents(int current) {
  std::vector<QStringList> rows;
  rows.reserve(events_.size());
  for (const PlanEvent& e : events_) rows.push_back(jorvane::dialogs::EventCells(e));
  eventsModel_->SetRows(std::move(rows));
  if (current >= 0 && current < int(events_.size()))
    LVEvents->setCurrentIndex(eventsModel_->index(current, 0));
}

void TFrmPlan::RefuseMonth(const QString& message) {
  SetCaption(LblMsgMonth, message);
  TxtEventMonth->selectAll();
  TxtEventMonth->setFocus();
}

void TFrmPlan::BtnAddEventClick() {
  Guarded([this] {
    for (jorvane::platform::Label* message : {LblMsgMonth, LblMsgAmount, LblMsgRate})
      SetCaption(message, QString());
    int errorFlag = 0;
    int month = 0;
    double amount = 0, rate = 0;
    const bool hasAmount = !Blank(TxtEventAmount), hasRate = !Blank(TxtEventRate);
    TUtils::ReadIntEdit(TxtEventMonth, LblMsgMonth, -1, month, errorFlag);
    if (hasAmount) TUtils::ReadFloatEdit(TxtEventAmount, LblMsgAmount, -1.0, amount, errorFlag);
    if (hasRate) TUtils::ReadFloatEdit(TxtEventRate, LblMsgRate, -1.0, rate, errorFlag);
    if (errorFlag != 0) return;

    const std::int32_t last = subject_.loan.months;
    const auto same =
        std::find_if(events_.begin(), events_.end(), [&](const PlanEvent& e) { return e.month == month; });
    if (month < 1 || month >= last) {
      RefuseMonth(last > 1 ? QStringLiteral("期次须在 1 到 %1 之间!").arg(MonthText(last - 1))
                           : QStringLiteral("这笔贷款没有可以调整的期次!"));
      return;
    }
    if (same != events_.end()) {
      RefuseMonth(QStringLiteral("第 %1 期后已有调整!").arg(MonthText(month)));
      return;
    }
    if (!hasAmount && !hasRate) {
      RefuseMonth(QStringLiteral("请输入提前还款金额或新利率!"));
      return;
    }
    if (hasAmount && amount == 0) {  // paying back nothing is no prepayment
      SetCaption(LblMsgAmount, TUtils::InvalidInputMessage);
      TxtEventAmount->selectAll();
      TxtEventAmount->setFocus();
      return;
    }
    if (events_.size() >= LoanPlan::kMaxEvents) {
      RefuseMonth(QStringLiteral("最多只能添加 %1 项调整!").arg(LoanPlan::kMaxEvents));
      return;
    }

    PlanEvent event{month, {}, {}};
    if (hasAmount) {
      event.prepayment = jorvane::numeric::PlanPrepayment{
          amount, RBtnShorten->isChecked() ? jorvane::numeric::PrepayChoice::ShortenTerm
                                           : jorvane::numeric::PrepayChoice::LowerPayment};
    }
    if (hasRate) event.rate = rate;
    const auto at = std::upper_bound(events_.begin(), events_.end(), month,
                                     [](std::int32_t m, const PlanEvent& e) { return m < e.month; });
    const auto added = events_.insert(at, event);
    ShowEvents(int(added - events_.begin()));
    for (QLineEdit* edit : {TxtEventMonth, TxtEventAmount, TxtEventRate}) edit->clear();
    TxtEventMonth->setFocus();
  });
}

void TFrmPlan::BtnRemoveEventClick() {
  Guarded([this] {
    const int row = LVEvents->currentIndex().row();
    if (row < 0 || row >= int(events_.size())) return;
    events_.erase(events_.begin() + row);
    ShowEvents(std::min(row, int(events_.size()) - 1));
  });
}

void TFrmPlan::EditEvent(int row) {
  Guarded([&] {
    if (row < 0 || row >= int(events_.size())) return;
    const PlanEvent event = events_[static_cast<std::size_t>(row)];
    events_.erase(events_.begin() + row);
    ShowEvents(std::min(row, int(events_.size()) - 1));
    const QStringList cells = jorvane::dialogs::EventCells(event);
    TxtEventMonth->setText(cells[0]);
    TxtEventAmount->setText(cells[1]);
    TxtEventRate->setText(cells[2]);
    if (event.prepayment)
      (event.prepayment->choice == jorvane::numeric::PrepayChoice::ShortenTerm ? RBtnShorten : RBtnLower)
          ->setChecked(true);
    for (jorvane::platform::Label* message : {LblMsgMonth, LblMsgAmount, LblMsgRate})
      SetCaption(message, QString());
    TxtEventMonth->selectAll();
    TxtEventMonth->setFocus();
  });
}

void TFrmPlan::BtnCalcClick() {
  Guarded([this] {
    jorvane::numeric::LoanInputs inputs = subject_.loan;
    inputs.events = events_;
    std::shared_ptr<LoanPlan> plan;
    try {
      plan = std::make_shared<LoanPlan>(std::move(inputs));
      switch (jorvane::schedule::RunWithProgress([&](const Schedule::Progress& p) { return plan->Run(p); },
                                                 this)) {
        case Schedule::Outcome::Cancelled: return;  // as if the button had not been pressed
        case Schedule::Outcome::Overflow: throw jorvane::numeric::EOverflow();
        case Schedule::Outcome::Complete: break;
      }
    } catch (const jorvane::numeric::PlanRefused& refused) {
      // The list stays as it is, the refused event selected.
      if (refused.Event() < events_.size()) ShowEvents(int(refused.Event()));
      jorvane::platform::ShowFailure(jorvane::dialogs::RefusalText(refused));
      return;
    }

    // Everything that can fail comes before anything is shown.
    const PlanResults r = plan->Results();
    const bool principal = plan->Method() == RepaymentMethod::EqualPrincipal;
    std::vector<QStringList> segments;
    for (std::size_t i = 0; i < plan->Segments().size(); ++i) {
      const jorvane::numeric::PlanSegment& s = plan->Segments()[i];
      QStringList cells{s.firstMonth == s.lastMonth ? MonthText(s.firstMonth)
                                                    : MonthText(s.firstMonth) + u'–' + MonthText(s.lastMonth),
                        NormalText(s.annualRate), TUtils::FormatAmount(s.payment)};
      if (principal) cells << TUtils::FormatAmount(plan->SegmentDecline(i));
      segments.push_back(std::move(cells));
    }
    std::optional<double> payoffRemaining;
    if (r.payoffMonth) payoffRemaining = plan->Row(*r.payoffMonth - 1).remaining;

    jorvane::schedule::ScheduleModel::Rows rows{
        plan->RowCount(), [plan](std::int32_t i) { return plan->Row(i); }, 0,
        [plan](std::int32_t first, std::span<jorvane::numeric::ScheduleRow> out) {
          plan->FillRows(first, out);
        }};
    rows.note = [plan](std::int32_t i) { return jorvane::dialogs::FirstMonthNote(*plan, i); };
    // A message of the form belongs to what was typed before this plan.
    for (jorvane::platform::Label* message : {LblMsgMonth, LblMsgAmount, LblMsgRate})
      SetCaption(message, QString());
    // Before the table changes: its chart window follows the table.
    shownPlan_ = plan;
    planModel_->Show(std::move(rows));
    // A pay-off's month has no month after it to shade.
    LblShadeNote->setVisible(
        std::any_of(plan->Segments().begin(), plan->Segments().end(),
                    [](const jorvane::numeric::PlanSegment& s) { return s.event >= 0; }));
    segmentsModel_->SetRows(std::move(segments));
    TxtNewEnd->setText(MonthText(r.lastMonth));
    TxtSavedMonths->setText(MonthText(r.savedMonths));
    TxtNewInterest->setText(TUtils::FormatAmount(r.interest));
    TxtSavedInterest->setText(TUtils::FormatAmount(r.savedInterest));
    TxtNewTotal->setText(TUtils::FormatAmount(r.total));
    LblPayoff->setVisible(r.payoffMonth.has_value());
    SetCaption(LblPayoff, r.payoffMonth
                              ? QStringLiteral("第 %1 期后剩余本金 %2 元，一次还清")
                                    .arg(MonthText(*r.payoffMonth), TUtils::FormatAmount(*payoffRemaining))
                              : QString());
    NotePages(r);
  });
}

void TFrmPlan::NotePages(const PlanResults& results) {
  shownInputs_ = subject_.inputs;
  for (std::size_t i = 0; i < std::min(events_.size(), kPlanEventsOnPages); ++i)
    shownInputs_ << jorvane::dialogs::EventText(events_[i]);
  if (events_.size() > kPlanEventsOnPages)
    shownInputs_ << QStringLiteral("……共 %1 项调整").arg(events_.size());
  if (events_.empty()) shownInputs_ << jorvane::dialogs::EventCountText(0);
  shownTotals_ = {StaticText14->text() + TxtNewEnd->text(), StaticText15->text() + TxtSavedMonths->text(),
                  StaticText16->text() + TxtNewInterest->text(),
                  StaticText17->text() + TxtSavedInterest->text(),
                  StaticText18->text() + TxtNewTotal->text()};
  if (results.payoffMonth) shownTotals_ << LblPayoff->text();
}

void TFrmPlan::BtnCloseClick() {
  Guarded([this] { reject(); });
}

#include "moc_UFrmPlan.cpp"
