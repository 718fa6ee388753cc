#include "loanview/EventDialog.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

#include <utility>

#include "dialogs/DialogAccessible.h"
#include "dialogs/DialogLayout.h"
#include "forms/FormLook.h"
#include "forms/UTUtils.h"
#include "loanview/LoanFields.h"
#include "platform/ErrorHandler.h"

namespace jorvane::loanview {

using jorvane::dialogs::MakeCaption;
using jorvane::dialogs::MakeEdit;
using jorvane::dialogs::MakeText;
using jorvane::ledger::Event;

QString EventText(const Event& event) {
  const QString date = QString::fromStdString(event.date.Text());
  switch (event.kind) {
    case Event::Kind::Prepay:
      return QStringLiteral("%1 提前还款 %2 万元 %3")
          .arg(date, WanYuanText(event.amount),
               event.choice == ledger::PrepayChoice::Shorten ? QStringLiteral("缩短")
                                                             : QStringLiteral("减少"));
    case Event::Kind::Spread: return QStringLiteral("%1 加点调整 %2 基点").arg(date).arg(event.spreadBp);
    case Event::Kind::Rate: return QStringLiteral("%1 利率调整 %2 %").arg(date, RateFieldText(event.rate));
  }
  return date;
}

EventDialog::EventDialog(ledger::RateKind rateKind, std::vector<ledger::Date> dueDates,
                         std::optional<Event> event, QWidget* parent)
    : QDialog(parent), rateKind_(rateKind) {
  jorvane::dialogs::InstallAccessible();
  jorvane::dialogs::SetUpWindow(this, "FrmLedgerEvent",
                                event ? QStringLiteral("修改事件") : QStringLiteral("添加事件"));

  auto* kindCaption = MakeCaption(this, "LblEventKind", QStringLiteral("事件："));
  kind_ = jorvane::dialogs::MakeCombo(this, "CmbEventKind", forms::kBlue);
  kind_->addItem(QStringLiteral("提前还款"));
  kind_->addItem(rateKind == ledger::RateKind::Lpr ? QStringLiteral("加点调整") : QStringLiteral("利率调整"));
  auto* dateCaption = MakeCaption(this, "LblEventDate", QStringLiteral("日期："));
  date_ = jorvane::dialogs::MakeCombo(this, "CmbEventDate", forms::kBlue);
  date_->setEditable(true);
  date_->setInsertPolicy(QComboBox::NoInsert);
  date_->setMaxVisibleItems(12);
  for (const ledger::Date d : dueDates) date_->addItem(QString::fromStdString(d.Text()));
  dateError_ = MakeFieldMessage(this, "LblMsgEventDate");
  amountCaption_ = MakeCaption(this, "LblEventAmount", QStringLiteral("提前还款金额："));
  amount_ = MakeEdit(this, "TxtEventAmount");
  amountUnit_ = MakeText(this, "LblEventAmountUnit", QStringLiteral("万元"));
  amountError_ = MakeFieldMessage(this, "LblMsgEventAmount");
  choiceCaption_ = MakeCaption(this, "LblEventChoice", QStringLiteral("调整方式："));
  choice_ = jorvane::dialogs::MakeCombo(this, "CmbEventChoice", forms::kBlue);
  choice_->addItems({QStringLiteral("缩短"), QStringLiteral("减少")});
  const bool lpr = rateKind == ledger::RateKind::Lpr;
  valueCaption_ =
      MakeCaption(this, "LblEventValue", lpr ? QStringLiteral("新加点：") : QStringLiteral("新利率："));
  value_ = MakeEdit(this, "TxtEventValue");
  valueUnit_ = MakeText(this, "LblEventValueUnit", lpr ? QStringLiteral("基点") : QStringLiteral("%"));
  valueError_ = MakeFieldMessage(this, "LblMsgEventValue");
  ok_ = jorvane::dialogs::MakeButton(this, "BtnEventOk", QStringLiteral("确定"));
  cancel_ = jorvane::dialogs::MakeButton(this, "BtnEventCancel", QStringLiteral("取消"));

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(4);
  int row = 0;
  const auto add = [&](QWidget* caption, QWidget* field, QWidget* unit, QWidget* error) {
    grid->addWidget(caption, row, 0);
    grid->addWidget(field, row, 1);
    if (unit != nullptr) grid->addWidget(unit, row, 2);
    ++row;
    if (error != nullptr) grid->addWidget(error, row++, 1, 1, 2);
  };
  add(kindCaption, kind_, nullptr, nullptr);
  add(dateCaption, date_, nullptr, dateError_);
  add(amountCaption_, amount_, amountUnit_, amountError_);
  add(choiceCaption_, choice_, nullptr, nullptr);
  add(valueCaption_, value_, valueUnit_, valueError_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  auto* window = new QVBoxLayout(this);
  window->setContentsMargins(16, 16, 16, 16);
  window->addLayout(grid);
  window->addSpacing(12);
  window->addLayout(buttons);
  jorvane::dialogs::ChainTabs({kind_, date_, amount_, choice_, value_, ok_, cancel_});

  jorvane::dialogs::MakeAccessible({
      .names = {{kind_, QStringLiteral("事件")},
                {date_, QStringLiteral("日期")},
                {amount_, QStringLiteral("提前还款金额（万元）")},
                {choice_, QStringLiteral("调整方式")},
                {value_, lpr ? QStringLiteral("新加点（基点）") : QStringLiteral("新利率（%）")}},
      .captioned = {},
      .errors = {{amountError_, amount_}, {valueError_, value_}, {dateError_, date_->lineEdit()}},
      .announced = {},
  });

  if (event) {
    kind_->setCurrentIndex(event->kind == Event::Kind::Prepay ? 0 : 1);
    date_->setCurrentText(QString::fromStdString(event->date.Text()));
    if (event->kind == Event::Kind::Prepay) {
      amount_->setText(WanYuanText(event->amount));
      choice_->setCurrentIndex(event->choice == ledger::PrepayChoice::Shorten ? 0 : 1);
    } else if (event->kind == Event::Kind::Spread) {
      value_->setText(QString::number(event->spreadBp));
    } else {
      value_->setText(RateFieldText(event->rate));
    }
  } else {
    date_->setCurrentIndex(0);
  }
  ShowKind();
  connect(kind_, &QComboBox::currentIndexChanged, this,
          [this] { platform::Guarded([this] { ShowKind(); }); });
  ok_->setDefault(true);
  connect(ok_, &QPushButton::clicked, this, [this] { platform::Guarded([this] { Accept(); }); });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  kind_->setFocus(Qt::OtherFocusReason);
}

Event::Kind EventDialog::ChangeKind() const {
  return rateKind_ == ledger::RateKind::Lpr ? Event::Kind::Spread : Event::Kind::Rate;
}

void EventDialog::ShowKind() {
  const bool prepay = kind_->currentIndex() == 0;
  for (QWidget* w : {static_cast<QWidget*>(amountCaption_), static_cast<QWidget*>(amount_),
                     static_cast<QWidget*>(amountUnit_), static_cast<QWidget*>(choiceCaption_),
                     static_cast<QWidget*>(choice_)})
    w->setVisible(prepay);
  for (QWidget* w : {static_cast<QWidget*>(valueCaption_), static_cast<QWidget*>(value_),
                     static_cast<QWidget*>(valueUnit_)})
    w->setVisible(!prepay);
  amountError_->setVisible(prepay && !amountError_->text().isEmpty());
  valueError_->setVisible(!prepay && !valueError_->text().isEmpty());
}

void EventDialog::Accept() {
  FieldReader read;
  Event event;
  const std::optional<ledger::Date> date = ledger::Date::Parse(date_->currentText().trimmed().toStdString());
  if (!date) {
    read.Fail(date_->lineEdit(), dateError_, forms::TUtils::InvalidInputMessage);
  } else {
    platform::SetCaption(dateError_, QString());
    dateError_->setVisible(false);
    event.date = *date;
  }
  if (kind_->currentIndex() == 0) {
    event.kind = Event::Kind::Prepay;
    if (const auto amount = read.WanYuan(amount_, amountError_)) event.amount = *amount;
    event.choice =
        choice_->currentIndex() == 0 ? ledger::PrepayChoice::Shorten : ledger::PrepayChoice::Reduce;
  } else if (ChangeKind() == Event::Kind::Spread) {
    event.kind = Event::Kind::Spread;
    if (const auto bp = read.BasisPoints(value_, valueError_)) event.spreadBp = *bp;
  } else {
    event.kind = Event::Kind::Rate;
    if (const auto rate = read.Rate(value_, valueError_)) event.rate = *rate;
  }
  if (read.Failed()) {
    read.FocusFirst();
    return;
  }
  result_ = event;
  accept();
}

}  // namespace jorvane::loanview

#include "moc_EventDialog.cpp"
