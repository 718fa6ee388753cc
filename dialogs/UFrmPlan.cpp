#include "dialogs/UFrmPlan.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <optional>
#include <utility>

#include "charts/ChartEntry.h"
#include "dialogs/DialogAccessible.h"
#include "dialogs/DialogLayout.h"
#include "dialogs/PlanTexts.h"
#include "dialogs/TextTableModel.h"
#include "forms/UTUtils.h"
#include "numeric/MathErrors.h"
#include "numeric/NumberText.h"
#include "platform/ErrorHandler.h"
#include "platform/Label.h"
#include "platform/RegionalSettings.h"
#include "schedule/ScheduleActions.h"
#include "schedule/ScheduleModel.h"
#include "schedule/ScheduleProgress.h"
#include "schedule/ScheduleView.h"

namespace jorvane::dialogs {

using jorvane::forms::TUtils;
using jorvane::numeric::LoanPlan;
using jorvane::numeric::PlanEvent;
using jorvane::numeric::PlanResults;
using jorvane::numeric::RepaymentMethod;
using jorvane::numeric::Schedule;
using jorvane::platform::Guarded;
using jorvane::platform::SetCaption;

namespace {

// Events listed on the pages; a longer list is counted after them.
constexpr std::size_t kPlanEventsOnPages = 8;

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
  InstallAccessible();
  BuildLayout();

  // The loan as its window shows it.
  const jorvane::numeric::LoanInputs& loan = subject_.loan;
  loan_->setText(NormalText(loan.loan));
  months_->setText(MonthText(loan.months));
  rate_->setText(NormalText(loan.rate));
  method_->setText(loan.method == RepaymentMethod::EqualInstallment ? QStringLiteral("等额本息")
                                                                    : QStringLiteral("等额本金"));
  if (month > 0) eventMonth_->setText(MonthText(month));
  for (jorvane::platform::Label* message : {monthError_, amountError_, rateError_, payoffLine_})
    SetCaption(message, QString());
  payoffLine_->hide();
  shadeNote_->hide();
  ShowEvents(-1);

