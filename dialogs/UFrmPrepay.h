#pragma once
// The prepayment dialog (提前还款): a sum paid back at once after month k of
// the panel's schedule, then either a shorter term or a lower payment. It
// reads the amount as the panel reads its loan, asks the numeric core
// (numeric/Prepayment.h) and shows the core's results and new months; it
// holds no arithmetic of its own.
//
// Every entry from Qt runs inside the general error handler's guard, so an
// arithmetic error ends the handler and is shown, never thrown through Qt.

#include <QDialog>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

#include "dialogs/DialogLayout.h"
#include "dialogs/MenuEntry.h"
#include "numeric/LoanPlan.h"
#include "numeric/Schedule.h"
#include "platform/Label.h"
#include "schedule/ScheduleActions.h"
#include "schedule/ScheduleDocument.h"
#include "schedule/ScheduleModel.h"
#include "schedule/ScheduleView.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace jorvane::dialogs {

class TFrmPrepay : public QDialog {
  Q_OBJECT

 public:
  // For paying back after `month` of `schedule`, which has run to
  // completion; `month` is one of its months but the last. `panel` is what
  // the panel's table shows (its inputs head the new schedule's pages, its
  // file name the new one's). Modal over `owner`, the main window.
  TFrmPrepay(std::shared_ptr<const jorvane::numeric::Schedule> schedule, std::int32_t month,
             const jorvane::schedule::ScheduleDocument& panel, QWidget* owner = nullptr);
  ~TFrmPrepay() override;

  // The new months' context menu and its actions (copy, CSV, PDF, print).
  jorvane::schedule::ScheduleActions* ScheduleMenu() const { return scheduleActions_; }
  // Hands the table's menu to `hook` (none: nothing), telling it of `panel`
  // (the loan of the schedule, as read) with the prepayment on view.
  void AddTableEntries(const TableMenuHook& hook, jorvane::numeric::LoanInputs panel);

 public slots:
  // Reads the amount; when it is valid and not 0, computes and shows the
  // results and the new months. An invalid amount or an arithmetic error
  // empties them, so that no figures stand beside an amount they are not
  // of; a cancelled calculation leaves everything as it was (the amount's
  // text too).
  void BtnCalcClick();
  void BtnCloseClick();

 private:
  void BuildLayout();
  void MakeAccessible();
  // BtnCalcClick's work, outside the guard.
  void Calculate();
  // The result area for a pay-off (LblPayoff instead of the payment fields)
  // or for new months.
  void ShowPayoff(bool paysOff);
  // No results and no new months: the dialog as it opened.
  void ClearResults();

  // The controls; each object name is the one the window's users know it by.
  jorvane::platform::Label* monthLine_;      // LblMonth
  jorvane::platform::Label* amountCaption_;  // StaticText1
  QLineEdit* amount_;                        // TxtAmount
  jorvane::platform::Label* amountUnit_;     // StaticText2
  jorvane::platform::Label* amountError_;    // LblMsgAmount
  jorvane::platform::Label* choiceCaption_;  // StaticText3
  PrepayChoices choices_;
  QPushButton* calculate_;                    // BtnCalc
  QPushButton* close_;                        // BtnClose
  jorvane::platform::Label* paymentCaption_;  // LblNewPayment
  QLineEdit* payment_;                        // TxtNewPayment
  jorvane::platform::Label* declineCaption_;  // LblNewDecline
  QLineEdit* decline_;                        // TxtNewDecline
  jorvane::platform::Label* payoffLine_;      // LblPayoff, where the payment fields stand
  NewMonthsResults results_;                  // StaticText4-8 caption them
  jorvane::schedule::ScheduleView* table_;    // LVPrepay

  std::shared_ptr<const jorvane::numeric::Schedule> schedule_;
  std::int32_t month_;
  jorvane::schedule::ScheduleDocument panel_;
  jorvane::schedule::ScheduleModel* model_;
  jorvane::schedule::ScheduleActions* scheduleActions_;
  // What the table's pages say of the new months, noted when they are shown.
  QStringList shownInputs_, shownTotals_;
  QString shownFileStem_;
  // The new months on view and the prepayment that made them, for the charts.
  std::shared_ptr<const jorvane::numeric::Schedule> shownMonths_;
  QString shownEvent_;
  std::optional<jorvane::numeric::PlanEvent> shownPrepayment_;
};

}  // namespace jorvane::dialogs
