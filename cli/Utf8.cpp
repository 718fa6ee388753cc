#include "cli/Utf8.h"

#include <algorithm>

namespace jorvane::cli {

Utf8Sequence FirstUtf8(std::string_view text) {
  if (text.empty()) return {};
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80) return {lead, 1};
  // The length and the range of the second byte, which alone rules out the
  // overlong forms, the surrogates and what lies beyond U+10FFFF.
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;
  char32_t code = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return {};
  }
  if (text.size() < length) return {};
  for (std::size_t i = 1; i < length; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < (i == 1 ? low : 0x80) || c > (i == 1 ? high : 0xBF)) return {};
    code = (code << 6) | (c & 0x3F);
  }
  return {code, length};
}

std::optional<std::u16string> DecodeUtf8(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const Utf8Sequence s = FirstUtf8(text);
    if (s.length == 0) return std::nullopt;
    if (s.code >= 0x10000) {
      out += static_cast<char16_t>(0xD800 + ((s.code - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((s.code - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(s.code);
    }
    text.remove_prefix(s.length);
  }
  return out;
}

std::string Echo(std::string_view text) {
  constexpr std::size_t kShown = 64;
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (std::size_t shown = 0; !text.empty(); ++shown) {
    if (shown == kShown) return out + "…";
    const Utf8Sequence s = FirstUtf8(text);
    const bool control = s.length > 0 && (s.code < 0x20 || (s.code >= 0x7F && s.code <= 0x9F));
    if (s.length == 0 || control) {
      // An ill-formed byte is one character; a control character's bytes are.
      for (std::size_t i = 0; i < std::max<std::size_t>(s.length, 1); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        out += "\\x";
        out += kHex[b >> 4];
        out += kHex[b & 0xF];
      }
    } else {
      out.append(text.substr(0, s.length));
    }
    text.remove_prefix(std::max<std::size_t>(s.length, 1));
  }
  return out;
}

}  // namespace jorvane::cli
