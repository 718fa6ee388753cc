#include "loanview/PartBox.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>

#include <algorithm>
#include <array>
#include <utility>

#include "dialogs/DialogAccessible.h"
#include "dialogs/DialogLayout.h"
#include "forms/FormLook.h"
#include "forms/TermPresets.h"
#include "ledger/RateTables.h"
#include "loanview/EventDialog.h"
#include "loanview/LoanFields.h"
#include "platform/ErrorHandler.h"

namespace jorvane::loanview {

using jorvane::dialogs::MakeCaption;
using jorvane::dialogs::MakeEdit;
using jorvane::dialogs::MakeText;
using jorvane::ledger::RateKind;

namespace {

QComboBox* MakeChoices(QWidget* parent, const char* name, const QStringList& items) {
  QComboBox* combo = jorvane::dialogs::MakeCombo(parent, name, forms::kBlue);
  combo->addItems(items);
  return combo;
}

// FieldRows of caption, field, unit and the message under the field.
class FieldRows {
 public:
  explicit FieldRows(QGridLayout* grid) : grid_(grid) {
    grid_->setHorizontalSpacing(4);
    grid_->setVerticalSpacing(3);
    grid_->setColumnStretch(3, 1);
  }
  void Add(QWidget* caption, QWidget* field, QWidget* unit = nullptr, QWidget* message = nullptr) {
    grid_->addWidget(caption, row_, 0);
    grid_->addWidget(field, row_, 1);
    if (unit != nullptr) grid_->addWidget(unit, row_, 2, 1, 2);
    ++row_;
    if (message != nullptr) grid_->addWidget(message, row_++, 1, 1, 3);
  }
  void Whole(QWidget* w) { grid_->addWidget(w, row_++, 0, 1, 4); }

