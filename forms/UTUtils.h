#pragma once
// The numeric field helpers of the calculator panel: the two readers of the
// input edits, and the rounding and amount text every result goes through.
// Class-level operations only; the class is never instantiated.

#include <QString>

class QLabel;
class QLineEdit;

namespace jorvane::forms {

class TUtils {
 public:
  TUtils() = delete;

  // The message every invalid field gets under it.
  static const QString InvalidInputMessage;  // "请重新输入正确的数据!"

  // Reads a whole number 0..2147483647 from `edit` unless `errorFlag` is
  // already above 0. Valid: `value` is set, the edit shows the integer normal
  // form ("007" shows "7"), the flag goes back to 0. Invalid: the label gets
  // the message, the edit's text is selected and focused, the flag stays 1.
  // A negative default makes an empty field invalid.
  static void ReadIntEdit(QLineEdit* edit, QLabel* errorLabel, int defaultValue, int& value, int& errorFlag);

  // As ReadIntEdit for a decimal, rounded to two places ("3.255" gives 3.26
  // and shows "3.26"). Throws EOverflow for a value whose 15-digit form lies
  // beyond the double range; the flag then stays 1 and nothing is written.
  static void ReadFloatEdit(QLineEdit* edit, QLabel* errorLabel, double defaultValue, double& value,
                            int& errorFlag);

  // Half up to `places` decimals of x's 15-digit form (1.005 gives 1.01).
  static double RoundToDecimals(int places, double x);

  // Two decimals, half away from zero from the 18-digit form, never "-0.00"
  // (78.125 gives "78.13", 1.005 gives "1.00").
  static QString FormatAmount(double x);
};

}  // namespace jorvane::forms
