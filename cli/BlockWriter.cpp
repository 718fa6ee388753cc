#include "cli/BlockWriter.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace jorvane::cli {
namespace {

// Each worker renders every n-th block, into two texts of its own in turn,
// so that it renders the next while the writer writes the last; the texts
// keep their memory from block to block.
struct Slot {
  std::string text;
  bool ready = false;  // rendered, not yet written
};

}  // namespace

void WriteBlocks(std::int32_t rows, std::int32_t block, OutputBuffer& out, const RenderBlock& render) {
  const std::int64_t blocks = (std::int64_t{rows} + block - 1) / block;
  const auto workers = static_cast<std::int64_t>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
  std::vector<Slot> slots(static_cast<std::size_t>(2 * workers));
  std::mutex mutex;
  std::condition_variable changed;
  bool stop = false;
  std::exception_ptr failure;

  const auto work = [&](std::int64_t w) {
    for (std::int64_t b = w; b < blocks; b += workers) {
      Slot& slot = slots[static_cast<std::size_t>(b % (2 * workers))];
      {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return stop || !slot.ready; });
        if (stop) return;
      }
      slot.text.clear();
      try {
        const auto first = static_cast<std::int32_t>(b * block);
        render(first, std::min(block, rows - first), slot.text);
      } catch (...) {
        std::lock_guard lock(mutex);
        if (!failure) failure = std::current_exception();
        stop = true;
        changed.notify_all();
        return;
      }
      std::lock_guard lock(mutex);
      slot.ready = true;
      changed.notify_all();
    }
  };
  std::vector<std::thread> threads;
  for (std::int64_t w = 0; w < std::min(workers, blocks); ++w) threads.emplace_back(work, w);

  const auto finish = [&] {
    {
      std::lock_guard lock(mutex);
      stop = true;
    }
    changed.notify_all();
    for (std::thread& t : threads) t.join();
  };
  try {
    for (std::int64_t b = 0; b < blocks; ++b) {
      Slot& slot = slots[static_cast<std::size_t>(b % (2 * workers))];
      {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return stop || slot.ready; });
        if (failure) std::rethrow_exception(failure);
      }
      out.Put(slot.text);
      std::lock_guard lock(mutex);
      slot.ready = false;
      changed.notify_all();
    }
  } catch (...) {
    finish();
    throw;
  }
  finish();
}

}  // namespace jorvane::cli
