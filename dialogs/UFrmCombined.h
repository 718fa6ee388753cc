#pragma once
// The combined-loan window (组合贷款): the panel's loan as the 公积金 part and
// a 商业 part typed here, paid together with the panel's repayment method,
// each part with events of its own (the plan window edits them). It reads
// the commercial fields as the panel reads its own, asks the numeric core
// for the combined loan (numeric/CombinedLoan.h) and shows the core's figures
// and months; it holds no arithmetic of its own.
//
// Every entry from Qt runs inside the general error handler's guard, so an
// arithmetic error ends the handler and is shown, never thrown through Qt.
//
//   TFrmCombined window(panelLoan, TFrmCombined::FirstState(panelLoan.inputs), mainWindow);
//   window.exec();                     // the user types the 商业 part, calculates, closes
//   remembered = window.Remembered();  // shown again at the next opening

#include <QDialog>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

#include "dialogs/MenuEntry.h"
#include "dialogs/PanelLoan.h"
#include "numeric/CombinedLoan.h"
#include "numeric/LoanPlan.h"
#include "platform/ComboBox.h"
#include "platform/Label.h"
#include "schedule/ScheduleActions.h"
#include "schedule/ScheduleModel.h"
#include "schedule/ScheduleView.h"

class QLineEdit;
class QPushButton;

namespace jorvane::dialogs {

class TFrmCombined : public QDialog {
  Q_OBJECT

 public:
  // What the window keeps for the session: the 商业 part as typed, the
  // preset shown (-1 for none), and the events of both parts.
  struct State {
    QString bizLoan, bizMonths, bizRate;
    int bizTerm = -1;
    std::vector<jorvane::numeric::PlanEvent> fundEvents, bizEvents;
  };
  // The first opening's: no commercial loan or rate yet, the panel's term.
  static State FirstState(const jorvane::numeric::LoanInputs& fund);

  // For the panel's loan `fund` (run to completion). Modal over `owner`.
  TFrmCombined(PanelLoan fund, State state, QWidget* owner = nullptr);
  ~TFrmCombined() override;

  // The fields as they are now and the events of both parts.
  State Remembered() const;

  // The combined months' context menu and its actions (copy, CSV, PDF, print).
  jorvane::schedule::ScheduleActions* ScheduleMenu() const { return scheduleActions_; }
  // Hands the table's menu to `hook` (none: nothing), telling it of both
  // parts on view, and keeps it for the tables of the parts' plan windows.
  void AddTableEntries(TableMenuHook hook);

 public slots:
  // Reads the 商业 part; when it is valid, computes the combined loan with
  // both parts' events and shows its figures and months. An invalid field
  // leaves the results as they were, as does a cancelled calculation (the
  // fields' texts too); an event the core refuses is named in a box.
  void BtnCalcClick();
  void BtnCloseClick();
  // Open the plan window for a part's events (the 商业 part's once its
  // fields read); the events it closes with are the part's from then on.
  void BtnGjjPlanClick();
  void BtnBizPlanClick();
  // A preset picked by the user fills the months (never the rate).
  void CmbBizTermChange();

 private:
  void BuildLayout();
  void MakeAccessible();
  // Reads the three 商业 fields with their messages; false when one is invalid.
  bool ReadBusiness(jorvane::numeric::LoanInputs& part);
  void ShowEventCounts();
  QStringList PartLines(const QString& name, const jorvane::numeric::LoanInputs& part) const;

  // The controls; each object name is the one the window's users know it by.
  // The 公积金 part, shown (StaticText1-8 title and caption it).
  jorvane::platform::Label *fundTitle_, *fundLoanCaption_, *fundLoanUnit_, *fundMonthsCaption_,
      *fundMonthsUnit_, *fundRateCaption_, *fundRateUnit_, *methodCaption_;
  QLineEdit *fundLoan_, *fundMonths_, *fundRate_,
      *method_;                               // TxtGjjLoan, TxtGjjMonths, TxtGjjRate, TxtMethod
  QPushButton* fundPlan_;                     // BtnGjjPlan
  jorvane::platform::Label* fundEventCount_;  // LblGjjEvents
  // The 商业 part, typed (StaticText9-15), each field's message under it.
  jorvane::platform::Label *bizTitle_, *bizLoanCaption_, *bizLoanUnit_, *bizTermCaption_, *bizMonthsUnit_,
      *bizRateCaption_, *bizRateUnit_;
  QLineEdit *bizLoan_, *bizMonths_, *bizRate_;  // TxtBizLoan, TxtBizMonths, TxtBizRate
  jorvane::platform::ComboBox* bizTerm_;        // CmbBizTerm
  jorvane::platform::Label *bizLoanError_, *bizMonthsError_, *bizRateError_;  // LblMsgBiz*
  QPushButton* bizPlan_;                                                      // BtnBizPlan
  jorvane::platform::Label* bizEventCount_;                                   // LblBizEvents
  QPushButton *calculate_, *close_;                                           // BtnCalc, BtnClose
  // The results (StaticText16-19, LblGjjPayment, LblBizPayment, LblDecline).
  jorvane::platform::Label *firstTotalCaption_, *fundPaymentCaption_, *bizPaymentCaption_, *interestCaption_,
      *totalCaption_, *lastMonthCaption_, *declineCaption_;
  QLineEdit *firstTotal_, *fundPayment_, *bizPayment_, *interest_, *total_, *lastMonth_, *decline_;
  jorvane::schedule::ScheduleView* table_;  // LVCombined

  PanelLoan fund_;
  std::vector<jorvane::numeric::PlanEvent> fundEvents_, bizEvents_;
  jorvane::schedule::ScheduleModel* model_;
  jorvane::schedule::ScheduleActions* scheduleActions_;
  TableMenuHook tableHook_;
  // What the table's pages say of the loan on view, noted when it is shown.
  QStringList shownInputs_, shownTotals_;
  QString shownFileStem_;
  // The loan on view, for the charts.
  std::shared_ptr<const jorvane::numeric::CombinedLoan> shownLoan_;
};

}  // namespace jorvane::dialogs
