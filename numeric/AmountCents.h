#pragma once
// What an amount text shows, as a number of whole cents, exactly.
//
// Rules that compare amounts compare what the user sees, not the doubles
// behind them: 1666.6666666666667 and 1666.666666666667 both show 1666.67
// and count as equal. The cents come from the same digit generation as
// AmountText (18 significant digits, half up to two decimals), in integers,
// with no floating point.
//
// Below 10^18 yuan an amount text shows the value to the cent, and the cents
// are exactly those of the text. From 10^18 yuan on the text is in exponent
// form ("1.23456789012345678E20") and shows 18 significant digits: the value
// it shows is still a whole number of yuan, so it is kept the same way, as
// those digits times a power of ten. Two amounts that differ only beyond
// the 18th digit then compare equal, as their texts do.
//
//   CentsShown(83428.5649)  -> 8342856            (text "83428.56")
//   CentsShown(50000.0)     -> 5 x 10^6           (text "50000.00")
//   CentsShown(-0.004)      -> 0                  (text "0.00", no sign)
//   CentsShown(1.5e20)      -> 15 x 10^20         (text "1.5E20")
//
// Amounts that add up what texts show (a combined loan's months are the sums
// of its two parts' shown amounts) add and subtract as cents, exactly, and
// are written back as the text any double showing those cents has:
//   CentsShown(0.125) + CentsShown(2.675)  -> 280        (text "2.80": 0.13 + 2.67)
//   CentsShown(1.5) - CentsShown(2.0)      -> -50        (text "-0.50")

#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "numeric/Extended.h"

namespace jorvane::numeric {

struct AmountCents {
  bool negative = false;
  std::uint64_t significand = 0;  // at most 18 digits, no trailing zero; 0 for zero
  int scale = 0;                  // cents = significand x 10^scale; 0 or more

  // The cents as one integer when they fit in 64 bits (every text below about
  // 9.2 x 10^16 yuan), else nothing.
  std::optional<std::int64_t> Whole() const;

  // Exact comparison of the values shown (a zero is never negative).
  friend std::strong_ordering operator<=>(const AmountCents& a, const AmountCents& b);
  friend bool operator==(const AmountCents& a, const AmountCents& b) = default;
};

// The cents the amount text of x shows. For a double, AmountText(x) is that
// text; an extended value is taken exactly as it is (no rounding to double
// first). Throws std::invalid_argument for an infinity or a NaN, which have
// no amount (their texts are "INF" and "NAN").
AmountCents CentsShown(Extended x);

// Whole cents (from 0 up to about 9.2 x 10^16 yuan and down as far).
AmountCents CentsOf(std::int64_t cents);

// Sums and differences of what texts show. Exact while the result has at
// most 18 significant digits: always below 10^16 yuan. Beyond, no text can
// show it: it is rounded to 18 significant digits, half away from zero.
AmountCents operator-(const AmountCents& a);
AmountCents operator+(const AmountCents& a, const AmountCents& b);
AmountCents operator-(const AmountCents& a, const AmountCents& b);

// The amount text of the cents into `out` (room for kAmountTextMax units),
// exactly as AmountText and WriteAmountText write a double that shows them:
// two decimals, no sign for zero, "1.5E20" forms from 10^18 yuan on. Returns
// its length.
//   281 -> "2.81";  -50 -> "-0.50";  15 x 10^20 -> "1.5E20"
std::size_t WriteAmountText(const AmountCents& cents, char16_t sep, char16_t* out);
std::u16string AmountText(const AmountCents& cents, char16_t sep);

}  // namespace jorvane::numeric
