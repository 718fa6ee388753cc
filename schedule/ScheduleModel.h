#pragma once
// The rows of the schedule table as a Qt item model. Terms go up to
// 2147483647 months, so the model holds no rows: it asks its row source for
// a month whenever a cell is shown and renders the texts then.
//
// A schedule's rows (five columns) come from a row source; rows of another
// kind (a combined loan's seven columns) from their TableRows. A row may
// carry a note (a plan's first month after an event): it is shaded, and the
// note, which says why, is its cells' tooltip and their accessible
// description, which a screen reader says.
//
//   ScheduleModel model(parent, kCombinedCaptions);  // seven headers, no rows yet
//   model.Show({count, {}, 0, {}, CombinedRowTexts(batch)});

#include <QAbstractTableModel>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "numeric/Schedule.h"
#include "schedule/RowTexts.h"
#include "schedule/TableRows.h"

namespace jorvane::schedule {

using numeric::Schedule;
using numeric::ScheduleRow;

class ScheduleModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column { PeriodColumn, PaymentColumn, InterestColumn, PrincipalColumn, RemainingColumn };
  static constexpr int kColumnCount = 5;

  // Gives the row of month index + 1 for 0 <= index < the row count it was
  // set with; called only for rows that are looked at, for an export from
  // several threads at once.
  using RowSource = std::function<ScheduleRow(std::int32_t index)>;
  // Fills the rows first .. first + out.size() - 1 in one forward pass (a
  // schedule's FillRows), where the source has one: exports walk every row
  // in order, and a replay a row would cost them most of their time.
  using RowsSource = std::function<void(std::int32_t first, std::span<ScheduleRow> out)>;
  // What a row says besides its cells; empty for most rows.
  using RowNote = std::function<std::u16string(std::int32_t index)>;

  // The rows on view: what the table shows and every export writes.
  struct Rows {
    std::int32_t count = 0;
    RowSource source;
    // Added to each row's month in the period column (a schedule that
    // continues another is numbered on from it).
    std::int32_t monthOffset = 0;
    RowsSource batch;  // may be empty: exports then take `source` row by row
    // Rows of another kind (a combined loan's): their texts come from here,
    // and `source` and `batch` stay empty.
    std::shared_ptr<const TableRows> texts = nullptr;
    RowNote note = nullptr;

    // The texts of these rows, whichever kind they are.
    std::shared_ptr<const TableRows> Texts() const;
  };

  // A table of the schedule's five columns, or of the columns `captions`
  // names (the captions of the rows it will show).
  explicit ScheduleModel(QObject* parent = nullptr,
                         std::span<const std::u16string_view> captions = kColumnCaptions);

  // Removes all rows; the columns stay.
  void Clear();
  // Shows `rowCount` rows taken from `source` (a reset of the model).
  void SetRows(std::int32_t rowCount, RowSource source, std::int32_t monthOffset = 0);
  // Shows the rows of a schedule that has been run; the model keeps it alive.
  void SetSchedule(std::shared_ptr<const Schedule> schedule, std::int32_t monthOffset = 0);
  // Shows `rows` (a reset of the model); no rows without a source or texts.
  void Show(Rows rows);
  const Rows& Shown() const { return rows_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  const RowCells& FetchTexts(std::int32_t index, char16_t sep) const;

  std::span<const std::u16string_view> captions_;
  Rows rows_;
  std::shared_ptr<const TableRows> texts_;  // rows_.Texts()
  // A view asks for the cells of a row one after the other; keeping the
  // last row's texts spares replays of it.
  mutable std::int32_t cachedIndex_ = -1;
  mutable char16_t cachedSep_ = 0;
  mutable RowCells cachedTexts_;
};

}  // namespace jorvane::schedule
