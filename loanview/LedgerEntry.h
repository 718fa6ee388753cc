#pragma once
// The ways into the loan window (loanview/UFrmLedger.h): the action
// ActLedger "我的贷款…" at the end of the panel's table menu, after
// ActCombined, which opens the window on the panel's loan as a 公积金 part at
// its fixed rate, 放款日 today, a starting point to correct; the same action
// at the end of the menus of the tables of the windows the panel opens (the
// prepayment, the plan, the combined loan), after a separator, on the loan
// their table holds with its events on their due dates (loanview/DatedLoan.h);
// a loan file opened by name (the program's argument, Ctrl+O in the main
// window). The action is off while its table holds no completed loan.
//
// Over a modal window (those three are application-modal) the loan window
// opens application-modal itself, above it: a window the modal one does not
// own takes no input while it is up, and one it owns would be deleted with
// it, changes not saved and all. Closed, the loan window gives the modal one
// back.

#include <QObject>
#include <QString>

#include <functional>

#include "dialogs/MenuEntry.h"
#include "dialogs/PanelLoan.h"
#include "dialogs/TableLoan.h"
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
  // Adds ActLedger to `menu` of a window's table, on what `holds` says the
  // table holds; owned by `view`.
  LedgerEntry(schedule::ScheduleView* view, QMenu* menu, std::function<dialogs::TableLoan()> holds);

  // For the panel's windows: adds the entry, after a separator, to their
  // tables' menus.
  static dialogs::TableMenuHook TableHook();

  QAction* ActLedger;

 private:
  void Update();
  void Open();

  schedule::ScheduleView* view_;
  std::function<dialogs::TableLoan()> holds_;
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
