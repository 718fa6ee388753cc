#include "loanview/LedgerEntry.h"

#include <QAction>
#include <QDate>
#include <QFileDialog>
#include <QMenu>

#include <cmath>
#include <utility>

#include "dialogs/MenuEntry.h"
#include "loanview/LoanFields.h"
#include "loanview/UFrmLedger.h"
#include "platform/SaveFolder.h"
#include "platform/WindowPlacement.h"

namespace jorvane::loanview {

LedgerEntry::LedgerEntry(schedule::ScheduleView* view, QMenu* menu, Source source)
    : QObject(view), view_(view), source_(std::move(source)) {
  ActLedger = dialogs::AddMenuEntry(view_, menu, this, "ActLedger", [this] { Open(); });
  ActLedger->setText(QStringLiteral("我的贷款…"));
  dialogs::FollowMenuRow(view_, menu, this, [this](int) { Update(); });
}

void LedgerEntry::Update() {
  const dialogs::PanelLoan loan = source_();
  ActLedger->setEnabled(loan.schedule != nullptr && loan.document.rows.count > 0);
}

void LedgerEntry::Open() {
  const dialogs::PanelLoan loan = source_();
  if (!ActLedger->isEnabled() || !loan.schedule) return;
  ShowLedgerWindow(LoanOfPanel(loan.inputs, FromQDate(QDate::currentDate())), view_);
}

ledger::Loan LoanOfPanel(const numeric::LoanInputs& inputs, ledger::Date start) {
  ledger::Loan loan;
  loan.start = start;
  loan.method = inputs.method == numeric::RepaymentMethod::EqualPrincipal ? ledger::Method::EqualPrincipal
                                                                          : ledger::Method::EqualInstallment;
  ledger::Part part;
  part.kind = ledger::PartKind::Fund;
  // The panel's amounts and rates have two decimals: whole cents and
  // hundredths of a percent, exactly.
  part.loan = static_cast<ledger::Cents>(std::llround(inputs.loan * 1e6));
  part.months = inputs.months;
  part.rate.kind = ledger::RateKind::Fixed;
  part.rate.annual = ledger::Rate{static_cast<std::int64_t>(std::llround(inputs.rate * 1e4))};
  loan.parts.push_back(part);
  return loan;
}

namespace {

TFrmLedger* Shown(TFrmLedger* window, QWidget* anchor) {
  if (anchor != nullptr) platform::PlaceOver(window, anchor);
  window->show();
  window->raise();
  window->activateWindow();
  return window;
}

}  // namespace

TFrmLedger* ShowLedgerWindow(const ledger::Loan& loan, QWidget* anchor) {
  auto* window = new TFrmLedger(anchor != nullptr ? anchor->window() : nullptr);
  window->SetLoan(loan);
  return Shown(window, anchor);
}

TFrmLedger* OpenLoanFile(const QString& path, QWidget* anchor) {
  auto* window = new TFrmLedger(anchor != nullptr ? anchor->window() : nullptr);
  if (!window->OpenFile(path)) {
    delete window;
    return nullptr;
  }
  return Shown(window, anchor);
}

TFrmLedger* AskAndOpenLoanFile(QWidget* anchor) {
  const QString path = QFileDialog::getOpenFileName(anchor, QStringLiteral("打开"), platform::SaveFolder(),
                                                    QStringLiteral("贷款文件 (*.jorvane);;所有文件 (*)"));
  return path.isEmpty() ? nullptr : OpenLoanFile(path, anchor);
}

}  // namespace jorvane::loanview

#include "moc_LedgerEntry.cpp"