 private:
  QGridLayout* grid_;
  int row_ = 0;
};

}  // namespace

PartBox::PartBox(ledger::PartKind kind, QWidget* parent) : QGroupBox(parent), kind_(kind) {
  const bool fund = kind == ledger::PartKind::Fund;
  setObjectName(fund ? QStringLiteral("GrpFund") : QStringLiteral("GrpCommercial"));
  setTitle(fund ? QStringLiteral("公积金贷款") : QStringLiteral("商业贷款"));
  setCheckable(true);
  BuildLayout();
}

void PartBox::BuildLayout() {
  const bool fund = kind_ == ledger::PartKind::Fund;
  const QString prefix = fund ? QStringLiteral("公积金") : QStringLiteral("商业");

  auto* grid = new QGridLayout;
  FieldRows rows(grid);
  amount_ = MakeEdit(this, "TxtLoan");
  amountError_ = MakeFieldMessage(this, "LblMsgLoan");
  rows.Add(MakeCaption(this, "LblLoan", QStringLiteral("贷款金额：")), amount_,
           MakeText(this, "LblLoanUnit", QStringLiteral("万元")), amountError_);
  months_ = MakeEdit(this, "TxtMonths");
  presets_ = jorvane::dialogs::MakeCombo(this, "CmbMonths", forms::kBlue);
  forms::FillTermPresets(presets_);
  monthsError_ = MakeFieldMessage(this, "LblMsgMonths");
  rows.Add(MakeCaption(this, "LblMonths", QStringLiteral("期限（月）：")), months_, presets_, monthsError_);
  // Each part's usual rate first, then the fixed one, then the other kind's
  // (a loan file may give any part any rate).
  rateKind_ =
      fund ? MakeChoices(this, "CmbRateKind",
                         {QStringLiteral("公积金"), QStringLiteral("固定"), QStringLiteral("LPR + 加点")})
           : MakeChoices(this, "CmbRateKind",
                         {QStringLiteral("LPR + 加点"), QStringLiteral("固定"), QStringLiteral("公积金")});
  tableRate_ = MakeText(this, "LblTableRate");
  rows.Add(MakeCaption(this, "LblRateKind", QStringLiteral("利率：")), rateKind_, tableRate_);

  // The fields of the rate's kind, one page each: none for the table's rate,
  // the annual rate, LPR's.
  rateFields_ = new QStackedWidget(this);
  auto* none = new QWidget(rateFields_);
  auto* fixed = new QWidget(rateFields_);
  auto* fixedGrid = new QGridLayout(fixed);
  fixedGrid->setContentsMargins(0, 0, 0, 0);
  FieldRows fixedRows(fixedGrid);
  annual_ = MakeEdit(fixed, "TxtRate");
  annualError_ = MakeFieldMessage(fixed, "LblMsgRate");
  fixedRows.Add(MakeCaption(fixed, "LblRate", QStringLiteral("年利率：")), annual_,
                MakeText(fixed, "LblRateUnit", QStringLiteral("%")), annualError_);
  auto* lpr = new QWidget(rateFields_);
  auto* lprGrid = new QGridLayout(lpr);
  lprGrid->setContentsMargins(0, 0, 0, 0);
  FieldRows lprRows(lprGrid);
  spread_ = MakeEdit(lpr, "TxtSpread");
  spreadError_ = MakeFieldMessage(lpr, "LblMsgSpread");
  lprRows.Add(MakeCaption(lpr, "LblSpread", QStringLiteral("加点：")), spread_,
              MakeText(lpr, "LblSpreadUnit", QStringLiteral("基点")), spreadError_);
  term_ = MakeChoices(lpr, "CmbLprTerm", {QStringLiteral("5年期以上"), QStringLiteral("1年期")});
  lprRows.Add(MakeCaption(lpr, "LblLprTerm", QStringLiteral("LPR 期限：")), term_);
  reprice_ = MakeChoices(lpr, "CmbReprice", {QStringLiteral("每年1月1日"), QStringLiteral("放款日对应日")});
  lprRows.Add(MakeCaption(lpr, "LblReprice", QStringLiteral("重定价日：")), reprice_);
  cycle_ = MakeChoices(lpr, "CmbCycle",
                       {QStringLiteral("12 个月"), QStringLiteral("6 个月"), QStringLiteral("3 个月")});
  lprRows.Add(MakeCaption(lpr, "LblCycle", QStringLiteral("周期：")), cycle_);
  initial_ = MakeEdit(lpr, "TxtInitialRate");
  initial_->setPlaceholderText(QStringLiteral("LPR + 加点"));
  initialError_ = MakeFieldMessage(lpr, "LblMsgInitialRate");
  lprRows.Add(MakeCaption(lpr, "LblInitialRate", QStringLiteral("首期利率：")), initial_,
              MakeText(lpr, "LblInitialRateUnit", QStringLiteral("%（可空）")), initialError_);
  rateFields_->addWidget(none);
  rateFields_->addWidget(fixed);
  rateFields_->addWidget(lpr);
  rows.Whole(rateFields_);

  fromStatement_ = new QCheckBox(QStringLiteral("从账单开始"), this);
  fromStatement_->setObjectName(QStringLiteral("ChkStatement"));
  fromStatement_->setFont(forms::LayoutFont(forms::FontRole::Input));
  rows.Whole(fromStatement_);
  statementFields_ = new QWidget(this);
  auto* statementGrid = new QGridLayout(statementFields_);
  statementGrid->setContentsMargins(0, 0, 0, 0);
  FieldRows statementRows(statementGrid);
  statementDate_ = MakeDateField(statementFields_, "DateStatement");
  statementRows.Add(MakeCaption(statementFields_, "LblStatementDate", QStringLiteral("账单日期：")),
                    statementDate_);
  balance_ = MakeEdit(statementFields_, "TxtBalance");
  balanceError_ = MakeFieldMessage(statementFields_, "LblMsgBalance");
  statementRows.Add(MakeCaption(statementFields_, "LblBalance", QStringLiteral("剩余本金：")), balance_,
                    MakeText(statementFields_, "LblBalanceUnit", QStringLiteral("元")), balanceError_);
  monthsLeft_ = MakeEdit(statementFields_, "TxtMonthsLeft");
  monthsLeftError_ = MakeFieldMessage(statementFields_, "LblMsgMonthsLeft");
  statementRows.Add(MakeCaption(statementFields_, "LblMonthsLeft", QStringLiteral("剩余期数：")), monthsLeft_,
                    MakeText(statementFields_, "LblMonthsLeftUnit", QStringLiteral("期")), monthsLeftError_);
  statementRate_ = MakeEdit(statementFields_, "TxtStatementRate");
  statementRateError_ = MakeFieldMessage(statementFields_, "LblMsgStatementRate");
  statementRows.Add(MakeCaption(statementFields_, "LblStatementRate", QStringLiteral("当前利率：")),
                    statementRate_, MakeText(statementFields_, "LblStatementRateUnit", QStringLiteral("%")),
                    statementRateError_);
  statementPayment_ = MakeEdit(statementFields_, "TxtStatementPayment");
  statementPaymentError_ = MakeFieldMessage(statementFields_, "LblMsgStatementPayment");
  statementRows.Add(MakeCaption(statementFields_, "LblStatementPayment", QStringLiteral("当前月供：")),
                    statementPayment_,
                    MakeText(statementFields_, "LblStatementPaymentUnit", QStringLiteral("元（可空）")),
                    statementPaymentError_);
  rows.Whole(statementFields_);

  rows.Whole(MakeText(this, "LblEvents", QStringLiteral("提前还款与利率调整：")));
  eventList_ = new QListWidget(this);
  eventList_->setObjectName(QStringLiteral("LstEvents"));
  eventList_->setFont(forms::LayoutFont(forms::FontRole::Input));
  eventList_->setMinimumHeight(eventList_->fontMetrics().height() * 3 + 8);
  eventList_->setMaximumHeight(eventList_->fontMetrics().height() * 5 + 8);
  rows.Whole(eventList_);
  addEvent_ = jorvane::dialogs::MakeButton(this, "BtnAddEvent", QStringLiteral("添加…"));
  changeEvent_ = jorvane::dialogs::MakeButton(this, "BtnChangeEvent", QStringLiteral("修改…"));
  removeEvent_ = jorvane::dialogs::MakeButton(this, "BtnRemoveEvent", QStringLiteral("删除"));
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(6);
  for (QPushButton* b : {addEvent_, changeEvent_, removeEvent_}) {
    b->setMinimumSize(72, 26);
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  buttons->addStretch(1);
  auto* box = new QVBoxLayout(this);
  box->setContentsMargins(8, 8, 8, 8);
  box->addLayout(grid);
  box->addLayout(buttons);

  jorvane::dialogs::MakeAccessible({
      .names = {{amount_, prefix + QStringLiteral("贷款金额（万元）")},
                {months_, prefix + QStringLiteral("期限（月）")},
                {presets_, prefix + QStringLiteral("期限")},
                {rateKind_, prefix + QStringLiteral("利率")},
                {annual_, prefix + QStringLiteral("年利率（%）")},
                {spread_, prefix + QStringLiteral("加点（基点）")},
                {term_, prefix + QStringLiteral("LPR 期限")},
                {reprice_, prefix + QStringLiteral("重定价日")},
                {cycle_, prefix + QStringLiteral("重定价周期")},
                {initial_, prefix + QStringLiteral("首期利率（%）")},
                {statementDate_, prefix + QStringLiteral("账单日期")},
                {balance_, prefix + QStringLiteral("剩余本金（元）")},
                {monthsLeft_, prefix + QStringLiteral("剩余期数")},
                {statementRate_, prefix + QStringLiteral("当前利率（%）")},
                {statementPayment_, prefix + QStringLiteral("当前月供（元）")},
                {eventList_, prefix + QStringLiteral("提前还款与利率调整")}},
      .captioned = {},
      .errors = {{amountError_, amount_},
                 {monthsError_, months_},
                 {annualError_, annual_},
                 {spreadError_, spread_},
                 {initialError_, initial_},
                 {balanceError_, balance_},
                 {monthsLeftError_, monthsLeft_},
                 {statementRateError_, statementRate_},
                 {statementPaymentError_, statementPayment_}},
      .announced = {},
  });

  const auto changed = [this] { emit Changed(); };
  for (QLineEdit* e : {amount_, months_, annual_, spread_, initial_, balance_, monthsLeft_, statementRate_,
                       statementPayment_})
    connect(e, &QLineEdit::textEdited, this, changed);
  for (QComboBox* c : {rateKind_, term_, reprice_, cycle_}) connect(c, &QComboBox::activated, this, changed);
  connect(statementDate_, &QDateEdit::userDateChanged, this, changed);
  connect(this, &QGroupBox::toggled, this, changed);
  connect(fromStatement_, &QCheckBox::toggled, this, [this, changed] {
    statementFields_->setVisible(fromStatement_->isChecked());
    changed();
  });
  connect(rateKind_, &QComboBox::currentIndexChanged, this, [this] { ShowRateKind(); });
  connect(presets_, &QComboBox::activated, this, [this, changed](int index) {
    months_->setText(QString::number(forms::TermPresetMonths(index)));
    ClearFieldMessage(monthsError_);
    changed();
  });
  connect(months_, &QLineEdit::textChanged, this, [this] {
    bool ok = false;
    const int n = months_->text().trimmed().toInt(&ok);
    presets_->setCurrentIndex(ok ? forms::TermPresetOf(n) : -1);
  });
  connect(eventList_, &QListWidget::itemActivated, this,
          [this] { platform::Guarded([this] { EditEvent(false); }); });
  connect(addEvent_, &QPushButton::clicked, this, [this] { platform::Guarded([this] { EditEvent(true); }); });
  connect(changeEvent_, &QPushButton::clicked, this,
          [this] { platform::Guarded([this] { EditEvent(false); }); });
  connect(removeEvent_, &QPushButton::clicked, this,
          [this] { platform::Guarded([this] { RemoveEvent(); }); });

  fromStatement_->setChecked(false);
  statementFields_->setVisible(false);
  ShowRateKind();
}

std::vector<QWidget*> PartBox::TabOrder() const {
  return {amount_,           months_,        presets_,  rateKind_,    annual_,
          spread_,           term_,          reprice_,  cycle_,       initial_,
          fromStatement_,    statementDate_, balance_,  monthsLeft_,  statementRate_,
          statementPayment_, eventList_,     addEvent_, changeEvent_, removeEvent_};
}

void PartBox::SetHelpers(DueDatesOf dueDates, CheckEvents check) {
  dueDates_ = std::move(dueDates);
  check_ = std::move(check);
}

namespace {

// The rate kinds in a part's list, by its kind.
std::array<RateKind, 3> RateKindsOf(ledger::PartKind kind) {
  if (kind == ledger::PartKind::Fund) return {RateKind::Fund, RateKind::Fixed, RateKind::Lpr};
  return {RateKind::Lpr, RateKind::Fixed, RateKind::Fund};
}

}  // namespace

RateKind PartBox::RateKindChosen() const {
  return RateKindsOf(kind_)[static_cast<std::size_t>(std::clamp(rateKind_->currentIndex(), 0, 2))];
}

void PartBox::ShowRateKind() {
  const RateKind kind = RateKindChosen();
  rateFields_->setCurrentIndex(kind == RateKind::Fund ? 0 : kind == RateKind::Fixed ? 1 : 2);
  tableRate_->setVisible(kind == RateKind::Fund);
  // Only the page on view takes room.
  for (int i = 0; i < rateFields_->count(); ++i) {
    rateFields_->widget(i)->setSizePolicy(QSizePolicy::Preferred, i == rateFields_->currentIndex()
                                                                      ? QSizePolicy::Preferred
                                                                      : QSizePolicy::Ignored);
  }
  rateFields_->setVisible(kind != RateKind::Fund);
  rateFields_->adjustSize();
}

void PartBox::ShowTableRate(ledger::Date start) {
  const std::optional<std::int32_t> months = TypedMonths();
  const std::optional<ledger::Rate> rate =
      ledger::GjjTable::BuiltIn().AtStart(start, ledger::BandOfTerm(months.value_or(360)));
  platform::SetCaption(tableRate_,
                       rate ? QStringLiteral("%1 %").arg(RateFieldText(*rate)) : QStringLiteral("无"));
}

std::optional<std::int32_t> PartBox::TypedMonths() const {
  bool ok = false;
  const int n = months_->text().trimmed().toInt(&ok);
  if (!ok || n < 1) return std::nullopt;
  return n;
}

void PartBox::SetPart(const ledger::Part& part) {
  setChecked(true);
  amount_->setText(WanYuanText(part.loan));
  months_->setText(QString::number(part.months));
  const RateKind kind = part.rate.kind;
  const std::array<RateKind, 3> kinds = RateKindsOf(kind_);
  rateKind_->setCurrentIndex(static_cast<int>(std::find(kinds.begin(), kinds.end(), kind) - kinds.begin()));
  annual_->setText(kind == RateKind::Fixed ? RateFieldText(part.rate.annual) : QString());
  spread_->setText(kind == RateKind::Lpr ? QString::number(part.rate.spreadBp) : QString());
  term_->setCurrentIndex(part.rate.term == ledger::LprTerm::OverFiveYears ? 0 : 1);
  reprice_->setCurrentIndex(part.rate.reprice == ledger::RepriceOrigin::JanuaryFirst ? 0 : 1);
  cycle_->setCurrentIndex(part.rate.cycleMonths == 6 ? 1 : part.rate.cycleMonths == 3 ? 2 : 0);
  initial_->setText(part.rate.initial ? RateFieldText(*part.rate.initial) : QString());
  fromStatement_->setChecked(part.from.has_value());
  if (part.from) {
    statementDate_->setDate(ToQDate(part.from->date));
    balance_->setText(YuanText(part.from->balance));
    monthsLeft_->setText(QString::number(part.from->monthsLeft));
    statementRate_->setText(RateFieldText(part.from->rate));
    const std::optional<ledger::Cents> payment =
        part.from->installment ? part.from->installment : part.from->principalPart;
    statementPayment_->setText(payment ? YuanText(*payment) : QString());
  } else {
    balance_->clear(), monthsLeft_->clear(), statementRate_->clear(), statementPayment_->clear();
  }
  for (QLabel* m : {amountError_, monthsError_, annualError_, spreadError_, initialError_, balanceError_,
                    monthsLeftError_, statementRateError_, statementPaymentError_})
    ClearFieldMessage(m);
  events_ = part.events;
  std::stable_sort(events_.begin(), events_.end(),
                   [](const ledger::Event& a, const ledger::Event& b) { return a.date < b.date; });
  ShowEvents();
  ShowRateKind();
}

std::optional<ledger::Part> PartBox::ReadPart(FieldReader& read, ledger::Method method) {
  ledger::Part part;
  part.kind = kind_;
  const int before = read.Failures();
  const auto loan = read.WanYuan(amount_, amountError_);
  // Terms up to 100 years: the last due date stays far inside 9999.
  const auto months = read.Count(months_, monthsError_, 1, 1200);
  part.rate.kind = RateKindChosen();
  if (part.rate.kind == RateKind::Fixed) {
    if (const auto rate = read.Rate(annual_, annualError_)) part.rate.annual = *rate;
  } else if (part.rate.kind == RateKind::Lpr) {
    if (const auto bp = read.BasisPoints(spread_, spreadError_)) part.rate.spreadBp = *bp;
    part.rate.term = term_->currentIndex() == 0 ? ledger::LprTerm::OverFiveYears : ledger::LprTerm::OneYear;
    part.rate.reprice = reprice_->currentIndex() == 0 ? ledger::RepriceOrigin::JanuaryFirst
                                                      : ledger::RepriceOrigin::Anniversary;
    part.rate.cycleMonths =
        std::array{12, 6, 3}[static_cast<std::size_t>(std::max(0, cycle_->currentIndex()))];
    part.rate.initial = read.Rate(initial_, initialError_, true);
  }
  if (fromStatement_->isChecked()) {
    ledger::Statement from;
    from.date = FromQDate(statementDate_->date());
    if (const auto balance = read.Yuan(balance_, balanceError_)) from.balance = *balance;
    if (const auto left = read.Count(monthsLeft_, monthsLeftError_, 1, 1200)) from.monthsLeft = *left;
    if (const auto rate = read.Rate(statementRate_, statementRateError_)) from.rate = *rate;
    const auto payment = read.Yuan(statementPayment_, statementPaymentError_, true);
    (method == ledger::Method::EqualInstallment ? from.installment : from.principalPart) = payment;
    part.from = from;
  }
  if (loan) part.loan = *loan;
  if (months) part.months = *months;
  part.events = events_;
  if (read.Failures() != before) return std::nullopt;
  return part;
}

std::optional<std::pair<QLineEdit*, QLabel*>> PartBox::FieldOf(std::string_view key) const {
  const std::pair<std::string_view, std::pair<QLineEdit*, QLabel*>> fields[] = {
      {"loan", {amount_, amountError_}},
      {"months", {months_, monthsError_}},
      {"rate/annual", {annual_, annualError_}},
      {"rate/spread_bp", {spread_, spreadError_}},
      {"rate/initial", {initial_, initialError_}},
      {"from/balance", {balance_, balanceError_}},
      {"from/months_left", {monthsLeft_, monthsLeftError_}},
      {"from/rate", {statementRate_, statementRateError_}},
      {"from/installment", {statementPayment_, statementPaymentError_}},
      {"from/principal_part", {statementPayment_, statementPaymentError_}},
  };
  for (const auto& [name, field] : fields) {
    if (key == name) return field;
  }
  return std::nullopt;
}

void PartBox::ShowEvents() {
  const int current = eventList_->currentRow();
  eventList_->clear();
  for (const ledger::Event& e : events_) eventList_->addItem(EventText(e));
  if (!events_.empty())
    eventList_->setCurrentRow(std::clamp(current, 0, static_cast<int>(events_.size()) - 1));
  changeEvent_->setEnabled(!events_.empty());
  removeEvent_->setEnabled(!events_.empty());
}

void PartBox::EditEvent(bool add) {
  const int row = eventList_->currentRow();
  if (!add && (row < 0 || static_cast<std::size_t>(row) >= events_.size())) return;
  std::optional<ledger::Event> shown;
  if (!add) shown = events_[static_cast<std::size_t>(row)];
  EventDialog dialog(RateKindChosen(), dueDates_ ? dueDates_(*this) : std::vector<ledger::Date>{}, shown,
                     window());
  for (;;) {
    if (dialog.exec() != QDialog::Accepted) return;
    std::vector<ledger::Event> events = events_;
    if (!add) events.erase(events.begin() + row);
    const ledger::Event event = dialog.Result();
    // By date, after the events of the same date.
    const auto at =
        std::upper_bound(events.begin(), events.end(), event,
                         [](const ledger::Event& a, const ledger::Event& b) { return a.date < b.date; });
    const auto index = at - events.begin();
    events.insert(at, event);
    if (check_) {
      if (const std::optional<QString> refusal = check_(*this, events)) {
        platform::ShowFailure(
            QStringLiteral("无法%1事件“%2”：%3")
                .arg(add ? QStringLiteral("添加") : QStringLiteral("修改"), EventText(event), *refusal));
        continue;
      }
    }
    events_ = std::move(events);
    ShowEvents();
    eventList_->setCurrentRow(static_cast<int>(index));
    emit Changed();
    return;
  }
}

void PartBox::RemoveEvent() {
  const int row = eventList_->currentRow();
  if (row < 0 || static_cast<std::size_t>(row) >= events_.size()) return;
  events_.erase(events_.begin() + row);
  ShowEvents();
  emit Changed();
}

}  // namespace jorvane::loanview

#include "moc_PartBox.cpp"
