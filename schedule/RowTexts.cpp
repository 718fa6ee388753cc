#include "schedule/RowTexts.h"

#include <algorithm>
#include <cstdint>

#include "numeric/NumberText.h"

namespace jorvane::schedule {

namespace {

// Writes the decimal digits of v (v >= 0).
void PushDigits(std::uint64_t v, CellText& out) {
  char16_t digits[20];
  int n = 0;
  do {
    digits[n++] = static_cast<char16_t>(u'0' + v % 10);
    v /= 10;
  } while (v != 0);
  while (n > 0) out.Push(digits[--n]);
}

}  // namespace

void CellText::Assign(std::u16string_view text) {
  size_ = std::min(text.size(), kCapacity);
  std::copy_n(text.data(), size_, text_.data());
}

void AmountCell(double x, char16_t sep, CellText& out) {
  out.Clear();
  char16_t text[numeric::kAmountTextMax];
  const std::size_t n = numeric::WriteAmountText(x, sep, text);
  for (std::size_t i = 0; i < n; ++i) out.Push(text[i]);
}

void AmountCell(const numeric::AmountCents& cents, char16_t sep, CellText& out) {
  out.Clear();
  char16_t text[numeric::kAmountTextMax];
  const std::size_t n = numeric::WriteAmountText(cents, sep, text);
  for (std::size_t i = 0; i < n; ++i) out.Push(text[i]);
}

void FillCell(const numeric::ScheduleRow& row, int column, std::int64_t monthOffset, char16_t sep,
              CellText& out) {
  switch (column) {
    case 0:
      // Months run from 1; with an offset they stay far inside 64 bits.
      out.Clear();
      PushDigits(static_cast<std::uint64_t>(std::int64_t{row.month} + monthOffset), out);
      break;
    case 1: AmountCell(row.payment, sep, out); break;
    case 2: AmountCell(row.interest, sep, out); break;
    case 3: AmountCell(row.principal, sep, out); break;
    default: AmountCell(row.remaining, sep, out); break;
  }
}

void FillRowTexts(const numeric::ScheduleRow& row, std::int64_t monthOffset, char16_t sep, RowTexts& out) {
  for (int column = 0; column < kRowCells; ++column) FillCell(row, column, monthOffset, sep, out[column]);
}

void FillCombinedRowTexts(const numeric::CombinedRow& row, char16_t sep,
                          std::span<CellText, kCombinedCells> out) {
  out[0].Clear();
  PushDigits(static_cast<std::uint64_t>(row.month), out[0]);
  const numeric::AmountCents* amounts[] = {&row.payment,   &row.interest,    &row.principal,
                                           &row.remaining, &row.fundPayment, &row.commercialPayment};
  for (int i = 0; i < kCombinedCells - 1; ++i) AmountCell(*amounts[i], sep, out[i + 1]);
}

}  // namespace jorvane::schedule
