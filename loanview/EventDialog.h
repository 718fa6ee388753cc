#pragma once
// The window that adds or changes one event of a part: its kind (提前还款,
// and 利率调整 for a fixed or 公积金 rate or 加点调整 for an LPR rate), its
// date (the list offers the part's due dates; another date may be typed) and
// its values, each field read as the loan window reads its own. What it
// returns is checked against the core by the loan window.

#include <QDialog>

#include <optional>
#include <vector>

#include "ledger/Date.h"
#include "ledger/Loan.h"
#include "platform/Label.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace jorvane::loanview {

class EventDialog : public QDialog {
  Q_OBJECT

 public:
  // For a part whose rate is of `rateKind`, the dates offered `dueDates`;
  // `event` fills the fields when one is changed.
  EventDialog(ledger::RateKind rateKind, std::vector<ledger::Date> dueDates,
              std::optional<ledger::Event> event, QWidget* parent);

  // The event as read when OK was pressed.
  const ledger::Event& Result() const { return result_; }

 private:
  void ShowKind();
  void Accept();
  ledger::Event::Kind ChangeKind() const;

  QComboBox* kind_;  // CmbEventKind
  QComboBox* date_;  // CmbEventDate, editable
  jorvane::platform::Label* dateError_;
  jorvane::platform::Label *amountCaption_, *amountUnit_;
  QLineEdit* amount_;  // TxtEventAmount
  jorvane::platform::Label* amountError_;
  jorvane::platform::Label* choiceCaption_;
  QComboBox* choice_;  // CmbEventChoice
  jorvane::platform::Label *valueCaption_, *valueUnit_;
  QLineEdit* value_;  // TxtEventValue: the new rate or spread
  jorvane::platform::Label* valueError_;
  QPushButton *ok_, *cancel_;
  ledger::RateKind rateKind_;
  ledger::Event result_;
};

// How the events list shows an event: "2024-06-15 提前还款 10 万元 缩短".
QString EventText(const ledger::Event& event);

}  // namespace jorvane::loanview
