#pragma once
// The calculator panel: the three inputs, the repayment method, the result
// fields, the schedule table and the two image buttons, with the handlers that
// tie them together. The main window hosts one instance, FrmGjj1.
//
// Every entry from Qt into a handler runs inside the general error handler's
// guard, so an arithmetic error ends the handler and is shown, never thrown
// through Qt.

#include <QStringList>
#include <QWidget>

#include <memory>

#include "dialogs/CombinedEntry.h"
#include "dialogs/PlanEntry.h"
#include "dialogs/PrepayEntry.h"
#include "numeric/LoanPlan.h"
#include "numeric/Schedule.h"
#include "platform/ComboBox.h"
#include "platform/ImageControl.h"
#include "platform/ImageList.h"
#include "platform/Label.h"
#include "schedule/ScheduleActions.h"
#include "schedule/ScheduleDocument.h"
#include "schedule/ScheduleModel.h"
#include "schedule/ScheduleView.h"

class QLineEdit;
class QRadioButton;

namespace jorvane::calc {

class TFrmGjj : public QWidget {
  Q_OBJECT

 public:
  explicit TFrmGjj(QWidget* owner = nullptr);
  ~TFrmGjj() override;

  // The controls, named as in the layout (objectName() is the same).
  jorvane::platform::ImageControl* BtnCalc;
  jorvane::platform::ImageControl* BtnReset;
  jorvane::platform::Label *Label1, *Label2, *Label3, *Label4;
  jorvane::platform::Label *StaticText2, *StaticText3, *StaticText4, *StaticText5, *StaticText6, *StaticText7,
      *StaticText9, *StaticText12, *StaticText13;
  jorvane::platform::Label *LblPayment, *lblDecline, *LblMsg_1, *LblMsg_2, *LblMsg_3;
  QLineEdit *TxtLoan, *TxtMonths, *TxtRate, *TxtInterest, *TxtPayment, *TxtTotal, *TxtDecline;
  jorvane::platform::ComboBox* CmbMonths;
  QRadioButton *RBtnBenXi, *RBtnBenJin;
  jorvane::schedule::ScheduleView* LVMakvora;
  // The four 75 x 29 button looks: calculate normal, pressed; reset normal, pressed.
  jorvane::platform::ImageList ImageList2;

  // Fill the table and the result edits from the schedule of the three
  // values; throw the arithmetic's errors (a month that overflows leaves the
  // rows before it and throws). A calculation the user cancels throws
  // CalculationCancelled and changes nothing.
  void CalcEqualInstallment(int n, double loan, double rate);
  void CalcEqualPrincipal(int n, double loan, double rate);

  // Enter (main keyboard or keypad) calculates, whatever the modifiers; the
  // key is left unhandled so the edit sees it too.
  void TxtLoanKeyDown(int& key, Qt::KeyboardModifiers shift);
  void TxtMonthsKeyDown(int& key, Qt::KeyboardModifiers shift);
  void TxtRateKeyDown(int& key, Qt::KeyboardModifiers shift);

  // The schedule on view written to `path` as CSV, or as PDF pages, once
  // the file is chosen (the table's context menu asks for it). False after
  // telling the user why: no schedule, too long for pages, no room, no
  // permission, a full disk, cancelled; the file is then as it was.
  bool ExportCsv(const QString& path);
  bool ExportPdf(const QString& path);
  // The table's context menu and its actions (ActCopy, ActSelectAll,
  // ActExportCsv, ActExportPdf, ActPrint).
  jorvane::schedule::ScheduleActions* ScheduleMenu() const { return scheduleActions_; }

  // A calculation whose progress dialog was cancelled.
  class CalculationCancelled : public std::exception {
   public:
    const char* what() const noexcept override { return "calculation cancelled"; }
  };

 public slots:
  void BtnCalcClick();
  void BtnResetClick();
  // Runs for selections the user makes, never for the program's own.
  void CmbMonthsChange();
  void Label4Click();
  void BtnCalcMouseDown();
  void BtnCalcMouseUp();
  void BtnResetMouseDown();
  void BtnResetMouseUp();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FocusLoanOnShow();
  void InitScheduleColumns();
  void BuildLayout();
  void ShowButtonImage(jorvane::platform::ImageControl* button, int index);
  void RunSchedule(jorvane::numeric::Schedule& schedule);
  void ShowSchedule(const std::shared_ptr<jorvane::numeric::Schedule>& schedule);
  // Empties the result edits, and the table with `table`.
  void EmptyResults(bool table);
  // Keeps the totals just written, with their captions, for the pages.
  void NoteTotals(bool decline);
  // What the table shows, for its exports and the dialogs of its menu.
  jorvane::schedule::ScheduleDocument ShownDocument() const;

  jorvane::schedule::ScheduleModel* model_;
  // Whether the table shows rows of the calculation under way.
  bool rowsOfThisCalculation_ = false;
  jorvane::schedule::ScheduleActions* scheduleActions_;
  // The schedule on view when it ran to completion, for a prepayment.
  std::shared_ptr<const jorvane::numeric::Schedule> shownSchedule_;
  jorvane::dialogs::PrepayEntry* prepayEntry_;
  jorvane::dialogs::PlanEntry* planEntry_;
  jorvane::dialogs::CombinedEntry* combinedEntry_;
  // The loan of the schedule on view as read, for a plan or a combined loan
  // (with shownSchedule_, which says whether it ran to completion).
  jorvane::numeric::LoanInputs shownLoan_;
  // The inputs and totals of the schedule on view, as the panel showed
  // them, for the head of its pages; and the name offered for its files.
  QStringList shownInputs_, shownTotals_;
  QString shownFileStem_;
};

}  // namespace jorvane::calc
