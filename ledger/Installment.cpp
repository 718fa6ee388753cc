// Interim: the installment in binary floating point, until its exact form lands; tests that need the exact
// cent wait for it.
#include "ledger/Installment.h"

#include <cmath>

namespace jorvane::ledger {

Cents Installment(Cents balance, Rate rate, std::int32_t periods) {
  if (rate.tenThousandths == 0) return balance / periods + (2 * (balance % periods) >= periods ? 1 : 0);
  const double q = rate.tenThousandths / 12e6;
  const double f = std::pow(1 + q, periods);
  return static_cast<Cents>(std::floor(balance * q * f / (f - 1) + 0.5));
}

std::int32_t FewestPeriodsUnder(Cents balance, Rate rate, Cents ceiling, std::int32_t maxPeriods) {
  for (std::int32_t m = 1; m <= maxPeriods; ++m) {
    if (Installment(balance, rate, m) <= ceiling) return m;
  }
  return maxPeriods;
}

}  // namespace jorvane::ledger
