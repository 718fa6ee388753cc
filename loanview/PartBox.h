#pragma once
// One part of the dated loan in the loan window: a group box (公积金贷款 or
// 商业贷款) that the user turns on or off, with the part's amount, term (the
// panel's presets beside it), rate and events, and optionally the bank
// statement it starts from. The 公积金 part's rate is the table's (the rate
// it gives shown beside) or fixed; the 商业 part's is LPR + 加点 or fixed.

#include <QGroupBox>

#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "ledger/Date.h"
#include "ledger/Loan.h"
#include "platform/Label.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;

namespace jorvane::loanview {

class FieldReader;

class PartBox : public QGroupBox {
  Q_OBJECT

 public:
  // The loan's due dates for an event's date list; the core's word on a
  // part's events (none when it takes them, else why not).
  using DueDatesOf = std::function<std::vector<ledger::Date>(const PartBox&)>;
  using CheckEvents =
      std::function<std::optional<QString>(const PartBox&, const std::vector<ledger::Event>&)>;

  PartBox(ledger::PartKind kind, QWidget* parent);

  void SetHelpers(DueDatesOf dueDates, CheckEvents check);
  ledger::PartKind Kind() const { return kind_; }

  // Fills the fields from `part` and turns the box on.
  void SetPart(const ledger::Part& part);
  // The part as the fields give it; none with the invalid fields marked.
  // The statement's payment is an installment or a principal part by `method`.
  std::optional<ledger::Part> ReadPart(FieldReader& read, ledger::Method method);
  // The term's months as typed, for the due dates the events offer.
  std::optional<std::int32_t> TypedMonths() const;
  const std::vector<ledger::Event>& Events() const { return events_; }
  // Shows the 公积金 table's rate for a loan started on `start`.
  void ShowTableRate(ledger::Date start);

  // The field and its message a refusal of the part's `key` names
  // ("months", "rate/spread_bp", "from/balance"); nothing for another key.
  std::optional<std::pair<QLineEdit*, QLabel*>> FieldOf(std::string_view key) const;

  // The controls in reading order, for the window's tab chain.
  std::vector<QWidget*> TabOrder() const;

 signals:
  // Any change the user made.
  void Changed();

 private:
  void BuildLayout();
  void ShowRateKind();
  void ShowEvents();
  void EditEvent(bool add);
  void RemoveEvent();
  ledger::RateKind RateKindChosen() const;

  ledger::PartKind kind_;
  QLineEdit* amount_;  // TxtLoan
  jorvane::platform::Label* amountError_;
  QLineEdit* months_;   // TxtMonths
  QComboBox* presets_;  // CmbMonths
  jorvane::platform::Label* monthsError_;
  QComboBox* rateKind_;  // CmbRateKind
  QStackedWidget* rateFields_;
  jorvane::platform::Label* tableRate_;  // LblTableRate
  QLineEdit* annual_;                    // TxtRate
  jorvane::platform::Label* annualError_;
  QLineEdit* spread_;  // TxtSpread
  jorvane::platform::Label* spreadError_;
  QComboBox *term_, *reprice_, *cycle_;  // CmbLprTerm, CmbReprice, CmbCycle
  QLineEdit* initial_;                   // TxtInitialRate
  jorvane::platform::Label* initialError_;
  QCheckBox* fromStatement_;  // ChkStatement
  QWidget* statementFields_;
  QDateEdit* statementDate_;  // DateStatement
  QLineEdit* balance_;        // TxtBalance
  jorvane::platform::Label* balanceError_;
  QLineEdit* monthsLeft_;  // TxtMonthsLeft
  jorvane::platform::Label* monthsLeftError_;
  QLineEdit* statementRate_;  // TxtStatementRate
  jorvane::platform::Label* statementRateError_;
  QLineEdit* statementPayment_;  // TxtStatementPayment
  jorvane::platform::Label* statementPaymentError_;
  QListWidget* eventList_;                               // LstEvents
  QPushButton *addEvent_, *changeEvent_, *removeEvent_;  // BtnAddEvent, BtnChangeEvent, BtnRemoveEvent

  std::vector<ledger::Event> events_;  // by date
  DueDatesOf dueDates_;
  CheckEvents check_;
};

}  // namespace jorvane::loanview
