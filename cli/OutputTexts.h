#pragma once
// Small pieces every output of jorvane-cli shares.
//
//   Ascii(numeric::AmountText(16800.602222, u'.'))   // "16800.60"
//   Words(numeric::EventWords({60, {}, 3.6}, u'.'))  // "第 60 期后年利率改为 3.6%"
//   MethodName(RepaymentMethod::EqualPrincipal)      // "等额本金"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "numeric/Schedule.h"
#include "numeric/Utf8.h"

namespace jorvane::cli {

// The core's texts are UTF-16 of ASCII characters alone (digits, signs, the
// '.' separator and exponent letters), so each unit is one byte.
inline std::string Ascii(const std::u16string& s) { return {s.begin(), s.end()}; }

// The core's words (numeric/EventWords.h) in UTF-8.
inline std::string Words(const std::u16string& s) {
  std::string out;
  numeric::AppendUtf8(out, s);
  return out;
}

inline const char* MethodName(numeric::RepaymentMethod m) {
  return m == numeric::RepaymentMethod::EqualInstallment ? "等额本息" : "等额本金";
}

// Columns a text takes in a terminal: CJK characters two, ASCII one (the
// outputs' texts hold nothing else).
inline std::size_t TerminalColumns(const std::string& utf8) {
  std::size_t n = 0;
  for (const char c : utf8) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      ++n;
    } else if ((b & 0xC0) != 0x80) {
      n += 2;
    }
  }
  return n;
}

// A JSON object's members, one a line at an indent, as Python's json.dumps
// with indent=2 writes them: each value a JSON text already.
using JsonMembers = std::vector<std::pair<std::string, std::string>>;
inline std::string JsonObject(const JsonMembers& members, int indent) {
  const std::string pad(static_cast<std::size_t>(indent) + 2, ' ');
  std::string s = "{\n";
  for (std::size_t i = 0; i < members.size(); ++i) {
    s += pad + "\"" + members[i].first + "\": " + members[i].second + (i + 1 < members.size() ? ",\n" : "\n");
  }
  return s + std::string(static_cast<std::size_t>(indent), ' ') + "}";
}

// Rows taken from the core at a time: one forward pass each.
constexpr std::int32_t kBlock = 4096;

}  // namespace jorvane::cli
