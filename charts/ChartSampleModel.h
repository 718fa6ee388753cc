#pragma once
// The chart's samples as a table under the schedule table's five captions,
// each cell as the schedule table shows it: a screen reader walks the
// charts' months with its table commands.

#include <QAbstractTableModel>

#include <vector>

#include "charts/ChartLoan.h"

namespace jorvane::charts {

class ChartSampleModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit ChartSampleModel(QObject* parent = nullptr);

  // Shows `rows` (a reset of the model).
  void SetRows(std::vector<ChartRow> rows);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  // The five cells of a row: "60", "2827.53", ...
  static QStringList Cells(const ChartRow& row, char16_t sep);

 private:
  std::vector<ChartRow> rows_;
};

}  // namespace jorvane::charts
