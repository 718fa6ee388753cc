#include "loanview/UFrmLedger.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>

#include <algorithm>
#include <exception>
#include <string_view>
#include <utility>

#include "charts/ChartEntry.h"
#include "dialogs/DialogAccessible.h"
#include "dialogs/DialogLayout.h"
#include "forms/FormLook.h"
#include "ledger/CellTexts.h"
#include "ledger/DueDates.h"
#include "ledger/LoanFile.h"
#include "ledger/Refused.h"
#include "loanview/LedgerModel.h"
#include "loanview/LedgerTexts.h"
#include "loanview/LoanFields.h"
#include "loanview/PartBox.h"
#include "loanview/UFrmRates.h"
#include "platform/ErrorHandler.h"
#include "platform/SaveFolder.h"
#include "schedule/ExportFile.h"
#include "schedule/ScheduleView.h"

namespace jorvane::loanview {

using jorvane::dialogs::MakeCaption;
using jorvane::dialogs::MakeEdit;
using jorvane::dialogs::MakeResult;
using jorvane::dialogs::MakeText;
using jorvane::platform::Guarded;
using jorvane::platform::SetCaption;

namespace {

const QString kTitle = QStringLiteral("我的贷款");
const QString kFileFilter = QStringLiteral("贷款文件 (*.jorvane);;所有文件 (*)");

QString DateText(ledger::Date date) { return QString::fromStdString(date.Text()); }

}  // namespace

TFrmLedger::TFrmLedger(QWidget* parent) : QWidget(parent, Qt::Window) {
  jorvane::dialogs::InstallAccessible();
  setAttribute(Qt::WA_DeleteOnClose);
  BuildLayout();
  MakeAccessible();
  ShowTitle();
  // The keyboard starts at the first field.
  start_->setFocus(Qt::OtherFocusReason);
}

TFrmLedger::~TFrmLedger() = default;

void TFrmLedger::BuildLayout() {
  setObjectName(QStringLiteral("FrmLedger"));
  QPalette white = palette();
  white.setColor(QPalette::Window, QColor(forms::kWhite));
  setPalette(white);
  setAutoFillBackground(true);
  setFont(forms::LayoutFont(forms::FontRole::Input));

  // The loan's own terms.
  auto* terms = new QGroupBox(QStringLiteral("贷款"), this);
  terms->setObjectName(QStringLiteral("GrpLoan"));
  auto* termsGrid = new QGridLayout(terms);
  termsGrid->setHorizontalSpacing(4);
  termsGrid->setVerticalSpacing(3);
  termsGrid->setColumnStretch(3, 1);
  start_ = MakeDateField(terms, "DateStart");
  start_->setDate(QDate::currentDate());
  startError_ = MakeFieldMessage(terms, "LblMsgStart");
  dueDay_ = MakeEdit(terms, "TxtDueDay");
  dueDay_->setPlaceholderText(QStringLiteral("同放款日"));
  dueDayError_ = MakeFieldMessage(terms, "LblMsgDueDay");
  firstDueGiven_ = new QCheckBox(QStringLiteral("指定"), terms);
  firstDueGiven_->setObjectName(QStringLiteral("ChkFirstDue"));
  firstDue_ = MakeDateField(terms, "DateFirstDue");
  firstDue_->setEnabled(false);
  firstDueError_ = MakeFieldMessage(terms, "LblMsgFirstDue");
  method_ = jorvane::dialogs::MakeCombo(terms, "CmbMethod", forms::kBlue);
  method_->addItems({QStringLiteral("等额本息"), QStringLiteral("等额本金")});
  mode_ = jorvane::dialogs::MakeCombo(terms, "CmbRateMode", forms::kBlue);
  mode_->addItems({QStringLiteral("分段计息"), QStringLiteral("次期生效")});
  int row = 0;
  const auto add = [&](const char* name, const QString& caption, QWidget* field, QWidget* after,
                       QWidget* message) {
    termsGrid->addWidget(MakeCaption(terms, name, caption), row, 0);
    termsGrid->addWidget(field, row, 1);
    if (after != nullptr) termsGrid->addWidget(after, row, 2);
    ++row;
    if (message != nullptr) termsGrid->addWidget(message, row++, 1, 1, 3);
  };
  add("LblStart", QStringLiteral("放款日期："), start_, nullptr, startError_);
  add("LblDueDay", QStringLiteral("还款日："), dueDay_,
      MakeText(terms, "LblDueDayUnit", QStringLiteral("日")), dueDayError_);
  add("LblFirstDue", QStringLiteral("首次还款日期："), firstDue_, firstDueGiven_, firstDueError_);
  add("LblMethod", QStringLiteral("还款方式："), method_, nullptr, nullptr);
  add("LblRateMode", QStringLiteral("计息方式："), mode_, nullptr, nullptr);

  fund_ = new PartBox(ledger::PartKind::Fund, this);
  commercial_ = new PartBox(ledger::PartKind::Commercial, this);
  commercial_->setChecked(false);
  for (PartBox* box : {fund_, commercial_}) {
    box->SetHelpers([this](const PartBox& b) { return DueDatesOf(b); },
                    [this](const PartBox& b, const std::vector<ledger::Event>& events) {
                      return CheckEvents(b, events);
                    });
    connect(box, &PartBox::Changed, this, [this] { MarkModified(); });
  }

  auto* inputs = new QWidget;
  inputs->setObjectName(QStringLiteral("PnlInputs"));
  inputs->setAutoFillBackground(false);
  auto* inputsColumn = new QVBoxLayout(inputs);
  inputsColumn->setContentsMargins(0, 0, 6, 0);
  inputsColumn->setSpacing(8);
  inputsColumn->addWidget(terms);
  inputsColumn->addWidget(fund_);
  inputsColumn->addWidget(commercial_);
  inputsColumn->addStretch(1);
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("ScrInputs"));
  scroll->setWidget(inputs);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  // The fields inside take the focus, not the area around them.
  scroll->setFocusPolicy(Qt::NoFocus);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setMinimumWidth(inputs->sizeHint().width() + 24);
  scroll->viewport()->setAutoFillBackground(false);

