#include "cli/Echo.h"

#include <algorithm>

#include "numeric/Utf8.h"

namespace jorvane::cli {

namespace {

// At most `limit` characters (code points and ill-formed bytes), then "…".
std::string Shown(std::string_view text, std::size_t limit) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (std::size_t shown = 0; !text.empty(); ++shown) {
    if (shown == limit) return out + "…";
    const numeric::CodePoint s = numeric::FirstUtf8(text);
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

}  // namespace

std::string Echo(std::string_view text) { return Shown(text, 64); }
std::string Escape(std::string_view text) { return Shown(text, std::string_view::npos); }

}  // namespace jorvane::cli
