/*
 * Worker threads claim block numbers in ascending order, render them outside the lock and leave
 * each text in a ring of slots, from which the caller takes them in the same order. One mutex
 * guards the two counters, the slots and the stop and failure state. A worker waits while the ring
 * is full; the caller waits for the next block or a failure.
 */
#include "numeric/OrderedBlocks.h"

#include <algorithm>
#include <utility>

namespace jorvane::numeric {

// The block count is rounded up: 10000 rows in blocks of 4096 give (10000 + 4095) / 4096 = 3, the
// last of 1808 rows.
OrderedBlocks::OrderedBlocks(std::int64_t rows, std::int32_t blockRows, Render render, int threads)
    : rows_(std::max<std::int64_t>(rows, 0)),
      blockRows_(std::max<std::int32_t>(blockRows, 1)),
      blocks_((rows_ + blockRows_ - 1) / blockRows_),
      render_(std::move(render)) {
  // hardware_concurrency may return 0, which the clamp below raises to 1.
  if (threads <= 0) threads = static_cast<int>(std::thread::hardware_concurrency());
  threads = static_cast<int>(
      std::clamp<std::int64_t>(threads, 1, std::min<std::int64_t>(8, std::max<std::int64_t>(blocks_, 1))));
  // Two blocks a worker keep every worker busy while the writer catches up.
  slots_.resize(static_cast<std::size_t>(2 * threads + 2));
  // The ring must have its final size before a thread starts, since Work reads that size without
  // the lock.
  for (int i = 0; i < threads && blocks_ > 0; ++i) workers_.emplace_back([this] { Work(); });
}

OrderedBlocks::~OrderedBlocks() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  room_.notify_all();
  // A render under way runs to its end before join returns.
  for (std::thread& worker : workers_) worker.join();
}

void OrderedBlocks::Work() {
  std::string text;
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
    text.clear();
    try {
      const std::int64_t first = block * blockRows_;
      render_(first, static_cast<std::int32_t>(std::min<std::int64_t>(blockRows_, rows_ - first)), text);
    } catch (...) {
      {
        std::lock_guard lock(mutex_);
        if (!failure_) failure_ = std::current_exception();
        stop_ = true;  // the rest would be thrown away
      }
      ready_.notify_all();
      room_.notify_all();
      return;
    }
    {
      std::lock_guard lock(mutex_);
      Slot& slot = slots_[static_cast<std::size_t>(block % size)];
      slot.text.swap(text);
      slot.block = block;
    }
    ready_.notify_all();
  }
}

template <typename Wait>
OrderedBlocks::Next OrderedBlocks::TakeWith(std::string& out, Wait wait) {
  std::unique_lock lock(mutex_);
  if (nextToTake_ >= blocks_) return Next::Finished;
  Slot& slot = slots_[static_cast<std::size_t>(nextToTake_ % static_cast<std::int64_t>(slots_.size()))];
  if (!wait(lock, [&] { return slot.block == nextToTake_ || failure_; })) return Next::Pending;
  // A block already in its slot is still handed out after a failure; the error surfaces only when
  // the next block is absent.
  if (slot.block != nextToTake_) std::rethrow_exception(failure_);
  out.swap(slot.text);
  slot.block = -1;
  rowsTaken_ = std::min<std::int64_t>((nextToTake_ + 1) * blockRows_, rows_);
  ++nextToTake_;
  lock.unlock();
  room_.notify_all();
  return Next::Block;
}

OrderedBlocks::Next OrderedBlocks::Take(std::string& out, std::chrono::milliseconds wait) {
  return TakeWith(out, [&](std::unique_lock<std::mutex>& lock, const auto& done) {
    return ready_.wait_for(lock, wait, done);
  });
}

OrderedBlocks::Next OrderedBlocks::Take(std::string& out) {
  return TakeWith(out, [&](std::unique_lock<std::mutex>& lock, const auto& done) {
    ready_.wait(lock, done);
    // The untimed wait returns only once the predicate holds, so this overload never yields
    // Pending.
    return true;
  });
}

}  // namespace jorvane::numeric
