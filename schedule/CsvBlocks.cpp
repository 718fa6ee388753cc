#include "schedule/CsvBlocks.h"

#include <utility>

#include "schedule/RowTexts.h"
#include "schedule/ScheduleCsv.h"

namespace jorvane::schedule {

CsvBlocks::CsvBlocks(std::int32_t rows, RowSource source, std::int64_t monthOffset, char16_t sep, int threads,
                     RowsSource batch)
    : CsvBlocks(rows, ScheduleRowTexts(std::move(source), monthOffset, std::move(batch)), sep, threads) {}

CsvBlocks::CsvBlocks(std::int32_t rows, std::shared_ptr<const TableRows> texts, char16_t sep, int threads)
    : blocks_(
          rows, kBlockRows,
          [texts = std::move(texts), sep](std::int64_t first, std::int32_t count, std::string& out) {
            out.reserve(static_cast<std::size_t>(count) * 64);
            texts->Render(static_cast<std::int32_t>(first), count, sep,
                          [&out](std::span<const CellText> cells) { AppendCsvRecord(out, cells); });
          },
          threads) {}

}  // namespace jorvane::schedule
