#pragma once
// 我的贷款: a dated loan on screen (ledger/), kept in a loan file. The loan's
// dates, method and rate mode, one or two parts with their rates and events,
// and what stands on a date (截至, today unless changed): the periods paid,
// the principal and interest paid, the balance, the next payment; the
// totals; and the ledger, its rows up to 截至 shaded as paid. The fields are
// read as the panel reads its own; 计算 (or Enter) posts the loan and shows
// it, and opening a file shows it at once; another 截至 shows at once where
// the ledger on view stands then. A loan the core refuses is named
// at its field, or in a box when no field shows it.
//
// Not modal, resizable, one window per loan. 打开… (Ctrl+O), 保存 (Ctrl+S) and
// 另存为… (Ctrl+Shift+S) read and write the loan file (ledger/LoanFile.h); a
// save is written whole or not at all (schedule/ExportFile.h). Closing with
// changes not saved asks whether to save them.
//
// Every entry from Qt runs inside the general error handler's guard.

#include <QWidget>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ledger/Ledger.h"
#include "ledger/Loan.h"
#include "platform/Label.h"
#include "schedule/ScheduleActions.h"
#include "schedule/ScheduleDocument.h"
#include "schedule/ScheduleView.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace jorvane::loanview {

class LedgerModel;
class PartBox;

class TFrmLedger : public QWidget {
  Q_OBJECT

 public:
  explicit TFrmLedger(QWidget* parent = nullptr);
  ~TFrmLedger() override;

  // A loan to start from (the panel's, say), of one part or one of each
  // kind: the fields show it, and it is posted; no file yet.
  void SetLoan(const ledger::Loan& loan);
  // Reads the loan file at `path` into the window; false, the window as it
  // was, after saying in a box why the file does not read.
  bool OpenFile(const QString& path);
  // Writes the loan to `path`; false after saying why (the fields' messages,
  // or the export's box).
  bool SaveTo(const QString& path);

  // The loan as the fields give it; none with the invalid fields marked and
  // the first one focused.
  std::optional<ledger::Loan> ReadLoan();
  const QString& FilePath() const { return path_; }
  bool IsModified() const { return modified_; }
  // The ledger on view, after a calculation that succeeded.
  const std::optional<ledger::LoanLedger>& Shown() const { return shown_; }
  // The ledger's context menu and its actions (copy, CSV, PDF, print, 图表…).
  jorvane::schedule::ScheduleActions* ScheduleMenu() const { return scheduleActions_; }

 public slots:
  void BtnCalcClick();
  void BtnOpenClick();
  void BtnSaveClick();
  void BtnSaveAsClick();
  void BtnRatesClick();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildLayout();
  void MakeAccessible();
  void Calculate();
  // Shows the core's refusal at its field; a box when no field shows it.
  void ShowRefusal(const std::string& field, const std::string& what);
  // What stands on the date, and the totals; the table is shown apart.
  void ShowFigures(const ledger::LoanLedger& ledger, ledger::Date asOf);
  void ClearFigures();
  void ShowTitle();
  // What the ledger's menu takes away: its rows and the window's texts.
  jorvane::schedule::ScheduleDocument Document() const;
  void MarkModified();
  bool Save();
  bool SaveAs();
  // Whether the window may drop what it holds: saved, not changed, or the
  // user said so.
  bool MayDiscard();
  std::vector<ledger::Date> DueDatesOf(const PartBox& box);
  std::optional<QString> CheckEvents(const PartBox& box, const std::vector<ledger::Event>& events);
  // The loan's own fields (not the parts') into `loan`.
  bool ReadTerms(class FieldReader& read, ledger::Loan& loan);

  QDateEdit* start_;  // DateStart
  jorvane::platform::Label* startError_;
  QLineEdit* dueDay_;  // TxtDueDay
  jorvane::platform::Label* dueDayError_;
  QCheckBox* firstDueGiven_;  // ChkFirstDue
  QDateEdit* firstDue_;       // DateFirstDue
  jorvane::platform::Label* firstDueError_;
  QComboBox* method_;  // CmbMethod
  QComboBox* mode_;    // CmbRateMode
  PartBox *fund_, *commercial_;
  QDateEdit* asOf_;  // DateAsOf
  QPushButton *calculate_, *open_, *save_, *saveAs_, *rates_, *close_;
  // 已还期数, 已还本金, 已还利息, 剩余本金, 下次还款 (date, amount)
  QLineEdit *paidPeriods_, *paidPrincipal_, *paidInterest_, *balance_, *nextDue_, *nextPayment_;
  // 最后还款日期, 利息总额, 还款总额, 节省利息
  QLineEdit *lastDue_, *interest_, *total_, *savedInterest_;
  std::vector<std::pair<jorvane::platform::Label*, QLineEdit*>> figures_;
  jorvane::schedule::ScheduleView* table_;  // LVLedger
  LedgerModel* model_;
  jorvane::schedule::ScheduleActions* scheduleActions_;
  std::shared_ptr<const jorvane::schedule::TableRows> texts_;  // the rows on view, for the menu

  QString path_;
  bool modified_ = false;
  // What the file held that the window does not show: its LPR months and
  // its as-of date, written back as they were.
  std::vector<ledger::LprLine> lpr_;
  std::optional<ledger::Date> fileAsOf_;
  // The boxes in the order of the parts last read, for a refusal's index.
  std::vector<PartBox*> readParts_;
  std::optional<ledger::LoanLedger> shown_;
};

}  // namespace jorvane::loanview
