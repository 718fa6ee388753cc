// Blocks rendered on workers and taken in order: every row once and in its
// place whatever the blocks and threads, a bounded number of blocks ahead of
// the taker, a render's failure handed to the taker, a slow block pending.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <future>
#include <stdexcept>
#include <string>

#include "numeric/OrderedBlocks.h"

using jorvane::numeric::OrderedBlocks;
using namespace std::chrono_literals;

namespace {

void AppendRows(std::int64_t first, std::int32_t count, std::string& text) {
  for (std::int64_t r = first; r < first + count; ++r) text += std::to_string(r) + '\n';
}

std::string Sequential(std::int64_t rows) {
  std::string all;
  AppendRows(0, static_cast<std::int32_t>(rows), all);
  return all;
}

}  // namespace

TEST(OrderedBlocks, EveryRowInOrderWithinBoundedMemory) {
  struct Case {
    std::int64_t rows;
    std::int32_t blockRows;
    int threads;
  };
  for (const Case c : {Case{0, 16, 4}, Case{1, 16, 4}, Case{16, 16, 3}, Case{17, 16, 3}, Case{1000, 7, 1},
                       Case{5003, 10, 8}, Case{5003, 10, 0}}) {
    std::atomic<std::int64_t> rendered{0};
    std::int64_t taken = 0, mostAhead = 0;
    OrderedBlocks blocks(c.rows, c.blockRows, [&](std::int64_t first, std::int32_t count, std::string& text) {
      EXPECT_TRUE(text.empty());
      AppendRows(first, count, text);
      ++rendered;
    });
    std::string all, text;
    while (blocks.Take(text, 10s) == OrderedBlocks::Next::Block) {
      all += text;
      ++taken;
      mostAhead = std::max(mostAhead, rendered.load() - taken);
      EXPECT_EQ(blocks.RowsTaken(), std::min<std::int64_t>(taken * c.blockRows, c.rows));
    }
    EXPECT_EQ(all, Sequential(c.rows)) << c.rows << " rows in " << c.blockRows;
    EXPECT_EQ(blocks.Take(text, 10s), OrderedBlocks::Next::Finished);
    // Eight workers at most, two slots each and two more.
    EXPECT_LE(mostAhead, 18);
  }
}

TEST(OrderedBlocks, FailureReachesTheTaker) {
  OrderedBlocks blocks(
      100000, 10,
      [&](std::int64_t first, std::int32_t count, std::string& text) {
        if (first == 300) throw std::overflow_error("block 30");
        AppendRows(first, count, text);
      },
      4);
  std::string all, text;
  try {
    while (blocks.Take(text) == OrderedBlocks::Next::Block) all += text;
    FAIL() << "no failure";
  } catch (const std::overflow_error& e) {
    EXPECT_STREQ(e.what(), "block 30");
  }
  // Blocks before the failure may come first, never one after it.
  EXPECT_EQ(all, Sequential(300).substr(0, all.size()));
}

TEST(OrderedBlocks, SlowBlockIsPending) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  OrderedBlocks blocks(
      20, 10,
      [&](std::int64_t first, std::int32_t count, std::string& text) {
        if (first == 0) released.wait();
        AppendRows(first, count, text);
      },
      2);
  std::string text;
  EXPECT_EQ(blocks.Take(text, 20ms), OrderedBlocks::Next::Pending);
  EXPECT_EQ(blocks.RowsTaken(), 0);
  release.set_value();
  ASSERT_EQ(blocks.Take(text, 10s), OrderedBlocks::Next::Block);
  EXPECT_EQ(text, Sequential(10));
}
