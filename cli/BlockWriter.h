#pragma once
// Rows rendered block by block on every core and written in order into the
// output (numeric/OrderedBlocks.h): a block of text is made by `render` on a
// worker while the blocks before it are written, in constant memory.
//
//   WriteBlocks(rows, 4096, out, [&](std::int32_t first, std::int32_t count, std::string& text) {
//     ... append the text of rows first .. first + count - 1 ...
//   });

#include <cstdint>
#include <functional>
#include <string>

#include "cli/OutputBuffer.h"

namespace jorvane::cli {

using RenderBlock = std::function<void(std::int32_t first, std::int32_t count, std::string& text)>;

// `render` is called from several threads at once, for blocks of `block`
// rows (the last may be shorter) of rows 0 .. rows - 1.
void WriteBlocks(std::int32_t rows, std::int32_t block, OutputBuffer& out, const RenderBlock& render);

}  // namespace jorvane::cli