  MakeAccessible();
  scheduleActions_ = new jorvane::schedule::ScheduleActions(table_, [this] {
    return jorvane::schedule::ScheduleDocument{planModel_->Shown(), subject_.tableName, shownInputs_,
                                               shownTotals_, subject_.fileStem};
  });
  new jorvane::charts::ChartEntry(table_, scheduleActions_, [this] {
    return jorvane::charts::PlanChart(shownPlan_, subject_.withoutEvents);
  });
  // Its size known before it is placed over its owner.
  FitToContents(this);
  eventMonth_->selectAll();
  eventMonth_->setFocus(Qt::OtherFocusReason);
}

TFrmPlan::~TFrmPlan() = default;

void TFrmPlan::AddTableEntries(const TableMenuHook& hook) {
  if (!hook) return;
  hook(table_, scheduleActions_->Menu(), [this] {
    if (!shownPlan_) return TableLoan{};
    return TableLoan{{jorvane::numeric::LoanPart::Fund, shownPlan_->Inputs()}};
  });
}

void TFrmPlan::BuildLayout() {
  using namespace jorvane::dialogs;
  using jorvane::platform::Label;
  SetUpWindow(this, "FrmPlan", subject_.title);

  loanCaption_ = MakeCaption(this, "StaticText1", QStringLiteral("贷款金额："));
  loan_ = MakeShown(this, "TxtLoan");
  loanUnit_ = MakeText(this, "StaticText2", QStringLiteral("万元"));
  monthsCaption_ = MakeCaption(this, "StaticText3", QStringLiteral("贷款期限："));
  months_ = MakeShown(this, "TxtMonths");
  monthsUnit_ = MakeText(this, "StaticText4", QStringLiteral("个月"));
  rateCaption_ = MakeCaption(this, "StaticText5", QStringLiteral("贷款利率："));
  rate_ = MakeShown(this, "TxtRate");
  rateUnit_ = MakeText(this, "StaticText6", QStringLiteral("%(年利率)"));
  methodCaption_ = MakeCaption(this, "StaticText7", QStringLiteral("还款方式："));
  method_ = MakeShown(this, "TxtMethod");
  eventMonthCaption_ = MakeCaption(this, "StaticText8", QStringLiteral("期次："));
  eventMonth_ = MakeEdit(this, "TxtEventMonth");
  monthError_ = MakeText(this, "LblMsgMonth", {}, jorvane::forms::FontRole::Note, jorvane::forms::kRed);
  eventAmountCaption_ = MakeCaption(this, "StaticText9", QStringLiteral("提前还款金额："));
  eventAmount_ = MakeEdit(this, "TxtEventAmount");
  eventAmountUnit_ = MakeText(this, "StaticText10", QStringLiteral("万元"));
  amountError_ = MakeText(this, "LblMsgAmount", {}, jorvane::forms::FontRole::Note, jorvane::forms::kRed);
  eventRateCaption_ = MakeCaption(this, "StaticText11", QStringLiteral("新利率："));
  eventRate_ = MakeEdit(this, "TxtEventRate");
  eventRateUnit_ = MakeText(this, "StaticText12", QStringLiteral("%(年利率)"));
  rateError_ = MakeText(this, "LblMsgRate", {}, jorvane::forms::FontRole::Note, jorvane::forms::kRed);
  choiceCaption_ = MakeCaption(this, "StaticText13", QStringLiteral("调整方式："));
  choices_ = MakePrepayChoices(this);
  add_ = MakeButton(this, "BtnAddEvent", QStringLiteral("添加"));
  eventList_ = MakeTable(this, "LVEvents");
  remove_ = MakeButton(this, "BtnRemoveEvent", QStringLiteral("删除"));
  calculate_ = MakeButton(this, "BtnCalc", QStringLiteral("计算"));
  close_ = MakeButton(this, "BtnClose", QStringLiteral("关闭"));
  results_ = MakeNewMonthsResults(this, 14);
  payoffLine_ = MakeText(this, "LblPayoff");
  segments_ = MakeTable(this, "LVSegments");
  table_ = MakeTable(this, "LVPlan");
  shadeNote_ = MakeText(this, "LblShadeNote",
                        QStringLiteral("浅黄色底的行是调整后首期，鼠标指向该行可查看是哪项调整。"));
  // The loan and the event form in reading order, then the lists and results.
  ChainTabs({loan_,
             months_,
             rate_,
             method_,
             eventMonth_,
             eventAmount_,
             eventRate_,
             choices_.shorten,
             choices_.lower,
             add_,
             eventList_,
             remove_,
             calculate_,
             close_,
             results_.newEnd,
             results_.savedMonths,
             results_.interest,
             results_.savedInterest,
             results_.total,
             segments_,
             table_});
  // The loan's shown values are narrower than the fields that take input.
  for (const auto& [field, width] : {std::pair{loan_, 88}, {months_, 88}, {rate_, 64}, {method_, 88}})
    field->setFixedWidth(width);
  for (QLineEdit* field : {eventMonth_, eventAmount_}) field->setFixedWidth(88);
  eventRate_->setFixedWidth(64);

  // The loan over the event form, in the same columns; the messages keep
  // their line when empty, so that nothing moves when one shows.
  auto* form = new QGridLayout;
  form->setHorizontalSpacing(2);
  form->setVerticalSpacing(2);
  for (const auto& [column, width] :
       {std::pair{0, 80}, {2, 46}, {3, 80}, {5, 46}, {6, 80}, {8, 82}, {9, 80}, {11, 84}})
    form->setColumnMinimumWidth(column, width);
  const std::pair<Label*, QLineEdit*> loanRow[] = {
      {loanCaption_, loan_}, {monthsCaption_, months_}, {rateCaption_, rate_}, {methodCaption_, method_}};
  Label* const loanUnits[] = {loanUnit_, monthsUnit_, rateUnit_};
  for (int i = 0; i < 4; ++i) {
    form->addWidget(loanRow[i].first, 0, 3 * i);
    form->addWidget(loanRow[i].second, 0, 3 * i + 1);
    if (i < 3) form->addWidget(loanUnits[i], 0, 3 * i + 2);
  }
  for (Label* unit : {loanUnit_, monthsUnit_, rateUnit_, eventAmountUnit_, eventRateUnit_})
    unit->setContentsMargins(4, 0, 0, 0);
  form->setRowMinimumHeight(1, 16);
  form->addWidget(eventMonthCaption_, 2, 0);
  form->addWidget(eventMonth_, 2, 1);
  form->addWidget(eventAmountCaption_, 2, 2, 1, 2);
  form->addWidget(eventAmount_, 2, 4);
  form->addWidget(eventAmountUnit_, 2, 5);
  form->addWidget(eventRateCaption_, 2, 6);
  form->addWidget(eventRate_, 2, 7);
  form->addWidget(eventRateUnit_, 2, 8);
  for (const auto& [message, column] : {std::pair{monthError_, 1}, {amountError_, 4}, {rateError_, 7}}) {
    message->setMinimumHeight(message->fontMetrics().height());
    form->addWidget(message, 3, column, 1, 3);
  }
  auto* choiceLine = new QHBoxLayout;
  choiceLine->setSpacing(18);
  choiceLine->addWidget(choices_.box);
  choiceLine->addWidget(add_);
  choiceLine->addStretch(1);
  form->addWidget(choiceCaption_, 4, 0);
  form->addLayout(choiceLine, 4, 1, 1, 8);
  // The buttons stand over the method's column and past it.
  form->addWidget(calculate_, 2, 10, 1, 2, Qt::AlignRight);
  form->addWidget(close_, 3, 10, 2, 2, Qt::AlignRight | Qt::AlignBottom);

  // The events with 删除 beside them and the results at the right; a
  // pay-off's line under the events.
  auto* results = new QGridLayout;
  results->setHorizontalSpacing(2);
  results->setVerticalSpacing(8);
  results->setColumnMinimumWidth(0, 100);
  const std::pair<Label*, QLineEdit*> resultRows[] = {{results_.endCaption, results_.newEnd},
                                                      {results_.savedMonthsCaption, results_.savedMonths},
                                                      {results_.interestCaption, results_.interest},
                                                      {results_.savedInterestCaption, results_.savedInterest},
                                                      {results_.totalCaption, results_.total}};
  for (int row = 0; row < 5; ++row) {
    results->addWidget(resultRows[row].first, row, 0);
    results->addWidget(resultRows[row].second, row, 1);
  }
  auto* events = new QVBoxLayout;
  events->setSpacing(8);
  eventList_->setMinimumWidth(440);
  eventList_->setFixedHeight(130);
  events->addWidget(eventList_);
  events->addWidget(payoffLine_);
  events->addStretch(1);
  auto* middle = new QHBoxLayout;
  middle->setSpacing(12);
  middle->addLayout(events);
  middle->addWidget(remove_, 0, Qt::AlignTop);
  middle->addSpacing(24);
  auto* resultColumn = new QVBoxLayout;
  resultColumn->addLayout(results);
  resultColumn->addStretch(1);
  middle->addLayout(resultColumn);
  middle->addStretch(1);

  // The segments beside the months, and under the months what their shading is.
  auto* months = new QVBoxLayout;
  months->setSpacing(4);
  table_->setMinimumSize(488, 282);
  months->addWidget(table_);
  months->addWidget(shadeNote_);
  auto* bottom = new QHBoxLayout;
  bottom->setSpacing(12);
  segments_->setMinimumSize(428, 282);
  bottom->addWidget(segments_, 0, Qt::AlignTop);
  bottom->addLayout(months);

  // The lines that show and hide keep their room: the window's size is its
  // contents'.
  for (Label* line : {payoffLine_, shadeNote_}) {
    QSizePolicy keep = line->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    line->setSizePolicy(keep);
  }
  auto* window = new QVBoxLayout(this);
  window->setContentsMargins(16, 14, 16, 16);
  window->setSpacing(0);
  window->addLayout(form);
  window->addSpacing(10);
  window->addLayout(middle);
  window->addSpacing(8);
  window->addLayout(bottom);

  // Enter calculates, but in the event form, where it adds, and on a
  // focused button, which it presses.
  calculate_->setDefault(true);
  connect(add_, &QPushButton::clicked, this, &TFrmPlan::BtnAddEventClick);
  connect(remove_, &QPushButton::clicked, this, &TFrmPlan::BtnRemoveEventClick);
  connect(calculate_, &QPushButton::clicked, this, &TFrmPlan::BtnCalcClick);
  connect(close_, &QPushButton::clicked, this, &TFrmPlan::BtnCloseClick);
  connect(eventList_, &QAbstractItemView::doubleClicked, this,
          [this](const QModelIndex& index) { EditEvent(index.row()); });
  for (QWidget* w : std::initializer_list<QWidget*>{eventMonth_, eventAmount_, eventRate_, choices_.shorten,
                                                    choices_.lower, eventList_})
    w->installEventFilter(this);

  using Column = TextTableModel::Column;
  eventsModel_ = new TextTableModel({{QStringLiteral("期次"), 60, Qt::AlignLeft},
                                     {QStringLiteral("提前还款（万元）"), 140, Qt::AlignRight},
                                     {QStringLiteral("新利率（%）"), 100, Qt::AlignRight},
                                     {QStringLiteral("调整方式"), 110, Qt::AlignLeft}},
                                    this);
  eventList_->setModel(eventsModel_);
  const bool principal = subject_.loan.method == RepaymentMethod::EqualPrincipal;
  std::vector<Column> segments{{QStringLiteral("起止期次"), 110, Qt::AlignLeft},
                               {QStringLiteral("年利率（%）"), 90, Qt::AlignRight}};
  if (principal) {
    segments.push_back({QStringLiteral("首月月供"), 100, Qt::AlignRight});
    segments.push_back({QStringLiteral("每月递减"), 100, Qt::AlignRight});
  } else {
    segments.push_back({QStringLiteral("每期月供"), 100, Qt::AlignRight});
  }
  segmentsModel_ = new TextTableModel(std::move(segments), this);
  segments_->setModel(segmentsModel_);
  planModel_ = new jorvane::schedule::ScheduleModel(this);
  table_->setModel(planModel_);
}

bool TFrmPlan::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  if (watched == eventList_) {
    const int row = eventList_->currentIndex().row();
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

void TFrmPlan::MakeAccessible() {
  dialogs::MakeAccessible({
      .names = {{loan_, QStringLiteral("贷款金额（万元）")},
                {months_, QStringLiteral("贷款期限（月）")},
                {rate_, QStringLiteral("贷款利率（%，年利率）")},
                {method_, QStringLiteral("还款方式")},
                {eventMonth_, QStringLiteral("期次")},
                {eventAmount_, QStringLiteral("提前还款金额（万元）")},
                {eventRate_, QStringLiteral("新利率（%，年利率）")},
                {choices_.box, QStringLiteral("调整方式")},
                {eventList_, QStringLiteral("调整事件")},
                {segments_, QStringLiteral("分段")},
                {table_, QStringLiteral("调整后的还款计划")}},
      .captioned = {{results_.newEnd, results_.endCaption},
                    {results_.savedMonths, results_.savedMonthsCaption},
                    {results_.interest, results_.interestCaption},
                    {results_.savedInterest, results_.savedInterestCaption},
                    {results_.total, results_.totalCaption}},
      .errors = {{monthError_, eventMonth_}, {amountError_, eventAmount_}, {rateError_, eventRate_}},
      // A pay-off's line is not reached with the keyboard.
      .announced = {payoffLine_},
  });
}

void TFrmPlan::ShowEvents(int current) {
  std::vector<QStringList> rows;
  rows.reserve(events_.size());
  for (const PlanEvent& e : events_) rows.push_back(EventCells(e));
  eventsModel_->SetRows(std::move(rows));
  if (current >= 0 && current < int(events_.size()))
    eventList_->setCurrentIndex(eventsModel_->index(current, 0));
}

void TFrmPlan::RefuseMonth(const QString& message) {
  SetCaption(monthError_, message);
  eventMonth_->selectAll();
  eventMonth_->setFocus();
}

void TFrmPlan::BtnAddEventClick() {
  Guarded([this] {
    for (jorvane::platform::Label* message : {monthError_, amountError_, rateError_})
      SetCaption(message, QString());
    int errorFlag = 0;
    int month = 0;
    double amount = 0, rate = 0;
    const bool hasAmount = !Blank(eventAmount_), hasRate = !Blank(eventRate_);
    TUtils::ReadIntEdit(eventMonth_, monthError_, -1, month, errorFlag);
    if (hasAmount) TUtils::ReadFloatEdit(eventAmount_, amountError_, -1.0, amount, errorFlag);
    if (hasRate) TUtils::ReadFloatEdit(eventRate_, rateError_, -1.0, rate, errorFlag);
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
      SetCaption(amountError_, TUtils::InvalidInputMessage);
      eventAmount_->selectAll();
      eventAmount_->setFocus();
      return;
    }
    if (events_.size() >= LoanPlan::kMaxEvents) {
      RefuseMonth(QStringLiteral("最多只能添加 %1 项调整!").arg(LoanPlan::kMaxEvents));
      return;
    }

    PlanEvent event{month, {}, {}};
    if (hasAmount) {
      event.prepayment = jorvane::numeric::PlanPrepayment{
          amount, choices_.shorten->isChecked() ? jorvane::numeric::PrepayChoice::ShortenTerm
                                                : jorvane::numeric::PrepayChoice::LowerPayment};
    }
    if (hasRate) event.rate = rate;
    const auto at = std::upper_bound(events_.begin(), events_.end(), month,
                                     [](std::int32_t m, const PlanEvent& e) { return m < e.month; });
    const auto added = events_.insert(at, event);
    ShowEvents(int(added - events_.begin()));
    for (QLineEdit* edit : {eventMonth_, eventAmount_, eventRate_}) edit->clear();
    eventMonth_->setFocus();
  });
}

void TFrmPlan::BtnRemoveEventClick() {
  Guarded([this] {
    const int row = eventList_->currentIndex().row();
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
    const QStringList cells = EventCells(event);
    eventMonth_->setText(cells[0]);
    eventAmount_->setText(cells[1]);
    eventRate_->setText(cells[2]);
    if (event.prepayment)
      (event.prepayment->choice == jorvane::numeric::PrepayChoice::ShortenTerm ? choices_.shorten
                                                                               : choices_.lower)
          ->setChecked(true);
    for (jorvane::platform::Label* message : {monthError_, amountError_, rateError_})
      SetCaption(message, QString());
    eventMonth_->selectAll();
    eventMonth_->setFocus();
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
      jorvane::platform::ShowFailure(RefusalText(refused));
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
    rows.note = [plan](std::int32_t i) { return FirstMonthNote(*plan, i); };
    // A message of the form belongs to what was typed before this plan.
    for (jorvane::platform::Label* message : {monthError_, amountError_, rateError_})
      SetCaption(message, QString());
    // Before the table changes: its chart window follows the table.
    shownPlan_ = plan;
    planModel_->Show(std::move(rows));
    // A pay-off's month has no month after it to shade.
    shadeNote_->setVisible(std::any_of(plan->Segments().begin(), plan->Segments().end(),
                                       [](const jorvane::numeric::PlanSegment& s) { return s.event >= 0; }));
    segmentsModel_->SetRows(std::move(segments));
    results_.newEnd->setText(MonthText(r.lastMonth));
    results_.savedMonths->setText(MonthText(r.savedMonths));
    results_.interest->setText(TUtils::FormatAmount(r.interest));
    results_.savedInterest->setText(TUtils::FormatAmount(r.savedInterest));
    results_.total->setText(TUtils::FormatAmount(r.total));
    payoffLine_->setVisible(r.payoffMonth.has_value());
    SetCaption(payoffLine_, r.payoffMonth
                                ? QStringLiteral("第 %1 期后剩余本金 %2 元，一次还清")
                                      .arg(MonthText(*r.payoffMonth), TUtils::FormatAmount(*payoffRemaining))
                                : QString());
    NotePages(r);
  });
}

void TFrmPlan::NotePages(const PlanResults& results) {
  shownInputs_ = subject_.inputs;
  for (std::size_t i = 0; i < std::min(events_.size(), kPlanEventsOnPages); ++i)
    shownInputs_ << EventText(events_[i]);
  if (events_.size() > kPlanEventsOnPages)
    shownInputs_ << QStringLiteral("……共 %1 项调整").arg(events_.size());
  if (events_.empty()) shownInputs_ << EventCountText(0);
  shownTotals_ = {results_.endCaption->text() + results_.newEnd->text(),
                  results_.savedMonthsCaption->text() + results_.savedMonths->text(),
                  results_.interestCaption->text() + results_.interest->text(),
                  results_.savedInterestCaption->text() + results_.savedInterest->text(),
                  results_.totalCaption->text() + results_.total->text()};
  if (results.payoffMonth) shownTotals_ << payoffLine_->text();
}

void TFrmPlan::BtnCloseClick() {
  Guarded([this] { reject(); });
}

}  // namespace jorvane::dialogs

#include "moc_UFrmPlan.cpp"
