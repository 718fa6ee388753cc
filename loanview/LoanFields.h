#pragma once
// Reading the loan window's fields as the panel reads its own: a field that
// does not hold a value of its kind gets "请重新输入正确的数据!" in red under
// it, and the first such field of a reading takes the focus with its text
// selected. The values are the loan file's, read exactly (ledger/Money.h):
// 万元 with at most 6 decimals, 元 with at most 2, rates with at most 4,
// whole numbers and basis points as integers; the field shows the value's
// normal form once read ("050" shows "50").
//
//   FieldReader read;
//   auto loan = read.WanYuan(edit, message);       // nothing when invalid
//   if (read.Failed()) read.FocusFirst();

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>

#include "ledger/Date.h"
#include "ledger/Money.h"
#include "platform/Label.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QWidget;

namespace jorvane::loanview {

class FieldReader {
 public:
  // Amounts in 万元 and 元 above 0 (an empty optional field is none, and no
  // failure), rates of 0 % and up, counts from `least` up, basis points of
  // either sign.
  std::optional<ledger::Cents> WanYuan(QLineEdit* edit, QLabel* message);
  std::optional<ledger::Cents> Yuan(QLineEdit* edit, QLabel* message, bool optional = false);
  std::optional<ledger::Rate> Rate(QLineEdit* edit, QLabel* message, bool optional = false);
  std::optional<std::int32_t> Count(QLineEdit* edit, QLabel* message, std::int32_t least, std::int32_t most);
  std::optional<std::int32_t> BasisPoints(QLineEdit* edit, QLabel* message);

  // Whether an optional field read as none.
  static bool IsEmpty(const QLineEdit* edit);
  // Marks `edit` invalid with `text` under it, as a reading would; `focus`
  // takes the focus when it is the first.
  void Fail(QWidget* focus, QLabel* message, const QString& text);
  bool Failed() const { return first_ != nullptr; }
  int Failures() const { return failures_; }
  QWidget* First() const { return first_; }
  // Focuses the first invalid field and selects its text.
  void FocusFirst() const;

 private:
  template <typename T>
  std::optional<T> Done(QLineEdit* edit, QLabel* message, std::optional<T> value, const QString& shown);
  QWidget* first_ = nullptr;
  int failures_ = 0;
};

// Texts of the values as the fields and the events list show them: 万元
// without trailing zeros ("10", "12.5"), 元 with two decimals, rates with two
// to four.
QString WanYuanText(ledger::Cents cents);
QString YuanText(ledger::Cents cents);
QString RateFieldText(ledger::Rate rate);

ledger::Date FromQDate(const QDate& date);
QDate ToQDate(ledger::Date date);

// A field's red message, hidden while it is empty; clearing it hides it.
platform::Label* MakeFieldMessage(QWidget* parent, const char* name);
void ClearFieldMessage(QLabel* message);
// A date field of the panel's width, YYYY-MM-DD, with a calendar.
QDateEdit* MakeDateField(QWidget* parent, const char* name);

}  // namespace jorvane::loanview
