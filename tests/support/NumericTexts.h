#pragma once
// The numeric core's values as text, for the Qt-free tests' failure messages
// and the output table of every processor: no Qt, no test framework.

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "numeric/AmountCents.h"
#include "numeric/Extended.h"
#include "numeric/NumberText.h"
#include "numeric/Schedule.h"

namespace jorvane::testsupport {

// A row's or a result's texts, as the panel shows them.
using Texts = std::vector<std::u16string>;

// UTF-8, control characters shown as \uXXXX.
inline std::string Utf8(const std::u16string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    char32_t c = s[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (s[++i] - 0xDC00);
    }
    if (c < 0x20 || c == 0x7F) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04X", static_cast<unsigned>(c));
      out += buf;
    } else if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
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
