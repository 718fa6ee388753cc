#pragma once
// The texts of one schedule row, exactly as the table shows them: the month
// number and four amount texts, or the seven cells of a combined loan's month
// (the five, then each part's own payment). Shared by the table, the
// clipboard and every export, so all of them show the same cells. Pure C++,
// no Qt.
//
// Exports render millions of rows, so a cell is a small fixed buffer (no
// allocation), filled by numeric::WriteAmountText.
//
//   month 1 of 公积金 60 万元 over 360 months at 3.1 % and 商业 40 万元 over
//   240 months at 3.5 % (numeric/CombinedLoan.h), FillCombinedRowTexts ->
//   "1", "4881.94", "2716.67", "2165.27", "997834.73", "2562.10", "2319.84"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "numeric/AmountCents.h"
#include "numeric/CombinedLoan.h"
#include "numeric/Schedule.h"

namespace jorvane::schedule {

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
// numeric::AmountText(cents, sep), without allocating.
void AmountCell(const numeric::AmountCents& cents, char16_t sep, CellText& out);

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

// The widest row of any table: a dated ledger's row of a combined loan
// (部分 first, then eight columns).
constexpr int kMaxRowCells = 9;
using RowCells = std::array<CellText, kMaxRowCells>;

// The cells of a combined loan's month.
constexpr int kCombinedCells = 7;

// The captions of a combined loan's months, the header of its CSV file too.
inline constexpr std::u16string_view kCombinedCaptions[kCombinedCells] = {
    u"期次", u"偿还本息", u"偿还利息", u"偿还本金", u"剩余本金", u"公积金偿还本息", u"商业偿还本息",
};

// Each column's width on screen in pixels, which a page gives it as its share
// of the paper's width: the month, the four amounts, each part's payment (a
// dated ledger's columns take the same places, its last two a rate's and a
// note's).
inline constexpr int kColumnPixels[kMaxRowCells] = {60, 100, 100, 100, 100, 124, 124, 100, 80};

// The seven cells of a combined month: the month, the sums, each part's payment.
void FillCombinedRowTexts(const numeric::CombinedRow& row, char16_t sep,
                          std::span<CellText, kCombinedCells> out);

}  // namespace jorvane::schedule
