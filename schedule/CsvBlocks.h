#pragma once
// The CSV records of a whole schedule table (a schedule's months, or a
// combined loan's: schedule/TableRows.h), rendered block by block on worker
// threads and handed out in month order, in constant memory: rows are asked
// of the row source as they are rendered, and only a few blocks wait at any
// time. A row costs a month of the schedule (a replay from its checkpoint
// without a batch source) plus its amount texts, more than writing it, so
// the rendering runs on every core while the caller writes. Pure C++, no Qt.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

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
  // Stops the workers, finished or not.
  ~CsvBlocks();
  CsvBlocks(const CsvBlocks&) = delete;
  CsvBlocks& operator=(const CsvBlocks&) = delete;

  enum class Next { Block, Pending, Finished };
  // The next block's bytes, swapped into `out`, when it is ready within
  // `wait`; Pending when it is not yet, Finished after the last. Rethrows what
  // the row source threw.
  Next Take(std::string& out, std::chrono::milliseconds wait);
  // Rows handed out so far.
  std::int64_t RowsTaken() const { return rowsTaken_; }

 private:
  struct Slot {
    std::int64_t block = -1;  // the block it holds, -1 while free
    std::string bytes;
  };

  void Work();
  void Render(std::int64_t block, std::string& out) const;

  const std::int32_t rows_;
  const std::shared_ptr<const TableRows> texts_;
  const char16_t sep_;
  const std::int64_t blocks_;

  std::mutex mutex_;
  std::condition_variable ready_;  // a block was rendered
  std::condition_variable room_;   // a slot came free, or stop
  std::vector<Slot> slots_;        // block b waits in slot b % size
  std::int64_t nextToRender_ = 0;
  std::int64_t nextToTake_ = 0;
  bool stop_ = false;
  std::exception_ptr failure_;
  std::int64_t rowsTaken_ = 0;
  std::vector<std::thread> workers_;
};

}  // namespace jorvane::schedule
