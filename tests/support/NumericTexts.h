#pragma once
// The numeric core's values as text, for the Qt-free tests' failure messages
// and the output table of every processor: no Qt, no test framework.

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "numeric/AmountCents.h"
#include "numeric/Extended.h"
#include "numeric/NumberText.h"
#include "numeric/Schedule.h"
#include "numeric/Utf8.h"

namespace jorvane::testsupport {

// A row's or a result's texts, as the panel shows them.
using Texts = std::vector<std::u16string>;

// UTF-8, control characters shown as \uXXXX, and so is a lone surrogate,
// which has no UTF-8 form.
inline std::string Utf8(const std::u16string& s) {
  std::string out;
  for (std::u16string_view rest = s; !rest.empty();) {
    const numeric::CodePoint c = numeric::FirstUtf16(rest);
    const char32_t code = c.length == 0 ? rest[0] : c.code;
    if (c.length == 0 || code < 0x20 || code == 0x7F) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04X", static_cast<unsigned>(code));
      out += buf;
    } else {
      numeric::AppendUtf8(out, code);
    }
    rest.remove_prefix(c.length == 0 ? 1 : c.length);
  }
  return out;
}

// {"a", "b"}, each in UTF-8.
inline std::string Utf8(const Texts& texts) {
  std::string out = "{";
  for (std::size_t i = 0; i < texts.size(); ++i) out += (i ? ", \"" : "\"") + Utf8(texts[i]) + "\"";
  return out + "}";
}

// ASCII, any other character as '?': the same bytes on every processor and
// in every locale.
inline std::string Ascii(const std::u16string& s) {
  std::string out;
  for (char16_t c : s) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

// The double and its bits: "0.10000000000000001 (3FB999999999999A)".
inline std::string Hex(double d) {
  std::uint64_t b;
  std::memcpy(&b, &d, sizeof b);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.17g (%016" PRIX64 ")", d, b);
  return buf;
}

// Sign and exponent, then the significand: "3FFF:8000000000000000".
inline std::string Hex(numeric::Extended x) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04X:%016" PRIX64, x.SignExponent(), x.Significand());
  return buf;
}

// An amount as the panel shows it (full stop as separator).
inline std::u16string Amount(double v) { return numeric::AmountText(v, u'.'); }
// The same of an amount in cents.
inline std::u16string Shown(const numeric::AmountCents& c) { return numeric::AmountText(c, u'.'); }

inline std::u16string Number(std::int64_t n) {
  const std::string digits = std::to_string(n);
  return std::u16string(digits.begin(), digits.end());
}

// Month, payment, interest, principal, remaining: a table row's cells.
inline Texts RowTexts(const numeric::ScheduleRow& r) {
  return {Number(r.month), Amount(r.payment), Amount(r.interest), Amount(r.principal), Amount(r.remaining)};
}

}  // namespace jorvane::testsupport
