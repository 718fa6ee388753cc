#include "schedule/CsvExport.h"

#include <chrono>
#include <memory>
#include <string>

#include "schedule/CsvBlocks.h"
#include "schedule/ScheduleCsv.h"

namespace jorvane::schedule {

CsvOutcome StreamCsv(QIODevice& out, const ScheduleModel::Rows& rows, char16_t sep,
                     const std::function<bool(std::int64_t rowsWritten)>& keepGoing) {
  const std::shared_ptr<const TableRows> texts = rows.Texts();
  const std::string head = CsvHead(texts->Captions());
  if (out.write(head.data(), static_cast<qint64>(head.size())) < 0) return CsvOutcome::WriteFailed;
  CsvBlocks blocks(rows.count, texts, sep);
  std::string block;
  for (;;) {
    const CsvBlocks::Next next = blocks.Take(block, std::chrono::milliseconds(50));
    if (next == CsvBlocks::Next::Finished) return CsvOutcome::Written;
    if (next == CsvBlocks::Next::Block && out.write(block.data(), static_cast<qint64>(block.size())) < 0)
      return CsvOutcome::WriteFailed;
    if (!keepGoing(blocks.RowsTaken())) return CsvOutcome::Stopped;
  }
}

}  // namespace jorvane::schedule
