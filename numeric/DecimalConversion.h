#pragma once
// Exact conversions between decimal and the extended format, done in
// integers: the powers of ten that the decimal reading scales by, and the
// 18 significant digits that every output form starts from.

#include <cstdint>

#include "numeric/Extended.h"

namespace jorvane::numeric {

// The extended value nearest to 10^p (ties to even), 0 <= p <= 4932;
// 10^0 .. 10^27 are exact. 10^4932 is the largest finite power.
//   PowerOfTen(3) == 1000;  PowerOfTen(4932) is about 1.0e4932.
constexpr int kMaxPowerOfTen = 4932;
Extended PowerOfTen(int p);

// |x| for finite non-zero x as 0.d1 d2 ... d18 x 10^exponent, d1 not 0, the
// 18 digits correctly rounded to nearest from x's exact value, ties to even.
//   78.125 -> "781250000000000000", 2;   1e-5 -> "100000000000000000", -4;
//   0.1 (the double) -> "100000000000000006", 0 (0.1000000000000000055511...).
struct SignificantDigits {
  char digit[18];
  int exponent;
};
SignificantDigits EighteenDigits(Extended x);

}  // namespace jorvane::numeric