  // The buttons, 截至 and the figures, the ledger under them.
  calculate_ = jorvane::dialogs::MakeButton(this, "BtnCalc", QStringLiteral("计算"));
  open_ = jorvane::dialogs::MakeButton(this, "BtnOpen", QStringLiteral("打开…"));
  save_ = jorvane::dialogs::MakeButton(this, "BtnSave", QStringLiteral("保存"));
  saveAs_ = jorvane::dialogs::MakeButton(this, "BtnSaveAs", QStringLiteral("另存为…"));
  rates_ = jorvane::dialogs::MakeButton(this, "BtnRates", QStringLiteral("LPR 利率表…"));
  rates_->setMinimumWidth(120);
  close_ = jorvane::dialogs::MakeButton(this, "BtnClose", QStringLiteral("关闭"));
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(6);
  for (QPushButton* b : {calculate_, open_, save_, saveAs_, rates_, close_}) buttons->addWidget(b);
  buttons->addStretch(1);

  asOf_ = MakeDateField(this, "DateAsOf");
  asOf_->setDate(QDate::currentDate());
  auto* asOfRow = new QHBoxLayout;
  asOfRow->addWidget(MakeCaption(this, "LblAsOf", QStringLiteral("截至：")));
  asOfRow->addWidget(asOf_);
  asOfRow->addStretch(1);

  const auto figure = [this](const char* captionName, const QString& caption, const char* name) {
    QLineEdit* field = MakeResult(this, name);
    figures_.emplace_back(MakeCaption(this, captionName, caption), field);
    return field;
  };
  paidPeriods_ = figure("LblPaidPeriods", QStringLiteral("已还期数："), "TxtPaidPeriods");
  paidPrincipal_ = figure("LblPaidPrincipal", QStringLiteral("已还本金："), "TxtPaidPrincipal");
  paidInterest_ = figure("LblPaidInterest", QStringLiteral("已还利息："), "TxtPaidInterest");
  balance_ = figure("LblBalance", QStringLiteral("剩余本金："), "TxtBalance");
  nextDue_ = figure("LblNextDue", QStringLiteral("下次还款日期："), "TxtNextDue");
  nextPayment_ = figure("LblNextPayment", QStringLiteral("下次还款金额："), "TxtNextPayment");
  lastDue_ = figure("LblLastDue", QStringLiteral("最后还款日期："), "TxtLastDue");
  interest_ = figure("LblInterest", QStringLiteral("利息总额："), "TxtInterest");
  total_ = figure("LblTotal", QStringLiteral("还款总额："), "TxtTotal");
  savedInterest_ = figure("LblSavedInterest", QStringLiteral("节省利息："), "TxtSavedInterest");
  auto* figures = new QGridLayout;
  figures->setHorizontalSpacing(4);
  figures->setVerticalSpacing(6);
  // 截至's figures at the left, the whole loan's at the right.
  for (std::size_t i = 0; i < figures_.size(); ++i) {
    const int column = i < 6 ? 0 : 2;
    const int line = static_cast<int>(i < 6 ? i : i - 6);
    figures->addWidget(figures_[i].first, line, column);
    figures->addWidget(figures_[i].second, line, column + 1);
  }
  figures->setColumnMinimumWidth(2, 130);
  figures->setColumnStretch(4, 1);

