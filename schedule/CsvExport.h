#pragma once
// The whole CSV file of a schedule table streamed to a device: the head of
// its captions, then the rows block by block as the workers render them
// (CsvBlocks). The one loop behind the menu's export and the export
// benchmark.

#include <QIODevice>

#include <cstdint>
#include <functional>

#include "schedule/ScheduleModel.h"

namespace jorvane::schedule {

enum class CsvOutcome { Written, WriteFailed, Stopped };

// `keepGoing` is called with the rows written so far at least every 50 ms;
// returning false stops the export.
CsvOutcome StreamCsv(QIODevice& out, const ScheduleModel::Rows& rows, char16_t sep,
                     const std::function<bool(std::int64_t rowsWritten)>& keepGoing);

}  // namespace jorvane::schedule
