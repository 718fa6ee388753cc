/*
 * Converts between UTF-8 and UTF-16 one code point at a time, with no state kept between calls.
 * The two readers look only at the start of a text and give length 0 for empty and ill-formed
 * input alike, so the loops test for empty text first and can take 0 to mean malformed. Decoding
 * then drops the whole result, while encoding substitutes a character and goes on.
 */
#include "numeric/Utf8.h"

namespace jorvane::numeric {

CodePoint FirstUtf8(std::string_view text) {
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
  // Checked before the loop, so that each text[i] there is in range.
  if (text.size() < length) return {};
  for (std::size_t i = 1; i < length; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < (i == 1 ? low : 0x80) || c > (i == 1 ? high : 0xBF)) return {};
    code = (code << 6) | (c & 0x3F);
  }
  return {code, length};
}

CodePoint FirstUtf16(std::u16string_view text) {
  if (text.empty()) return {};
  const char32_t first = text[0];
  if (first < 0xD800 || first > 0xDFFF) return {first, 1};
  if (first > 0xDBFF || text.size() < 2 || text[1] < 0xDC00 || text[1] > 0xDFFF) return {};
  // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
  return {0x10000 + ((first - 0xD800) << 10) + (text[1] - 0xDC00), 2};
}

std::optional<std::u16string> DecodeUtf8(std::string_view text) {
  std::u16string out;
  // Enough for any input: no sequence yields more UTF-16 units than it has bytes.
  out.reserve(text.size());
  while (!text.empty()) {
    const CodePoint s = FirstUtf8(text);
    // Going on with length 0 would remove nothing and loop forever.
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

void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
    return;
  }
  // The lead byte carries the length; each continuation byte six bits.
  const int tail = code < 0x800 ? 1 : code < 0x10000 ? 2 : 3;
  static constexpr unsigned char kLead[] = {0x00, 0xC0, 0xE0, 0xF0};
  // U+4E07 has tail 2: E0 | 4 gives E4, then shifts 6 and 0 give B8 and 87.
  out += static_cast<char>(kLead[tail] | (code >> (6 * tail)));
  for (int shift = 6 * (tail - 1); shift >= 0; shift -= 6)
    out += static_cast<char>(0x80 | ((code >> shift) & 0x3F));
}

void AppendUtf8(std::string& out, std::u16string_view text) {
  while (!text.empty()) {
    // Amounts and month numbers are ASCII: a unit a byte, without the calls.
    if (text[0] < 0x80) {
      out += static_cast<char>(text[0]);
      text.remove_prefix(1);
      continue;
    }
    const CodePoint s = FirstUtf16(text);
    AppendUtf8(out, s.length == 0 ? U'\uFFFD' : s.code);
    // A lone surrogate uses up one unit only, so the unit after it is still read.
    text.remove_prefix(s.length == 0 ? 1 : s.length);
  }
}

}  // namespace jorvane::numeric
