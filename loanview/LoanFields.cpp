#include "loanview/LoanFields.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <string>

#include "dialogs/DialogLayout.h"
#include "forms/FormLook.h"
#include "forms/UTUtils.h"
#include "ledger/CellTexts.h"
#include "platform/Label.h"

namespace jorvane::loanview {

namespace {

std::string Trimmed(const QLineEdit* edit) { return edit->text().trimmed().toStdString(); }

}  // namespace

bool FieldReader::IsEmpty(const QLineEdit* edit) { return edit->text().trimmed().isEmpty(); }

void FieldReader::Fail(QWidget* focus, QLabel* message, const QString& text) {
  platform::SetCaption(message, text);
  message->setVisible(true);
  ++failures_;
  if (first_ == nullptr) first_ = focus;
}

template <typename T>
std::optional<T> FieldReader::Done(QLineEdit* edit, QLabel* message, std::optional<T> value,
                                   const QString& shown) {
  if (!value) {
    Fail(edit, message, forms::TUtils::InvalidInputMessage);
    return std::nullopt;
  }
  platform::SetCaption(message, QString());
  message->setVisible(false);
  if (edit->text() != shown) edit->setText(shown);
  return value;
}

std::optional<ledger::Cents> FieldReader::WanYuan(QLineEdit* edit, QLabel* message) {
  std::optional<ledger::Cents> value = ledger::ReadWanYuan(Trimmed(edit));
  if (value && *value <= 0) value.reset();
  return Done(edit, message, value, value ? WanYuanText(*value) : QString());
}

std::optional<ledger::Cents> FieldReader::Yuan(QLineEdit* edit, QLabel* message, bool optional) {
  if (optional && IsEmpty(edit)) {
    Done<ledger::Cents>(edit, message, 0, QString());
    return std::nullopt;
  }
  std::optional<ledger::Cents> value = ledger::ReadYuan(Trimmed(edit));
  if (value && *value <= 0) value.reset();
  return Done(edit, message, value, value ? YuanText(*value) : QString());
}

std::optional<ledger::Rate> FieldReader::Rate(QLineEdit* edit, QLabel* message, bool optional) {
  if (optional && IsEmpty(edit)) {
    Done<ledger::Rate>(edit, message, ledger::Rate{}, QString());
    return std::nullopt;
  }
  const std::optional<ledger::Rate> value = ledger::ReadRate(Trimmed(edit));
  return Done(edit, message, value, value ? RateFieldText(*value) : QString());
}

std::optional<std::int32_t> FieldReader::Count(QLineEdit* edit, QLabel* message, std::int32_t least,
                                               std::int32_t most) {
  bool ok = false;
  const qlonglong n = edit->text().trimmed().toLongLong(&ok);
  std::optional<std::int32_t> value;
  // Digits only, as the panel takes them: no sign, no separators.
  const QString text = edit->text().trimmed();
  const bool digits =
      !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
  if (ok && digits && n >= least && n <= most) value = static_cast<std::int32_t>(n);
  return Done(edit, message, value, value ? QString::number(*value) : QString());
}

std::optional<std::int32_t> FieldReader::BasisPoints(QLineEdit* edit, QLabel* message) {
  const QString text = edit->text().trimmed();
  bool ok = false;
  const qlonglong n = text.toLongLong(&ok);
  std::optional<std::int32_t> value;
  const QString body = text.startsWith(u'-') ? text.mid(1) : text;
  const bool digits =
      !body.isEmpty() && std::all_of(body.begin(), body.end(), [](QChar c) { return c.isDigit(); });
  // A spread of more than 100 percentage points is no spread.
  if (ok && digits && n >= -10000 && n <= 10000) value = static_cast<std::int32_t>(n);
  return Done(edit, message, value, value ? QString::number(*value) : QString());
}

void FieldReader::FocusFirst() const {
  if (first_ == nullptr) return;
  first_->setFocus(Qt::OtherFocusReason);
  if (auto* edit = qobject_cast<QLineEdit*>(first_)) edit->selectAll();
}

QString WanYuanText(ledger::Cents cents) {
  QString text = QString::number(cents / 1'000'000);
  QString decimals = QStringLiteral("%1").arg(cents % 1'000'000, 6, 10, QLatin1Char('0'));
  while (decimals.endsWith(u'0')) decimals.chop(1);
  if (!decimals.isEmpty()) text += u'.' + decimals;
  return text;
}

QString YuanText(ledger::Cents cents) { return QString::fromStdString(ledger::CentsText(cents)); }

QString RateFieldText(ledger::Rate rate) { return QString::fromStdString(ledger::RateText(rate)); }

ledger::Date FromQDate(const QDate& date) {
  return ledger::Date::Make(date.year(), date.month(), date.day()).value_or(ledger::Date::Earliest());
}

QDate ToQDate(ledger::Date date) { return QDate(date.Year(), date.Month(), date.Day()); }

platform::Label* MakeFieldMessage(QWidget* parent, const char* name) {
  platform::Label* label = dialogs::MakeText(parent, name, {}, forms::FontRole::Note, forms::kRed);
  label->setVisible(false);
  return label;
}

void ClearFieldMessage(QLabel* message) {
  platform::SetCaption(message, QString());
  message->setVisible(false);
}

QDateEdit* MakeDateField(QWidget* parent, const char* name) {
  auto* edit = new QDateEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setFont(forms::LayoutFont(forms::FontRole::Input));
  edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  edit->setCalendarPopup(true);
  edit->setDateRange(QDate(1900, 1, 1), QDate(9999, 12, 31));
  // Room for the date and the calendar's button.
  edit->setFixedWidth(136);
  return edit;
}

}  // namespace jorvane::loanview
