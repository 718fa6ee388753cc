#include "cli/BlockWriter.h"

#include <string>

#include "numeric/OrderedBlocks.h"

namespace jorvane::cli {

void WriteBlocks(std::int32_t rows, std::int32_t block, OutputBuffer& out, const RenderBlock& render) {
  numeric::OrderedBlocks blocks(rows, block,
                                [&render](std::int64_t first, std::int32_t count, std::string& text) {
                                  render(static_cast<std::int32_t>(first), count, text);
                                });
  std::string text;
  while (blocks.Take(text) == numeric::OrderedBlocks::Next::Block) out.Put(text);
}

}  // namespace jorvane::cli
