#pragma once
// LPR 利率表: the rate tables the ledger follows, built in and read-only, each
// with its source (the comments of ledger/data/*.tsv), and the loan file's
// own LPR months after the built-in table's last, which the user adds,
// changes and removes here. A month must be YYYY-MM after the one before it
// (the first after the built-in table's last), each rate a rate of at most
// four decimals; a month that is not is named in red under the fields.

#include <QDialog>

#include <vector>

#include "dialogs/TextTableModel.h"
#include "ledger/RateTables.h"
#include "platform/Label.h"
#include "schedule/ScheduleView.h"

class QLineEdit;
class QPushButton;

namespace jorvane::loanview {

class TFrmRates : public QDialog {
  Q_OBJECT

 public:
  // The loan's own months `lpr`, modal over `parent`.
  TFrmRates(std::vector<ledger::LprLine> lpr, QWidget* parent);

  // The loan's own months as they stand.
  const std::vector<ledger::LprLine>& Lines() const { return lines_; }

 private:
  void ShowLines();
  void AddLine(bool replace);
  void RemoveLine();
  void PickLine();

  jorvane::schedule::ScheduleView* own_;  // LVOwnLpr
  jorvane::dialogs::TextTableModel* ownModel_;
  QLineEdit *month_, *oneYear_, *fiveYears_;  // TxtLprMonth, TxtLprOneYear, TxtLprFiveYears
  jorvane::platform::Label* error_;           // LblMsgLpr
  QPushButton *add_, *change_, *remove_, *close_;
  std::vector<ledger::LprLine> lines_;
};

// The source of a rate table's data text: the first paragraph of its leading
// comments (up to the first empty "#" line), joined into one line.
QString TableSource(const char* tableText);

}  // namespace jorvane::loanview
