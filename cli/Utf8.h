#pragma once
// Strict UTF-8, as the command line reads its arguments: a value that is not
// well-formed UTF-8 throughout is not read at all (it would otherwise read
// through a lenient decoder as some other value). Qt-free.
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

namespace jorvane::cli {

// The sequence at the start of a text: its code point and its length in
// bytes (1..4), or length 0 when the text is empty or starts with no
// well-formed sequence (then the first byte alone is what is wrong).
struct Utf8Sequence {
  char32_t code = 0;
  std::size_t length = 0;
};
Utf8Sequence FirstUtf8(std::string_view text);

// The whole text as UTF-16, or nothing when any of it is ill-formed.
//   "4.9" -> u"4.9";  "\xC0\xAE" -> nothing
std::optional<std::u16string> DecodeUtf8(std::string_view text);

// A text of the command line as a message shows it: control characters
// (U+0000..U+001F, U+007F..U+009F) and the bytes of ill-formed sequences as
// \xNN, one for each byte; the rest as given. Longer than 64 characters
// (code points and such bytes), it is cut after 64 with "…".
//   "\x1B[2J" (ESC [ 2 J, which clears a terminal) -> the text \x1B[2J
std::string Echo(std::string_view text);

}  // namespace jorvane::cli