  table_ = jorvane::dialogs::MakeTable(this, "LVLedger");
  model_ = new LedgerModel(this);
  table_->setModel(model_);
  table_->setMinimumSize(560, 240);
  scheduleActions_ = new jorvane::schedule::ScheduleActions(table_, [this] { return Document(); });
  new jorvane::charts::ChartEntry(table_, scheduleActions_, [this] {
    return shown_ ? LedgerChart(*shown_, FromQDate(asOf_->date())) : jorvane::charts::ChartInput{};
  });

  auto* results = new QVBoxLayout;
  results->setSpacing(8);
  results->addLayout(buttons);
  results->addLayout(asOfRow);
  results->addLayout(figures);
  results->addWidget(table_, 1);

  auto* window = new QHBoxLayout(this);
  window->setContentsMargins(12, 12, 12, 12);
  window->setSpacing(12);
  window->addWidget(scroll);
  window->addLayout(results, 1);

  std::vector<QWidget*> order = {start_, dueDay_, firstDue_, firstDueGiven_, method_, mode_};
  for (PartBox* box : {fund_, commercial_}) {
    order.push_back(box);
    for (QWidget* w : box->TabOrder()) order.push_back(w);
  }
  for (QWidget* w : std::initializer_list<QWidget*>{calculate_, open_, save_, saveAs_, rates_, close_, asOf_})
    order.push_back(w);
  for (const auto& f : figures_) order.push_back(f.second);
  order.push_back(table_);
  for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);

  connect(firstDueGiven_, &QCheckBox::toggled, this, [this](bool on) {
    firstDue_->setEnabled(on);
    MarkModified();
  });
  for (QDateEdit* d : {start_, firstDue_})
    connect(d, &QDateEdit::userDateChanged, this, [this] { MarkModified(); });
  connect(start_, &QDateEdit::dateChanged, this, [this] { fund_->ShowTableRate(FromQDate(start_->date())); });
  connect(dueDay_, &QLineEdit::textEdited, this, [this] { MarkModified(); });
  // Another 截至 shows where the ledger on view stands then, at once.
  connect(asOf_, &QDateEdit::dateChanged, this, [this] {
    Guarded([this] {
      if (!shown_) return;
      const ledger::Date asOf = FromQDate(asOf_->date());
      model_->SetAsOf(asOf);
      ShowFigures(*shown_, asOf);
    });
  });
  for (QComboBox* c : {method_, mode_}) connect(c, &QComboBox::activated, this, [this] { MarkModified(); });
  connect(calculate_, &QPushButton::clicked, this, &TFrmLedger::BtnCalcClick);
  connect(open_, &QPushButton::clicked, this, &TFrmLedger::BtnOpenClick);
  connect(save_, &QPushButton::clicked, this, &TFrmLedger::BtnSaveClick);
  connect(saveAs_, &QPushButton::clicked, this, &TFrmLedger::BtnSaveAsClick);
  connect(rates_, &QPushButton::clicked, this, &TFrmLedger::BtnRatesClick);
  connect(close_, &QPushButton::clicked, this, [this] { Guarded([this] { close(); }); });
  // Enter in a field calculates, as on the panel.
  for (QLineEdit* e : findChildren<QLineEdit*>())
    connect(e, &QLineEdit::returnPressed, this, &TFrmLedger::BtnCalcClick);
  const auto shortcut = [this](QKeySequence keys, void (TFrmLedger::*slot)()) {
    auto* s = new QShortcut(keys, this);
    s->setContext(Qt::WindowShortcut);
    connect(s, &QShortcut::activated, this, slot);
  };
  shortcut(QKeySequence(Qt::CTRL | Qt::Key_O), &TFrmLedger::BtnOpenClick);
  shortcut(QKeySequence(Qt::CTRL | Qt::Key_S), &TFrmLedger::BtnSaveClick);
  shortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), &TFrmLedger::BtnSaveAsClick);
  // Esc closes, as it closes the other windows (asking of changes not saved).
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  escape->setContext(Qt::WindowShortcut);
  connect(escape, &QShortcut::activated, this, [this] { Guarded([this] { close(); }); });
  fund_->ShowTableRate(FromQDate(start_->date()));
  resize(1240, 760);
}

