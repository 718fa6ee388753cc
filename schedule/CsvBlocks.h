#pragma once
// The CSV records of a whole schedule table (a schedule's months, or a
// combined loan's: schedule/TableRows.h), rendered block by block on worker
// threads and handed out in month order, in constant memory: rows are asked
// of the row source as they are rendered, and only a few blocks wait at any
// time. A row costs a month of the schedule (a replay from its checkpoint
// without a batch source) plus its amount texts, more than writing it, so
// the rendering runs on every core while the caller writes
// (numeric/OrderedBlocks.h). Pure C++, no Qt.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "numeric/OrderedBlocks.h"
#include "numeric/Schedule.h"
#include "schedule/TableRows.h"

namespace jorvane::schedule {

class CsvBlocks {
 public:
  // Gives the row of index + 1; called from several threads at once.
  using RowSource = std::function<numeric::ScheduleRow(std::int32_t index)>;
  // Fills consecutive rows from `first` (a schedule's FillRows); preferred
  // when given, since a row then costs one month instead of a replay.
  using RowsSource = std::function<void(std::int32_t first, std::span<numeric::ScheduleRow> out)>;

  static constexpr std::int32_t kBlockRows = 16384;

  // Starts rendering rows 0..rows-1 at once; `threads` 0 takes one a core.
  CsvBlocks(std::int32_t rows, RowSource source, std::int64_t monthOffset, char16_t sep, int threads = 0,
            RowsSource batch = {});
  // The same for the rows of any table.
  CsvBlocks(std::int32_t rows, std::shared_ptr<const TableRows> texts, char16_t sep, int threads = 0);
  // Going, it stops the workers, finished or not.

  using Next = numeric::OrderedBlocks::Next;
  // The next block's bytes, swapped into `out`, when it is ready within
  // `wait`; Pending when it is not yet, Finished after the last. Rethrows what
  // the row source threw.
  Next Take(std::string& out, std::chrono::milliseconds wait) { return blocks_.Take(out, wait); }
  // Rows handed out so far.
  std::int64_t RowsTaken() const { return blocks_.RowsTaken(); }

 private:
  numeric::OrderedBlocks blocks_;
};

}  // namespace jorvane::schedule
