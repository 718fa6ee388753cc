#include "forms/UTUtils.h"

#include <QLabel>
#include <QLineEdit>

#include "numeric/NumberText.h"
#include "platform/Label.h"
#include "platform/RegionalSettings.h"

namespace jorvane::forms {

namespace {

using jorvane::numeric::FieldRead;

// The steps both readers share: the flag, the outcome shown in the edit or
// under it. `read` turns the edit's text into a FieldRead (and may throw).
template <typename T, typename Read>
void ReadEdit(QLineEdit* edit, QLabel* errorLabel, T& value, int& errorFlag, Read read) {
  if (errorFlag > 0) return;
  errorFlag = 1;
  const FieldRead<T> r = read(edit->text().toStdU16String());
  if (!r.valid) {
    jorvane::platform::SetCaption(errorLabel, TUtils::InvalidInputMessage);
    edit->selectAll();
    edit->setFocus();
    return;
  }
  value = r.value;
  edit->setText(QString::fromStdU16String(r.text));
  errorFlag = 0;
}

}  // namespace

const QString TUtils::InvalidInputMessage = QStringLiteral("请重新输入正确的数据!");

void TUtils::ReadIntEdit(QLineEdit* edit, QLabel* errorLabel, int defaultValue, int& value, int& errorFlag) {
  ReadEdit(edit, errorLabel, value, errorFlag, [&](const std::u16string& text) {
    return jorvane::numeric::ReadIntField(text, defaultValue, jorvane::platform::DecimalSeparator());
  });
}

void TUtils::ReadFloatEdit(QLineEdit* edit, QLabel* errorLabel, double defaultValue, double& value,
                           int& errorFlag) {
  ReadEdit(edit, errorLabel, value, errorFlag, [&](const std::u16string& text) {
    return jorvane::numeric::ReadFloatField(text, defaultValue, jorvane::platform::DecimalSeparator());
  });
}

double TUtils::RoundToDecimals(int places, double x) {
  return jorvane::numeric::RoundToDecimals(places, x, jorvane::platform::DecimalSeparator());
}

QString TUtils::FormatAmount(double x) {
  return QString::fromStdU16String(jorvane::numeric::AmountText(x, jorvane::platform::DecimalSeparator()));
}

}  // namespace jorvane::forms
