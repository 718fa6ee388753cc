#pragma once
// The ways into the loan window (loanview/UFrmLedger.h): the action
// ActLedger "我的贷款…" at the end of the panel's table menu, after
// ActCombined, which opens the window on the panel's loan as a 公积金 part at
// its fixed rate, 放款日 today, a starting point to correct; a loan file
// opened by name (the program's argument, Ctrl+O in the main window). The
// action is off while the panel's table holds no completed schedule.

#include <QObject>
#include <QString>

#include <functional>

#include "dialogs/PanelLoan.h"
#include "ledger/Date.h"
#include "ledger/Loan.h"
#include "schedule/ScheduleView.h"

class QAction;
class QMenu;

namespace jorvane::loanview {

class TFrmLedger;

class LedgerEntry : public QObject {
  Q_OBJECT

 public:
  using Source = std::function<dialogs::PanelLoan()>;

  // Adds ActLedger to `menu`, the context menu of `view`; owned by `view`.
  LedgerEntry(schedule::ScheduleView* view, QMenu* menu, Source source);

  QAction* ActLedger;

 private:
  void Update();
  void Open();

  schedule::ScheduleView* view_;
  Source source_;
};

// The panel's loan as a dated loan starting on `start`: one 公积金 part, its
// amount, term and method, at the panel's rate fixed.
ledger::Loan LoanOfPanel(const numeric::LoanInputs& inputs, ledger::Date start);

// A new loan window on `loan`, shown over `anchor`'s window.
TFrmLedger* ShowLedgerWindow(const ledger::Loan& loan, QWidget* anchor);
// A loan window on the file at `path`, shown over `anchor`'s window (none:
// centred on the screen); none, after a box saying why, when the file does
// not read.
TFrmLedger* OpenLoanFile(const QString& path, QWidget* anchor);
// Asks for a loan file and opens it so.
TFrmLedger* AskAndOpenLoanFile(QWidget* anchor);

}  // namespace jorvane::loanview
