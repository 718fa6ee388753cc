#pragma once
// A small table of texts for a ScheduleView, the look and the accessible
// table of the schedule's: a plan's events and its segments. Each column has
// its caption, width and alignment; the rows are replaced whole.
//
//   TextTableModel model({{"期次", 60, Qt::AlignLeft}, {"新利率（%）", 100, Qt::AlignRight}}, parent);
//   model.SetRows({{"36", "3.1"}});

#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

namespace jorvane::dialogs {

class TextTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  struct Column {
    QString caption;
    int width;  // pixels
    Qt::Alignment alignment;
  };

  TextTableModel(std::vector<Column> columns, QObject* parent = nullptr);

  // Shows `rows`, one text a column each (a reset of the model).
  void SetRows(std::vector<QStringList> rows);
  const std::vector<QStringList>& Rows() const { return rows_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  std::vector<Column> columns_;
  std::vector<QStringList> rows_;
};

}  // namespace jorvane::dialogs