void TFrmLedger::MakeAccessible() {
  std::vector<std::pair<QWidget*, QString>> names = {
      {start_, QStringLiteral("放款日期")},
      {dueDay_, QStringLiteral("还款日（日）")},
      {firstDueGiven_, QStringLiteral("指定首次还款日期")},
      {firstDue_, QStringLiteral("首次还款日期")},
      {method_, QStringLiteral("还款方式")},
      {mode_, QStringLiteral("计息方式")},
      {asOf_, QStringLiteral("截至")},
      {table_, QStringLiteral("还款明细")},
      {paidPeriods_, QStringLiteral("已还期数")},
      {paidPrincipal_, QStringLiteral("已还本金（元）")},
      {paidInterest_, QStringLiteral("已还利息（元）")},
      {balance_, QStringLiteral("剩余本金（元）")},
      {nextDue_, QStringLiteral("下次还款日期")},
      {nextPayment_, QStringLiteral("下次还款金额（元）")},
      {lastDue_, QStringLiteral("最后还款日期")},
      {interest_, QStringLiteral("利息总额（元）")},
      {total_, QStringLiteral("还款总额（元）")},
      {savedInterest_, QStringLiteral("节省利息（元）")},
  };
  jorvane::dialogs::MakeAccessible({
      .names = names,
      .captioned = {},
      .errors = {{dueDayError_, dueDay_}},
      .announced = {startError_, firstDueError_},
  });
}

void TFrmLedger::ShowTitle() {
  setWindowTitle(path_.isEmpty() ? kTitle : kTitle + QStringLiteral(" – ") + QFileInfo(path_).fileName());
}

void TFrmLedger::MarkModified() { modified_ = true; }

void TFrmLedger::SetLoan(const ledger::Loan& loan) {
  start_->setDate(ToQDate(loan.start));
  dueDay_->setText(loan.dueDay ? QString::number(*loan.dueDay) : QString());
  firstDueGiven_->setChecked(loan.firstDue.has_value());
  firstDue_->setDate(loan.firstDue ? ToQDate(*loan.firstDue) : ToQDate(loan.start).addMonths(1));
  method_->setCurrentIndex(loan.method == ledger::Method::EqualInstallment ? 0 : 1);
  mode_->setCurrentIndex(loan.mode == ledger::RateMode::Split ? 0 : 1);
  for (QLabel* m : {startError_, dueDayError_, firstDueError_}) ClearFieldMessage(m);
  fund_->setChecked(false);
  commercial_->setChecked(false);
  // One part of each kind (OpenFile refuses others), each in its box.
  for (const ledger::Part& part : loan.parts)
    (part.kind == ledger::PartKind::Fund ? fund_ : commercial_)->SetPart(part);
  lpr_ = loan.lpr;
  fileAsOf_ = loan.asOf;
  asOf_->setDate(QDate::currentDate());
  fund_->ShowTableRate(loan.start);
  modified_ = false;
  Guarded([this] { Calculate(); });
  modified_ = false;
  // The next row due in view, and the table's current row.
  if (const int next = model_->NextDueRow(); next >= 0) {
    table_->setCurrentIndex(model_->index(next, 0));
    table_->scrollTo(model_->index(next, 0), QAbstractItemView::PositionAtCenter);
  }
}

