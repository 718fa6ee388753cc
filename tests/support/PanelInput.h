#pragma once
// Filling in the calculator panel as a user does before pressing 计算.

#include <QString>

namespace jorvane::calc {
class TFrmGjj;
}  // namespace jorvane::calc

namespace jorvane::testsupport {

// Types the loan (万元), the term (months) and the rate (%) into the panel's
// fields and checks the repayment method: equal principal or equal
// installments.
void Enter(calc::TFrmGjj& panel, const QString& loan, const QString& months, const QString& rate,
           bool principal = false);

// Enter(), then 计算's click handler.
void Calculate(calc::TFrmGjj& panel, const QString& loan, const QString& months, const QString& rate,
               bool principal = false);

}  // namespace jorvane::testsupport
