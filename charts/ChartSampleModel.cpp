#include "charts/ChartSampleModel.h"

#include "charts/ChartSamples.h"
#include "platform/RegionalSettings.h"
#include "schedule/RowTexts.h"
#include "schedule/ViewText.h"

namespace jorvane::charts {

ChartSampleModel::ChartSampleModel(QObject* parent) : QAbstractTableModel(parent) {}

void ChartSampleModel::SetRows(std::vector<ChartRow> rows) {
  beginResetModel();
  rows_ = std::move(rows);
  endResetModel();
}

int ChartSampleModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ChartSampleModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : schedule::kRowCells;
}

QStringList ChartSampleModel::Cells(const ChartRow& row, char16_t sep) {
  return {QString::number(row.month), AmountString(row.payment, sep), AmountString(row.interest, sep),
          AmountString(row.principal, sep), AmountString(row.remaining, sep)};
}

QVariant ChartSampleModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= static_cast<int>(rows_.size())) return {};
  if (role == Qt::TextAlignmentRole)
    return QVariant::fromValue((index.column() == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
  if (role != Qt::DisplayRole) return {};
  return Cells(rows_[static_cast<std::size_t>(index.row())], platform::DecimalSeparator()).at(index.column());
}

QVariant ChartSampleModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
      section >= schedule::kRowCells)
    return {};
  return schedule::ViewText(schedule::kColumnCaptions[section]);
}

}  // namespace jorvane::charts

#include "moc_ChartSampleModel.cpp"
