#pragma once
// The plan window (调整还款计划): a loan as it lives, with events after
// chosen months (a prepayment, a new rate, or both). It reads the event form
// as the panel reads its fields, keeps the events in month order, asks the
// numeric core for the plan (numeric/LoanPlan.h) and shows the core's
// results, segments and months; it holds no arithmetic of its own.
//
// Every entry from Qt runs inside the general error handler's guard, so an
// arithmetic error ends the handler and is shown, never thrown through Qt.
//
//   TFrmPlan window({{EqualInstallment, 240, 50, 3.25, {}}, "调整还款计划", "调整后的还款计划",
//                    panel.inputs, "还款计划_50万_240期_调整后"}, 36, mainWindow);
//   window.exec();               // the user adds events, calculates, closes
//   remembered = window.Events();

#include <QDialog>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

#include "dialogs/DialogLayout.h"
#include "dialogs/MenuEntry.h"
#include "numeric/LoanPlan.h"
#include "platform/Label.h"
#include "schedule/ScheduleActions.h"
#include "schedule/ScheduleModel.h"
#include "schedule/ScheduleView.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace jorvane::dialogs {

class TextTableModel;

class TFrmPlan : public QDialog {
  Q_OBJECT

 public:
  // What the window plans, and how its pages and files are named.
  struct Subject {
    jorvane::numeric::LoanInputs loan;  // with the events to start from
    QString title;                      // the window's: "调整还款计划"
    QString tableName;                  // the plan's table, heading its pages: "调整后的还款计划"
    QStringList inputs;                 // the loan's lines on the pages: "贷款金额：50 万元", ...
    QString fileStem;                   // the name offered for its files
    // The loan without events, run, when the owner has it (the panel's
    // schedule): the charts replay it instead of running it again.
    std::shared_ptr<const jorvane::numeric::Schedule> withoutEvents = nullptr;
  };

  // `month` goes into the event form (0: none). Modal over `owner`.
  TFrmPlan(Subject subject, std::int32_t month, QWidget* owner = nullptr);
  ~TFrmPlan() override;

  // The events as the list holds them, in month order.
  const std::vector<jorvane::numeric::PlanEvent>& Events() const { return events_; }

  // The plan's context menu and its actions (copy, CSV, PDF, print).
  jorvane::schedule::ScheduleActions* ScheduleMenu() const { return scheduleActions_; }
  // Hands the table's menu to `hook` (none: nothing), telling it of the plan
  // on view as a 公积金 loan (ForPart names another part).
  void AddTableEntries(const TableMenuHook& hook);

 public slots:
  // Reads the event form; a valid event joins the list and the form empties.
  // A field that does not read, a month outside the term or already in the
  // list, or an event with neither an amount nor a rate is refused with its
  // message, the list unchanged.
  void BtnAddEventClick();
  // Removes the selected event.
  void BtnRemoveEventClick();
  // Puts the event of list row `row` back into the form, out of the list.
  void EditEvent(int row);
  // Computes the plan of the events and shows its results, segments and
  // months, and empties the form's messages. An event the core refuses is
  // named in a box, and a cancelled calculation leaves everything as it was.
  void BtnCalcClick();
  void BtnCloseClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildLayout();
  void MakeAccessible();
  void ShowEvents(int current);
  void RefuseMonth(const QString& message);
  // Notes what the plan's pages say, from the fields as shown.
  void NotePages(const jorvane::numeric::PlanResults& results);

  // The controls; each object name is the one the window's users know it by.
  // The loan, shown (StaticText1-7 caption it).
  jorvane::platform::Label *loanCaption_, *loanUnit_, *monthsCaption_, *monthsUnit_, *rateCaption_,
      *rateUnit_, *methodCaption_;
  QLineEdit *loan_, *months_, *rate_, *method_;  // TxtLoan, TxtMonths, TxtRate, TxtMethod
  // The event form (StaticText8-13), each field's message under it.
  jorvane::platform::Label *eventMonthCaption_, *eventAmountCaption_, *eventAmountUnit_, *eventRateCaption_,
      *eventRateUnit_, *choiceCaption_;
  QLineEdit *eventMonth_, *eventAmount_, *eventRate_;  // TxtEventMonth, TxtEventAmount, TxtEventRate
  jorvane::platform::Label *monthError_, *amountError_, *rateError_;  // LblMsgMonth, LblMsgAmount, LblMsgRate
  PrepayChoices choices_;
  QPushButton *add_, *remove_, *calculate_, *close_;  // BtnAddEvent, BtnRemoveEvent, BtnCalc, BtnClose
  // The results (StaticText14-18 caption them) and a pay-off's line.
  NewMonthsResults results_;
  jorvane::platform::Label* payoffLine_;                             // LblPayoff
  jorvane::schedule::ScheduleView *eventList_, *segments_, *table_;  // LVEvents, LVSegments, LVPlan
  jorvane::platform::Label* shadeNote_;                              // LblShadeNote

  Subject subject_;
  std::vector<jorvane::numeric::PlanEvent> events_;  // in month order
  TextTableModel* eventsModel_;
  TextTableModel* segmentsModel_;
  jorvane::schedule::ScheduleModel* planModel_;
  jorvane::schedule::ScheduleActions* scheduleActions_;
  // What the table's pages say of the plan on view, noted when it is shown.
  QStringList shownInputs_, shownTotals_;
  // The plan on view, for the charts.
  std::shared_ptr<const jorvane::numeric::LoanPlan> shownPlan_;
};

}  // namespace jorvane::dialogs
