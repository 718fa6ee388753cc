#include "tests/support/PanelInput.h"

#include <QLineEdit>
#include <QRadioButton>

#include "calc/UFrmGjj.h"

namespace jorvane::testsupport {

void Enter(calc::TFrmGjj& panel, const QString& loan, const QString& months, const QString& rate,
           bool principal) {
  panel.TxtLoan->setText(loan);
  panel.TxtMonths->setText(months);
  panel.TxtRate->setText(rate);
  (principal ? panel.RBtnBenJin : panel.RBtnBenXi)->setChecked(true);
}

void Calculate(calc::TFrmGjj& panel, const QString& loan, const QString& months, const QString& rate,
               bool principal) {
  Enter(panel, loan, months, rate, principal);
  panel.BtnCalcClick();
}

}  // namespace jorvane::testsupport
