#pragma once
// The texts of one schedule row, exactly as the table shows them: the month
// number and four amount texts. Shared by the table, the clipboard and every
// export, so all of them show the same cells. Pure C++, no Qt.
//
// Exports render millions of rows, so a cell is a small fixed buffer (no
// allocation), filled by numeric::WriteAmountText.

#include <array>
#include <cstdint>
#include <string_view>

#include "numeric/Schedule.h"

namespace jorvane::calc {

// A cell's text in a fixed buffer.
class CellText {
 public:
  static constexpr std::size_t kCapacity = 40;

  std::u16string_view View() const { return {text_.data(), size_}; }
  void Assign(std::u16string_view text);
  // Appends one unit; the caller keeps within kCapacity.
  void Push(char16_t c) { text_[size_++] = c; }
  void Clear() { size_ = 0; }

 private:
  std::array<char16_t, kCapacity> text_{};
  std::size_t size_ = 0;
};

// numeric::AmountText(x, sep), without allocating.
void AmountCell(double x, char16_t sep, CellText& out);

constexpr int kRowCells = 5;
using RowTexts = std::array<CellText, kRowCells>;

// The column captions, which head the table and every copy of it.
inline constexpr std::u16string_view kColumnCaptions[kRowCells] = {
    u"期次", u"偿还本息", u"偿还利息", u"偿还本金", u"剩余本金",
};

// Cell `column` of the row: 0 the period (the row's month plus
// `monthOffset`), then payment, interest, principal, remaining principal.
void FillCell(const numeric::ScheduleRow& row, int column, std::int64_t monthOffset, char16_t sep,
              CellText& out);
// All five cells.
void FillRowTexts(const numeric::ScheduleRow& row, std::int64_t monthOffset, char16_t sep, RowTexts& out);

}  // namespace jorvane::calc
