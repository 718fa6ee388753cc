#pragma once
// Rows of text rendered block by block on worker threads and handed out in
// row order, in constant memory: a worker renders a block only while fewer
// than a few blocks wait to be taken, so a billion rows cost no more than a
// thousand. Rendering costs more than writing the bytes (a month of the
// schedule and its amount texts a row), so it runs on every core while the
// caller writes. Pure C++, no widgets; the CSV export and jorvane-cli's
// outputs use it alike.
//
//   OrderedBlocks blocks(rows, 4096, [&](std::int64_t first, std::int32_t count, std::string& text) {
//     ... append the text of rows first .. first + count - 1 ...
//   });
//   std::string text;
//   while (blocks.Take(text) == OrderedBlocks::Next::Block) Write(text);

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace jorvane::numeric {

class OrderedBlocks {
 public:
  // Appends the text of rows first .. first + count - 1 to `text` (empty
  // when called); called from several threads at once.
  using Render = std::function<void(std::int64_t first, std::int32_t count, std::string& text)>;

  // Starts rendering rows 0 .. rows - 1 in blocks of `blockRows` (the last
  // may be shorter) at once; `threads` 0 takes one a core, at most 8.
  OrderedBlocks(std::int64_t rows, std::int32_t blockRows, Render render, int threads = 0);
  // Stops the workers, finished or not.
  ~OrderedBlocks();
  OrderedBlocks(const OrderedBlocks&) = delete;
  OrderedBlocks& operator=(const OrderedBlocks&) = delete;

  enum class Next { Block, Pending, Finished };
  // The next block's text, swapped into `out` (whose memory goes back to the
  // workers), when it is ready within `wait`; Pending when it is not yet,
  // Finished after the last. Rethrows what a render threw (the workers stop
  // at once).
  Next Take(std::string& out, std::chrono::milliseconds wait);
  // The same, waiting as long as the block takes.
  Next Take(std::string& out);
  // Rows handed out so far.
  std::int64_t RowsTaken() const { return rowsTaken_; }

 private:
  struct Slot {
    std::int64_t block = -1;  // the block it holds, -1 while free
    std::string text;
  };

  void Work();
  template <typename Wait>
  Next TakeWith(std::string& out, Wait wait);

  const std::int64_t rows_;
  const std::int32_t blockRows_;
  const std::int64_t blocks_;
  const Render render_;

  std::mutex mutex_;
  std::condition_variable ready_;  // a block was rendered, or one failed
  std::condition_variable room_;   // a slot came free, or stop
  std::vector<Slot> slots_;        // block b waits in slot b % size
  std::int64_t nextToRender_ = 0;
  std::int64_t nextToTake_ = 0;
  bool stop_ = false;
  std::exception_ptr failure_;
  std::int64_t rowsTaken_ = 0;
  std::vector<std::thread> workers_;
};

}  // namespace jorvane::numeric
