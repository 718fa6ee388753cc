#pragma once
// The core's extended values and the x87's long double share the 80-bit
// encoding: these move a value between the two, bit for bit. For the x86-64
// builds only, where the hardware is the oracle of our arithmetic.

#include <cfloat>
#include <cstdint>
#include <cstring>

#include "numeric/Extended.h"

static_assert(LDBL_MANT_DIG == 64, "long double is the x87's 80-bit format only on x86");

namespace jorvane::testsupport {

inline long double ToLongDouble(numeric::Extended x) {
  long double v = 0;
  const std::uint64_t m = x.Significand();
  const std::uint16_t se = x.SignExponent();
  std::memcpy(&v, &m, 8);
  std::memcpy(reinterpret_cast<char*>(&v) + 8, &se, 2);
  return v;
}

inline numeric::Extended FromLongDouble(long double v) {
  std::uint64_t m;
  std::uint16_t se;
  std::memcpy(&m, &v, 8);
  std::memcpy(&se, reinterpret_cast<const char*>(&v) + 8, 2);
  return numeric::Extended::FromBits(se, m);
}

}  // namespace jorvane::testsupport
