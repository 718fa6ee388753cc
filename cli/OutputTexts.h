#pragma once
// Small pieces every output of jorvane-cli shares.
//
//   Ascii(numeric::AmountText(16800.602222, u'.'))   // "16800.60"
//   Words(numeric::EventWords({60, {}, 3.6}, u'.'))  // "第 60 期后年利率改为 3.6%"
//   MethodName(RepaymentMethod::EqualPrincipal)      // "等额本金"

#include <cstdint>
#include <string>

#include "numeric/Schedule.h"

namespace jorvane::cli {

// The core's texts are UTF-16 of ASCII characters alone (digits, signs, the
// '.' separator and exponent letters), so each unit is one byte.
inline std::string Ascii(const std::u16string& s) { return {s.begin(), s.end()}; }

// The core's words (numeric/EventWords.h: CJK, full-width punctuation and
// ASCII, no surrogates) in UTF-8.
inline std::string Words(const std::u16string& s) {
  std::string out;
  for (const char16_t c : s) {
    const auto byte = [](unsigned v) { return static_cast<char>(v); };
    if (c < 0x80) {
      out += byte(c);
    } else if (c < 0x800) {
      out += {byte(0xC0 | (c >> 6)), byte(0x80 | (c & 0x3F))};
    } else {
      out += {byte(0xE0 | (c >> 12)), byte(0x80 | ((c >> 6) & 0x3F)), byte(0x80 | (c & 0x3F))};
    }
  }
  return out;
}

inline const char* MethodName(numeric::RepaymentMethod m) {
  return m == numeric::RepaymentMethod::EqualInstallment ? "等额本息" : "等额本金";
}

// Rows taken from the core at a time: one forward pass each.
constexpr std::int32_t kBlock = 4096;

}  // namespace jorvane::cli