bool TFrmLedger::ReadTerms(FieldReader& read, ledger::Loan& loan) {
  const int before = read.Failures();
  loan.start = FromQDate(start_->date());
  ClearFieldMessage(startError_);
  ClearFieldMessage(firstDueError_);
  if (FieldReader::IsEmpty(dueDay_)) {
    ClearFieldMessage(dueDayError_);
    dueDay_->clear();
    loan.dueDay.reset();
  } else if (const auto day = read.Count(dueDay_, dueDayError_, 1, 31)) {
    loan.dueDay = *day;
  }
  if (firstDueGiven_->isChecked()) loan.firstDue = FromQDate(firstDue_->date());
  loan.method =
      method_->currentIndex() == 0 ? ledger::Method::EqualInstallment : ledger::Method::EqualPrincipal;
  loan.mode = mode_->currentIndex() == 0 ? ledger::RateMode::Split : ledger::RateMode::NextPeriod;
  loan.lpr = lpr_;
  loan.asOf = fileAsOf_;
  return read.Failures() == before;
}

std::optional<ledger::Loan> TFrmLedger::ReadLoan() {
  FieldReader read;
  ledger::Loan loan;
  ReadTerms(read, loan);
  readParts_.clear();
  for (PartBox* box : {fund_, commercial_}) {
    if (!box->isChecked()) continue;
    if (std::optional<ledger::Part> part = box->ReadPart(read, loan.method))
      loan.parts.push_back(std::move(*part));
    readParts_.push_back(box);
  }
  if (readParts_.empty()) {
    // No part: the first box asks for one.
    fund_->setChecked(true);
    FieldReader again;
    fund_->ReadPart(again, loan.method);
    again.FocusFirst();
    return std::nullopt;
  }
  if (read.Failed()) {
    read.FocusFirst();
    return std::nullopt;
  }
  return loan;
}

void TFrmLedger::BtnCalcClick() {
  Guarded([this] {
    try {
      Calculate();
    } catch (...) {
      ClearFigures();
      throw;
    }
  });
}

void TFrmLedger::Calculate() {
  const std::optional<ledger::Loan> loan = ReadLoan();
  if (!loan) {
    ClearFigures();
    return;
  }
  ledger::LoanLedger ledger;
  try {
    ledger = ledger::Post(*loan);
  } catch (const ledger::Refused& refused) {
    ClearFigures();
    ShowRefusal(refused.Field(), refused.what());
    return;
  }
  shown_ = std::move(ledger);
  const ledger::Date asOf = FromQDate(asOf_->date());
  model_->Show(*shown_, asOf);
  texts_ = LedgerRows(model_->Header(), model_->Rows());
  ShowFigures(*shown_, asOf);
}

void TFrmLedger::ShowRefusal(const std::string& field, const std::string& what) {
  const QString why = QString::fromStdString(what.substr(std::min(what.size(), field.size() + 2)));
  const std::string_view f = field;
  const auto show = [&](QWidget* at, QLabel* message) {
    SetCaption(message, why);
    message->setVisible(true);
    at->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(at)) edit->selectAll();
  };
  if (f == "/start") return show(start_, startError_);
  if (f == "/due_day") return show(dueDay_, dueDayError_);
  if (f == "/first_due")
    return show(firstDueGiven_->isChecked() ? static_cast<QWidget*>(firstDue_) : start_, firstDueError_);
  constexpr std::string_view kParts = "/parts/";
  if (f.starts_with(kParts) && f.size() > kParts.size() + 1) {
    const std::size_t index = static_cast<std::size_t>(f[kParts.size()] - '0');
    const std::string_view key = f.substr(kParts.size() + 2);
    if (index < readParts_.size()) {
      if (const auto at = readParts_[index]->FieldOf(key)) return show(at->first, at->second);
    }
  }
  platform::ShowFailure(QString::fromStdString(what));
}

jorvane::schedule::ScheduleDocument TFrmLedger::Document() const {
  jorvane::schedule::ScheduleDocument document;
  document.rows.count = texts_ ? model_->rowCount() : 0;
  document.rows.texts = texts_;
  document.title = QStringLiteral("还款明细");
  // The loan as the fields show it, then what stands on 截至 and the totals.
  const auto line = [](const QWidget* caption, const QString& value) {
    return static_cast<const QLabel*>(caption)->text() + value;
  };
  document.inputs << QStringLiteral("放款日期：") + start_->text()
                  << QStringLiteral("还款方式：") + method_->currentText()
                  << QStringLiteral("计息方式：") + mode_->currentText()
                  << QStringLiteral("截至：") + asOf_->text();
  for (const auto& [caption, field] : figures_) document.totals << line(caption, field->text());
  document.fileStem = path_.isEmpty() ? kTitle : QFileInfo(path_).completeBaseName();
  return document;
}

