#include "loanview/LedgerEntry.h"

#include <QAction>
#include <QDate>
#include <QFileDialog>
#include <QMenu>

#include <utility>

#include "dialogs/MenuEntry.h"
#include "loanview/DatedLoan.h"
#include "loanview/LoanFields.h"
#include "loanview/UFrmLedger.h"
#include "platform/SaveFolder.h"
#include "platform/WindowPlacement.h"

namespace jorvane::loanview {

LedgerEntry::LedgerEntry(schedule::ScheduleView* view, QMenu* menu, Source source)
    : LedgerEntry(view, menu, [source = std::move(source)] {
        const dialogs::PanelLoan loan = source();
        if (loan.schedule == nullptr || loan.document.rows.count == 0) return dialogs::TableLoan{};
        return dialogs::TableLoan{{numeric::LoanPart::Fund, loan.inputs}};
      }) {}

LedgerEntry::LedgerEntry(schedule::ScheduleView* view, QMenu* menu, std::function<dialogs::TableLoan()> holds)
    : QObject(view), view_(view), holds_(std::move(holds)) {
  ActLedger = dialogs::AddMenuEntry(view_, menu, this, "ActLedger", [this] { Open(); });
  ActLedger->setText(QStringLiteral("我的贷款…"));
  dialogs::FollowMenuRow(view_, menu, this, [this](int) { Update(); });
}

dialogs::TableMenuHook LedgerEntry::TableHook() {
  return [](schedule::ScheduleView* view, QMenu* menu, std::function<dialogs::TableLoan()> holds) {
    menu->addSeparator();
    new LedgerEntry(view, menu, std::move(holds));
  };
}

void LedgerEntry::Update() { ActLedger->setEnabled(!holds_().empty()); }

void LedgerEntry::Open() {
  const dialogs::TableLoan loan = holds_();
  if (!ActLedger->isEnabled() || loan.empty()) return;
  ShowLedgerWindow(DatedLoan(loan, FromQDate(QDate::currentDate())), view_);
}

ledger::Loan LoanOfPanel(const numeric::LoanInputs& inputs, ledger::Date start) {
  return DatedLoan({{numeric::LoanPart::Fund, inputs}}, start);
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
  // Above a modal owner, and modal as it is, so that it takes input; it
  // closes (asking of its changes) before its owner can.
  if (anchor != nullptr && anchor->window()->isModal()) window->setWindowModality(Qt::ApplicationModal);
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
