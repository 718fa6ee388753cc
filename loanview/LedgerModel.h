#pragma once
// The dated ledger as a table for a ScheduleView: the cells exactly as the
// command line writes them (ledger/CellTexts.h), the rows dated on or before
// a date shaded as paid, and "已还" their cells' accessible description and
// tooltip, so that a screen reader says which rows are behind the borrower.
//
//   LedgerModel model(parent);
//   model.Show(ledger, *Date::Parse("2025-01-02"));
//   model.NextDueRow()  // the first row dated after 2025-01-02, or -1

#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

#include "ledger/Date.h"
#include "ledger/Ledger.h"

namespace jorvane::loanview {

class LedgerModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit LedgerModel(QObject* parent = nullptr);

  // Shows every row of `ledger` in date order; rows dated on or before
  // `asOf` are paid.
  void Show(const ledger::LoanLedger& ledger, ledger::Date asOf);
  // Another as-of date: the same rows, paid again by their dates.
  void SetAsOf(ledger::Date asOf);
  void Clear();

  const QStringList& Header() const { return header_; }
  const std::vector<QStringList>& Rows() const { return rows_; }
  bool IsPaid(int row) const;
  // The first row dated after the as-of date; -1 when every row is paid.
  int NextDueRow() const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  QStringList header_;
  std::vector<QStringList> rows_;
  std::vector<ledger::Date> dates_;
  std::vector<bool> paid_;
};

}  // namespace jorvane::loanview
