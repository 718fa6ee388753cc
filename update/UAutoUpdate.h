#pragma once
// Is a newer version published? One HTTP GET of the version file, whose whole
// body is one decimal number.

#include <QString>

namespace jorvane::update {

class TAutoUpdate {
 public:
  TAutoUpdate() = delete;

  // True when the body of `address` reads as a number above `current`. The
  // body is taken byte for byte as Latin-1 text and read by the decimal
  // reading with a full stop as separator under any regional settings, and
  // failing that with the regional separator (so "1,5" reads under a comma
  // locale, and "1.5" everywhere); only spaces may stand around the number,
  // so "1.5\r\n" does not read. The value is compared as a double.
  //   body "1.1", current 1.0  -> true      body "1.00" -> false (equal)
  //   body " 2E0 "             -> true      body "1.10", current 1.9 -> false
  // Returns false when the exchange fails in any way (HttpClient.h).
  // Throws numeric::EConvertError when the body does not read (empty, "1,5"
  // under a full stop, "1.2.3", "1.2,3"), and numeric::EOverflow when it reads
  // beyond the double range.
  static bool HasNewVersion(const QString& address, double current);
};

}  // namespace jorvane::update
