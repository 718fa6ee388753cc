#include "calc/RowTexts.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "numeric/NumberText.h"

namespace jorvane::calc {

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
  size_ = std::min(text.size(), Capacity);
  std::copy_n(text.data(), size_, text_.data());
}

// x = m / 2^shift exactly (m the 53-bit significand), so 100|x| = v / 2^shift
// with v = 100 m below 2^60: the whole cents c and the rest r are exact
// integers. The amount text rounds the 18-digit decimal form of x, which lies
// within one unit of its 18th digit of x; in units of 2^-shift cents that
// unit is below v / 10^17. So where r is farther than v / 2^53 (more than
// v / 10^16) from half a cent, rounding the 18-digit form and rounding x
// itself agree, and the text follows from c alone. Nearer than that (ties
// such as 78.125 among them) the decimal form decides, and
// numeric::AmountText is asked.
bool QuickAmountText(double x, char16_t sep, CellText& out) {
  out.Clear();
  const double a = std::fabs(x);
  if (!(a < 1e13)) return false;  // also NaN; 10^18 and up take the exponent form
  if (a < 0.004) {                // under 0.4 cents: 0.00, never signed
    out.Push(u'0');
    out.Push(sep);
    out.Push(u'0');
    out.Push(u'0');
    return true;
  }
  // a is a normal double here: a = m * 2^(field - 1075).
  const auto bits = std::bit_cast<std::uint64_t>(a);
  const auto field = static_cast<int>(bits >> 52);
  const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  const int shift = 1075 - field;  // 9..60 for 0.004 <= a < 10^13
  const std::uint64_t v = m * 100;
  std::uint64_t cents = v >> shift;
  const std::uint64_t rest = v & ((std::uint64_t{1} << shift) - 1);
  const std::uint64_t half = std::uint64_t{1} << (shift - 1);
  const std::uint64_t margin = (v >> 53) + 2;  // v / 2^53 exceeds v / 10^16
  const std::uint64_t distance = rest > half ? rest - half : half - rest;
  if (distance <= margin) return false;
  if (rest > half) ++cents;

  if (x < 0 && cents != 0) out.Push(u'-');
  PushDigits(cents / 100, out);
  out.Push(sep);
  out.Push(static_cast<char16_t>(u'0' + cents / 10 % 10));
  out.Push(static_cast<char16_t>(u'0' + cents % 10));
  return true;
}

void AmountCell(double x, char16_t sep, CellText& out) {
  if (QuickAmountText(x, sep, out)) return;
  out.Assign(numeric::AmountText(x, sep));
}

void FillCell(const numeric::ScheduleRow& row, int column, std::int64_t monthOffset, char16_t sep,
              CellText& out) {
  switch (column) {
    case 0:
      // Months run from 1; with an offset they stay far inside 64 bits.
      out.Clear();
      PushDigits(static_cast<std::uint64_t>(std::int64_t{row.month} + monthOffset), out);
      break;
    case 1:
      AmountCell(row.payment, sep, out);
      break;
    case 2:
      AmountCell(row.interest, sep, out);
      break;
    case 3:
      AmountCell(row.principal, sep, out);
      break;
    default:
      AmountCell(row.remaining, sep, out);
      break;
  }
}

void FillRowTexts(const numeric::ScheduleRow& row, std::int64_t monthOffset, char16_t sep,
                  RowTexts& out) {
  for (int column = 0; column < kRowCells; ++column)
    FillCell(row, column, monthOffset, sep, out[column]);
}

}  // namespace jorvane::calc
