#include "schedule/TableRows.h"

#include <algorithm>
#include <array>
#include <utility>

namespace jorvane::schedule {

namespace {

// Rows taken from the source in one pass: a schedule replays from the
// checkpoint before the first of them, so longer passes waste less of it.
constexpr std::int32_t kPassRows = 512;

class ScheduleTexts final : public TableRows {
 public:
  ScheduleTexts(ScheduleRowSource source, std::int64_t monthOffset, ScheduleRowsSource batch)
      : source_(std::move(source)), batch_(std::move(batch)), monthOffset_(monthOffset) {}

  std::span<const std::u16string_view> Captions() const override { return kColumnCaptions; }

  std::int64_t FirstMonth() const override {
    numeric::ScheduleRow row;
    Take(0, std::span(&row, 1));
    return std::int64_t{row.month} + monthOffset_;
  }

  void Render(std::int32_t first, std::int32_t count, char16_t sep, const Sink& sink) const override {
    std::array<numeric::ScheduleRow, kPassRows> pass;
    RowTexts texts;
    for (std::int32_t done = 0; done < count;) {
      const std::int32_t n = std::min(count - done, kPassRows);
      const std::span rows(pass.data(), static_cast<std::size_t>(n));
      Take(first + done, rows);
      for (const numeric::ScheduleRow& row : rows) {
        FillRowTexts(row, monthOffset_, sep, texts);
        sink(texts);
      }
      done += n;
    }
  }

 private:
  void Take(std::int32_t first, std::span<numeric::ScheduleRow> out) const {
    if (batch_) {
      batch_(first, out);
      return;
    }
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = source_(first + static_cast<std::int32_t>(i));
  }

  const ScheduleRowSource source_;
  const ScheduleRowsSource batch_;
  const std::int64_t monthOffset_;
};

class CombinedTexts final : public TableRows {
 public:
  explicit CombinedTexts(CombinedRowsSource batch) : batch_(std::move(batch)) {}

  std::span<const std::u16string_view> Captions() const override { return kCombinedCaptions; }

  std::int64_t FirstMonth() const override {
    numeric::CombinedRow row;
    batch_(0, std::span(&row, 1));
    return row.month;
  }

  void Render(std::int32_t first, std::int32_t count, char16_t sep, const Sink& sink) const override {
    // A combined row is six cent amounts: a pass of them stays small.
    std::array<numeric::CombinedRow, kPassRows / 2> pass;
    RowCells cells;
    for (std::int32_t done = 0; done < count;) {
      const std::int32_t n = std::min(count - done, static_cast<std::int32_t>(pass.size()));
      const std::span rows(pass.data(), static_cast<std::size_t>(n));
      batch_(first + done, rows);
      for (const numeric::CombinedRow& row : rows) {
        const std::span<CellText, kCombinedCells> combined(cells.data(), kCombinedCells);
        FillCombinedRowTexts(row, sep, combined);
        sink(combined);
      }
      done += n;
    }
  }

 private:
  const CombinedRowsSource batch_;
};

}  // namespace

std::shared_ptr<const TableRows> ScheduleRowTexts(ScheduleRowSource source, std::int64_t monthOffset,
                                                  ScheduleRowsSource batch) {
  return std::make_shared<ScheduleTexts>(std::move(source), monthOffset, std::move(batch));
}

std::shared_ptr<const TableRows> CombinedRowTexts(CombinedRowsSource batch) {
  return std::make_shared<CombinedTexts>(std::move(batch));
}

}  // namespace jorvane::schedule