void TFrmLedger::ShowFigures(const ledger::LoanLedger& ledger, ledger::Date asOf) {
  std::int32_t paidPeriods = 0;
  ledger::Cents paidPrincipal = 0, paidInterest = 0, balance = 0, savedInterest = 0;
  std::optional<ledger::Date> nextDue;
  ledger::Date lastDue = ledger::Date::Earliest();
  std::vector<ledger::StandingOn> standings;
  for (const ledger::PartLedger& part : ledger.parts) {
    const ledger::StandingOn on = part.On(asOf);
    // The parts share their due dates: the periods paid are the longer part's.
    paidPeriods = std::max(paidPeriods, on.paidPeriods);
    paidPrincipal += on.paidPrincipal;
    paidInterest += on.paidInterest;
    balance += on.balance;
    savedInterest += part.savedInterest;
    if (on.nextDue && (!nextDue || *on.nextDue < *nextDue)) nextDue = on.nextDue;
    lastDue = std::max(lastDue, part.lastDue);
    standings.push_back(on);
  }
  ledger::Cents nextPayment = 0;
  for (const ledger::StandingOn& on : standings) {
    if (nextDue && on.nextDue == nextDue && on.nextPayment) nextPayment += *on.nextPayment;
  }
  const auto amount = [](ledger::Cents c) { return QString::fromStdString(ledger::CentsText(c)); };
  paidPeriods_->setText(QString::number(paidPeriods));
  paidPrincipal_->setText(amount(paidPrincipal));
  paidInterest_->setText(amount(paidInterest));
  balance_->setText(amount(balance));
  nextDue_->setText(nextDue ? DateText(*nextDue) : QStringLiteral("无"));
  nextPayment_->setText(nextDue ? amount(nextPayment) : QStringLiteral("无"));
  lastDue_->setText(DateText(lastDue));
  interest_->setText(amount(ledger.Interest()));
  total_->setText(amount(ledger.Total()));
  savedInterest_->setText(amount(savedInterest));
}

void TFrmLedger::ClearFigures() {
  shown_.reset();
  texts_.reset();
  model_->Clear();
  for (const auto& f : figures_) f.second->clear();
}

std::vector<ledger::Date> TFrmLedger::DueDatesOf(const PartBox& box) {
  std::vector<ledger::Date> dates;
  const std::optional<std::int32_t> months = box.TypedMonths();
  if (!months || *months > 1200) return dates;
  try {
    bool ok = false;
    const int day = dueDay_->text().trimmed().toInt(&ok);
    std::optional<int> dueDay;
    if (ok) dueDay = day;
    std::optional<ledger::Date> firstDue;
    if (firstDueGiven_->isChecked()) firstDue = FromQDate(firstDue_->date());
    const ledger::DueDates due(FromQDate(start_->date()), *months, dueDay, firstDue);
    for (std::int32_t i = 1; i <= due.Periods(); ++i) dates.push_back(due.Due(i));
  } catch (const ledger::Refused&) {
    // Dates the loan cannot have: the user types one.
  }
  return dates;
}

std::optional<QString> TFrmLedger::CheckEvents(const PartBox& box, const std::vector<ledger::Event>& events) {
  const std::optional<ledger::Loan> read = ReadLoan();
  if (!read) return QStringLiteral("请先更正贷款的输入。");
  ledger::Loan loan = *read;
  std::size_t index = 0;
  for (; index < readParts_.size(); ++index) {
    if (readParts_[index] == &box) break;
  }
  if (index >= loan.parts.size()) return QStringLiteral("请先勾选这部分贷款。");
  loan.parts[index].events = events;
  try {
    ledger::Post(loan);
  } catch (const ledger::Refused& refused) {
    // Only the events' own faults: another one shows at its field on 计算.
    const std::string pointer = "/parts/" + std::to_string(index) + "/events/";
    if (refused.Field().starts_with(pointer)) return QString::fromStdString(refused.what());
  } catch (const std::exception&) {
    // An arithmetic fault shows on 计算.
  }
  return std::nullopt;
}

