#pragma once
// What the windows show, as the tests write it to compare: an amount as the
// panel writes it, a schedule row's five cells, a control's accessible name,
// a text of the core's as a QString, the panel's refusal of an input; and
// the two methods' short names for tables of cases.
//
//   Amount(75197.12)            "75197.12" (under a comma locale "75197,12")
//   CoreRow(row)                {"1", "...", ...} month, payment, interest, principal, remaining

#include <QAccessible>
#include <QObject>
#include <QString>
#include <QStringList>

#include <string_view>

#include "numeric/AmountCents.h"
#include "numeric/NumberText.h"
#include "numeric/Schedule.h"
#include "platform/RegionalSettings.h"

// Apart from NumericTexts.h's Amount, which writes a point whatever the
// locale.
namespace jorvane::testsupport::shown {

// The message of every refused input.
inline const QString kInvalid = QStringLiteral("请重新输入正确的数据!");

// The two methods, short, for tables of cases.
inline constexpr auto EI = jorvane::numeric::RepaymentMethod::EqualInstallment;
inline constexpr auto EP = jorvane::numeric::RepaymentMethod::EqualPrincipal;

inline QString Q(std::u16string_view text) { return QString::fromUtf16(text.data(), qsizetype(text.size())); }

inline QString Amount(double x) {
  return QString::fromStdU16String(jorvane::numeric::AmountText(x, jorvane::platform::DecimalSeparator()));
}
inline QString Amount(const jorvane::numeric::AmountCents& x) {
  return QString::fromStdU16String(jorvane::numeric::AmountText(x, jorvane::platform::DecimalSeparator()));
}

// A schedule row as the table shows it.
inline QStringList CoreRow(const jorvane::numeric::ScheduleRow& r) {
  return {QString::number(r.month), Amount(r.payment), Amount(r.interest), Amount(r.principal),
          Amount(r.remaining)};
}

// The name a screen reader reads for o.
inline QString Name(QObject* o) {
  QAccessibleInterface* i = QAccessible::queryAccessibleInterface(o);
  return i ? i->text(QAccessible::Name) : QString("<none>");
}

}  // namespace jorvane::testsupport::shown
