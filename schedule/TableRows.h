#pragma once
// The rows of a schedule table, of either kind, as the texts it shows: a
// schedule's or a plan's months under five captions, or a combined loan's
// under seven. The table, the clipboard, the CSV file and the pages take
// their cells from here, so every one of them shows the same texts whatever
// the kind. Pure C++, no Qt.
//
// Rows are rendered as they are asked for, in forward passes where the
// source has them (a schedule's FillRows), so a pass over millions of rows
// costs a month and a few amount texts a row and keeps nothing.
//
//   auto rows = ScheduleRowTexts(source, 0, batch);  // a schedule of 10 万元, 6 months, 2.75 %
//   rows->Captions()                                 // 期次 偿还本息 偿还利息 偿还本金 剩余本金
//   rows->Render(0, 2, u'.', sink);                  // sink gets "1" "16800.60" "229.17" ...,
//                                                    // then "2" "16800.60" ...
//   CombinedRowTexts(batch)->Captions().size()       // 7, the last 商业偿还本息

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>

#include "numeric/CombinedLoan.h"
#include "numeric/Schedule.h"
#include "schedule/RowTexts.h"

namespace jorvane::schedule {

class TableRows {
 public:
  // Given each row's cells in turn; the span is reused from row to row.
  using Sink = std::function<void(std::span<const CellText> cells)>;

  virtual ~TableRows() = default;

  // The column captions; as many as each row has cells (at most kMaxRowCells).
  virtual std::span<const std::u16string_view> Captions() const = 0;
  // The month of row 0: the rows are the months from it on, one after another.
  virtual std::int64_t FirstMonth() const = 0;
  // Hands `sink` the cells of rows first .. first + count - 1 in order, the
  // amounts with the decimal separator `sep`. Rows outside the table are the
  // source's to refuse. An export calls this from several threads at once.
  virtual void Render(std::int32_t first, std::int32_t count, char16_t sep, const Sink& sink) const = 0;
};

// The row of index + 1, and rows first .. first + out.size() - 1 in one pass.
using ScheduleRowSource = std::function<numeric::ScheduleRow(std::int32_t index)>;
using ScheduleRowsSource = std::function<void(std::int32_t first, std::span<numeric::ScheduleRow> out)>;
using CombinedRowsSource = std::function<void(std::int32_t first, std::span<numeric::CombinedRow> out)>;

// A schedule's rows: the month (plus `monthOffset`) and four amounts under
// kColumnCaptions. Taken in passes from `batch` where it is given, else row
// by row from `source`.
std::shared_ptr<const TableRows> ScheduleRowTexts(ScheduleRowSource source, std::int64_t monthOffset,
                                                  ScheduleRowsSource batch = {});

// A combined loan's months under kCombinedCaptions, taken in passes from
// `batch` (a CombinedLoan's FillRows).
std::shared_ptr<const TableRows> CombinedRowTexts(CombinedRowsSource batch);

}  // namespace jorvane::schedule
