#include "schedule/CsvBlocks.h"

#include <algorithm>
#include <utility>

#include "schedule/RowTexts.h"
#include "schedule/ScheduleCsv.h"

namespace jorvane::schedule {

CsvBlocks::CsvBlocks(std::int32_t rows, RowSource source, std::int64_t monthOffset, char16_t sep, int threads,
                     RowsSource batch)
    : CsvBlocks(rows, ScheduleRowTexts(std::move(source), monthOffset, std::move(batch)), sep, threads) {}

CsvBlocks::CsvBlocks(std::int32_t rows, std::shared_ptr<const TableRows> texts, char16_t sep, int threads)
    : rows_(std::max<std::int32_t>(rows, 0)),
      texts_(std::move(texts)),
      sep_(sep),
      blocks_((std::int64_t{rows_} + kBlockRows - 1) / kBlockRows) {
  if (threads <= 0) threads = static_cast<int>(std::thread::hardware_concurrency());
  threads = static_cast<int>(
      std::clamp<std::int64_t>(threads, 1, std::min<std::int64_t>(8, std::max<std::int64_t>(blocks_, 1))));
  // Two blocks a worker keep every worker busy while the writer catches up.
  slots_.resize(static_cast<std::size_t>(2 * threads + 2));
  for (int i = 0; i < threads && blocks_ > 0; ++i) workers_.emplace_back([this] { Work(); });
}

CsvBlocks::~CsvBlocks() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  room_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

void CsvBlocks::Render(std::int64_t block, std::string& out) const {
  const std::int64_t first = block * kBlockRows;
  const std::int64_t end = std::min<std::int64_t>(first + kBlockRows, rows_);
  out.reserve(static_cast<std::size_t>(end - first) * 64);
  texts_->Render(static_cast<std::int32_t>(first), static_cast<std::int32_t>(end - first), sep_,
                 [&out](std::span<const CellText> cells) { AppendCsvRecord(out, cells); });
}

void CsvBlocks::Work() {
  std::string buffer;
  const auto size = static_cast<std::int64_t>(slots_.size());
  for (;;) {
    std::int64_t block = 0;
    {
      std::unique_lock lock(mutex_);
      // Block b goes into the slot of block b - size, which must have been taken.
      room_.wait(lock,
                 [&] { return stop_ || nextToRender_ >= blocks_ || nextToRender_ < nextToTake_ + size; });
      if (stop_ || nextToRender_ >= blocks_) return;
      block = nextToRender_++;
    }
    buffer.clear();
    try {
      Render(block, buffer);
    } catch (...) {
      {
        std::lock_guard lock(mutex_);
        if (!failure_) failure_ = std::current_exception();
      }
      ready_.notify_all();
      return;
    }
    {
      std::lock_guard lock(mutex_);
      Slot& slot = slots_[static_cast<std::size_t>(block % size)];
      slot.bytes.swap(buffer);
      slot.block = block;
    }
    ready_.notify_all();
  }
}

CsvBlocks::Next CsvBlocks::Take(std::string& out, std::chrono::milliseconds wait) {
  std::unique_lock lock(mutex_);
  if (nextToTake_ >= blocks_) return Next::Finished;
  Slot& slot = slots_[static_cast<std::size_t>(nextToTake_ % static_cast<std::int64_t>(slots_.size()))];
  if (!ready_.wait_for(lock, wait, [&] { return slot.block == nextToTake_ || failure_; }))
    return Next::Pending;
  if (slot.block != nextToTake_) std::rethrow_exception(failure_);
  out.swap(slot.bytes);
  slot.block = -1;
  rowsTaken_ = std::min<std::int64_t>((nextToTake_ + 1) * kBlockRows, rows_);
  ++nextToTake_;
  lock.unlock();
  room_.notify_all();
  return Next::Block;
}

}  // namespace jorvane::schedule
