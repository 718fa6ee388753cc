#pragma once
// Exact number texts: the readings users' input goes through and the forms in
// which numbers are written back. Pure C++, no widgets; the decimal separator
// is always passed in by the caller (the regional one in the program).
//
// Extended precision here means the x87 80-bit format as numeric/Extended.h
// computes it: 64-bit significand, round to nearest, ties to even, the same
// bits on every processor. Every rule below relies on it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "numeric/Extended.h"

namespace jorvane::numeric {

// ---- Readings --------------------------------------------------------------

// Integer reading. Leading spaces (0x20), an optional sign, then either decimal
// digits (-2147483648..2147483647, leading zeros allowed) or a hexadecimal
// prefix ("$", "x", "X", "0x", "0X") with at most FFFFFFFF, taken as a 32-bit
// two's-complement value and then negated if a minus came first.
//   "007" -> 7;  "-0" -> 0;  "$10" -> 16;  "0xFFFFFFFF" -> -1;
//   "2147483648", "1 2", "1.0", "+", "0x" -> no value.
std::optional<std::int32_t> ReadInteger(std::u16string_view text);

// Decimal reading. Spaces (0x20 only) around; sign; digits with at most one
// separator `sep` (".5", "5." and a lone separator read); optional exponent
// "E"/"e" with sign and digits (its digits may be missing: "1E" is 1; digits
// are taken while the exponent is below 500, a digit left after that fails).
// The value is the whole digit string built in extended precision (times 10,
// plus the digit, each rounded), scaled by the nearest extended value to the
// power of ten, sign last. Any step leaving the extended range fails.
//   "3.255" -> the extended nearest 3.255;  "1E4932" -> about 1e4932;
//   "1E4933" -> no value (overflow);
//   "1,000" (sep '.') -> no value;  "1.5\r\n" -> no value.
std::optional<Extended> ReadDecimal(std::u16string_view text, char16_t sep);

// Removes every leading and trailing character with a code of 0x20 or lower.
std::u16string_view TrimControls(std::u16string_view text);

// ---- Digit generation -------------------------------------------------------

// |x| as 0.d1 d2 ... x 10^k, from its 18 significant digits rounded to nearest,
// then cut to at most `maxDigits` digits and `maxDecimals` decimals, rounding
// half up on the 18-digit form; trailing zeros dropped. A value that rounds to
// zero has no digits, k = 0 and is never negative.
//   78.125, 18, 2 -> "7813", k 2;   -0.004, 18, 2 -> zero, not negative.
struct Digits {
  char digit[18];  // '0'..'9', `count` of them
  int count = 0;
  int exponent = 0;  // k
  bool negative = false;
};
Digits GenerateDigits(Extended x, int maxDigits, int maxDecimals);

// ---- Output forms -----------------------------------------------------------

// Amount text: exactly two decimals, no sign for a value that rounds to zero,
// no thousands separator; 10^18 and more in magnitude as "1E18"-style text.
//   16800.602222 -> "16800.60";  1.005 -> "1.00";  -0.005 -> "-0.01";
//   1e18 -> "1E18".
std::u16string AmountText(double x, char16_t sep);

// The same text into `out` (room for kAmountTextMax units) without
// allocating, for exports of millions of cells; returns its length. Amounts
// below 10^13 whose cents are clear of a half cent come straight from the
// binary value in integers; the rest (ties such as 78.125 among them) from
// the 18 digits, as AmountTextByDigits.
inline constexpr std::size_t kAmountTextMax = 32;
std::size_t WriteAmountText(double x, char16_t sep, char16_t* out);

// The amount text by way of the 18-digit decimal form, for every value: what
// AmountText and WriteAmountText give, computed the long way.
std::u16string AmountTextByDigits(double x, char16_t sep);

// Decimal normal form: at most 15 significant digits, no trailing zeros;
// exponent form when the value is 10^15 or more or below 10^-4.
//   100 -> "100";  0.0001 -> "0.0001";  9.9e-5 -> "9.9E-5";  1e15 -> "1E15".
std::u16string NormalForm(Extended x, char16_t sep);

// Integer normal form: decimal digits, minus sign when negative.
std::u16string IntegerText(std::int32_t value);

// ---- Rounding ---------------------------------------------------------------

// Rounds x half up to `places` decimals of its 15-significant-digit form:
//   3.255 -> 3.26;  1.005 -> 1.01;  2.0049999999999999 -> 2.01.
// Throws EOverflow when the 15-digit form lies beyond the double range
// (1.7976931348623157E308 becomes 1.79769313486232E308).
double RoundToDecimals(int places, double x, char16_t sep);

// Stores an extended value as a double; throws EOverflow when it leaves the
// double range (an underflow to zero or a subnormal passes).
double StoreDouble(Extended x);

// ---- Field readers (the text side of the edit readers) ----------------------

// Outcome of reading one input field. When `valid`, `value` is what the field
// holds and `text` is what the edit shows afterwards.
template <typename T>
struct FieldRead {
  bool valid = false;
  T value{};
  std::u16string text;
};

// Whole-number field: trim, read, reject negatives. An empty field takes
// `defaultValue` when it is not negative (shown in decimal normal form).
FieldRead<std::int32_t> ReadIntField(std::u16string_view text, std::int32_t defaultValue, char16_t sep);

// Decimal field: trim, read, store as double (beyond the double range is
// invalid), reject negatives, round to two places. Throws EOverflow from the
// rounding (see RoundToDecimals); that error is not an invalid field.
FieldRead<double> ReadFloatField(std::u16string_view text, double defaultValue, char16_t sep);

}  // namespace jorvane::numeric