bool TFrmLedger::OpenFile(const QString& path) {
  QFile file(path);
  const auto refuse = [&](const QString& why) {
    platform::ShowFailure(QStringLiteral("无法打开文件“%1”：%2").arg(QDir::toNativeSeparators(path), why));
    return false;
  };
  if (QFileInfo(path).isDir()) return refuse(QStringLiteral("这是一个文件夹。"));
  if (!file.open(QIODevice::ReadOnly)) return refuse(file.errorString());
  // One byte more than a loan file may have tells a file that is too long.
  const QByteArray bytes = file.read(static_cast<qint64>(ledger::kLoanFileMaxBytes) + 1);
  if (file.error() != QFileDevice::NoError) return refuse(file.errorString());
  ledger::Loan loan;
  try {
    loan = ledger::ReadLoanFile(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  } catch (const ledger::Refused& refused) {
    return refuse(QString::fromStdString(refused.what()));
  }
  // The window holds one part of each kind, as the core takes them.
  if (loan.parts.empty()) return refuse(QStringLiteral("/parts: one or two parts are needed"));
  if (loan.parts.size() > 2 || (loan.parts.size() == 2 && loan.parts[0].kind == loan.parts[1].kind))
    return refuse(QStringLiteral("/parts/1/kind: a combined loan is one 公积金 part and one 商业 part"));
  path_ = QFileInfo(path).absoluteFilePath();
  ShowTitle();
  SetLoan(loan);
  return true;
}

bool TFrmLedger::SaveTo(const QString& path) {
  const std::optional<ledger::Loan> loan = ReadLoan();
  if (!loan) return false;
  const std::string bytes = ledger::WriteLoanFile(*loan);
  schedule::ExportFile file(path);
  if (!file.Open() ||
      file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()) ||
      !file.Commit()) {
    platform::ShowFailure(file.Failure());
    return false;
  }
  path_ = QFileInfo(path).absoluteFilePath();
  modified_ = false;
  ShowTitle();
  return true;
}

bool TFrmLedger::Save() { return path_.isEmpty() ? SaveAs() : SaveTo(path_); }

bool TFrmLedger::SaveAs() {
  const QString suggested =
      path_.isEmpty() ? platform::SaveFolder() + QStringLiteral("/我的贷款.jorvane") : path_;
  QString path = QFileDialog::getSaveFileName(this, QStringLiteral("另存为"), suggested, kFileFilter);
  if (path.isEmpty()) return false;
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".jorvane");
  return SaveTo(path);
}

void TFrmLedger::BtnSaveClick() {
  Guarded([this] { Save(); });
}

void TFrmLedger::BtnSaveAsClick() {
  Guarded([this] { SaveAs(); });
}

void TFrmLedger::BtnRatesClick() {
  Guarded([this] {
    TFrmRates window(lpr_, this);
    window.exec();
    if (window.Lines() == lpr_) return;
    lpr_ = window.Lines();
    MarkModified();
    Calculate();
  });
}

void TFrmLedger::BtnOpenClick() {
  Guarded([this] {
    if (!MayDiscard()) return;
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("打开"),
        path_.isEmpty() ? platform::SaveFolder() : QFileInfo(path_).absolutePath(), kFileFilter);
    if (!path.isEmpty()) OpenFile(path);
  });
}

bool TFrmLedger::MayDiscard() {
  if (!modified_) return true;
  const QString name = path_.isEmpty() ? kTitle : QFileInfo(path_).fileName();
  QMessageBox box(QMessageBox::Question, QStringLiteral("Jorvane"),
                  QStringLiteral("保存对\"%1\"的修改吗？").arg(name), QMessageBox::NoButton, this);
  box.setObjectName(QStringLiteral("MsgSaveChanges"));
  QPushButton* save = box.addButton(QStringLiteral("保存"), QMessageBox::AcceptRole);
  QPushButton* discard = box.addButton(QStringLiteral("不保存"), QMessageBox::DestructiveRole);
  QPushButton* cancel = box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
  box.setDefaultButton(save);
  box.setEscapeButton(cancel);
  box.exec();
  if (box.clickedButton() == save) return Save();
  return box.clickedButton() == discard;
}

void TFrmLedger::closeEvent(QCloseEvent* event) {
  bool may = true;
  Guarded([&] { may = MayDiscard(); });
  if (may) {
    event->accept();
  } else {
    event->ignore();
  }
}

}  // namespace jorvane::loanview

#include "moc_UFrmLedger.cpp"
