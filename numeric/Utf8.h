#pragma once
// UTF-8, the one codec of the tree: strict where it reads (a text that is
// not well-formed UTF-8 throughout is not read at all, so that no lenient
// reading turns it into some other value) and where it writes (only scalar
// values, never a surrogate).
//
//   DecodeUtf8("\xE4\xB8\x87" "10")  -> u"万10"
//   DecodeUtf8("\xC0\xB1")           -> nothing (an overlong "1")
//   AppendUtf8(out, u"万10")         appends E4 B8 87 31 30
//   AppendUtf8(out, u"\xD800" "1")   appends EF BF BD 31 (U+FFFD for the lone
//                                    surrogate, which has no UTF-8 form)
//
// Well-formed: each code point U+0000..U+D7FF, U+E000..U+10FFFF in its
// shortest form, that is one of these byte patterns and nothing else:
//
//   00..7F                          U+0000..U+007F    41 -> U+0041
//   C2..DF 80..BF                   U+0080..U+07FF    C2 80 -> U+0080, DF BF -> U+07FF
//   E0 A0..BF 80..BF                U+0800..U+0FFF    E0 A0 80 -> U+0800
//   E1..EC, EE..EF 80..BF 80..BF    U+1000..U+FFFF    E4 B8 87 -> U+4E07 (万)
//   ED 80..9F 80..BF                U+D000..U+D7FF    ED 9F BF -> U+D7FF
//   F0 90..BF 80..BF 80..BF         U+10000..U+3FFFF  F0 90 80 80 -> U+10000
//   F1..F3 80..BF 80..BF 80..BF     U+40000..U+FFFFF
//   F4 80..8F 80..BF 80..BF         U+100000..U+10FFFF  F4 8F BF BF -> U+10FFFF
//
// Ill-formed, for example:
//
//   C0 B1, C1 BF, E0 9F BF, F0 8F BF BF   overlong forms ("1", U+007F, U+07FF, U+FFFF)
//   ED A0 80 .. ED BF BF                  the surrogates U+D800..U+DFFF
//   F4 90 80 80, F5..FF                   beyond U+10FFFF
//   80..BF first                          a continuation byte with no lead
//   E4 B8 at the end, E4 41               a sequence cut short

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace jorvane::numeric {

// A code point at the start of a text and its length in code units (1..4
// bytes, 1..2 UTF-16 units), or length 0 when the text is empty or starts
// with no well-formed sequence (then its first unit alone is what is wrong).
struct CodePoint {
  char32_t code = 0;
  std::size_t length = 0;
};

// The sequence at the start of UTF-8 bytes.
//   FirstUtf8("\xE4\xB8\x87" "1") -> {U+4E07, 3};  FirstUtf8("\xE4\xB8") -> {0, 0}
CodePoint FirstUtf8(std::string_view text);
// The code point at the start of UTF-16: a pair of surrogates is one; a
// surrogate not so paired is length 0.
//   FirstUtf16(u"\U0001F600") -> {U+1F600, 2};  FirstUtf16(u"\xDC00") -> {0, 0}
CodePoint FirstUtf16(std::u16string_view text);

// The whole text as UTF-16, or nothing when any of it is ill-formed.
std::optional<std::u16string> DecodeUtf8(std::string_view text);

// Appends the UTF-8 form of `code`, a scalar value (not a surrogate, at most
// U+10FFFF).
void AppendUtf8(std::string& out, char32_t code);
// Appends UTF-16 text as UTF-8, each lone surrogate as U+FFFD.
void AppendUtf8(std::string& out, std::u16string_view text);

}  // namespace jorvane::numeric
