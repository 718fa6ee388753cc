// The command line's strict UTF-8: which byte sequences are code points (a
// table at every boundary, then every code point and every two- and
// three-byte sequence), whole texts, and how messages show arguments.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "cli/Utf8.h"

using jorvane::cli::DecodeUtf8;
using jorvane::cli::Echo;
using jorvane::cli::FirstUtf8;

namespace {

// The shortest form of a code point, built by the encoding's definition.
std::string Encoded(char32_t c) {
  // The lambda returns char so that the braced lists below build a string from its bytes; a bare
  // integer there would be a narrowing conversion and not compile.
  const auto byte = [](std::uint32_t v) { return static_cast<char>(static_cast<unsigned char>(v)); };
  // The limits are tested in rising order, so each value takes the first length that fits.
  // Surrogates are not refused here; the caller has to skip them.
  if (c < 0x80) return {byte(c)};
  if (c < 0x800) return {byte(0xC0 | (c >> 6)), byte(0x80 | (c & 0x3F))};
  // For U+4E07 the top four bits give E4, the middle six 0x38 give B8 and the low six 0x07 give
  // 87.
  if (c < 0x10000) return {byte(0xE0 | (c >> 12)), byte(0x80 | ((c >> 6) & 0x3F)), byte(0x80 | (c & 0x3F))};
  return {byte(0xF0 | (c >> 18)), byte(0x80 | ((c >> 12) & 0x3F)), byte(0x80 | ((c >> 6) & 0x3F)),
          byte(0x80 | (c & 0x3F))};
}

}  // namespace

TEST(Utf8, SequencesAtTheBoundaries) {
  struct Case {
    const char* name;
    // A string built from a plain literal ends at its first NUL, so the NUL row gives a count
    // instead.
    std::string bytes;
    // Ill-formed rows hold 0 here as a filler that is not compared.
    char32_t code;       // when well-formed
    std::size_t length;  // 0: ill-formed
  };
  // clang-format off
  const Case cases[] = {
      {"NUL",                      std::string(1, '\0'),  0x0000, 1},
      {"last one-byte",            "\x7F",                0x007F, 1},
      {"first two-byte",           "\xC2\x80",            0x0080, 2},
      {"last two-byte",            "\xDF\xBF",            0x07FF, 2},
      {"first three-byte",         "\xE0\xA0\x80",        0x0800, 3},
      {"万",                       "\xE4\xB8\x87",        0x4E07, 3},
      {"last before surrogates",   "\xED\x9F\xBF",        0xD7FF, 3},
      {"first after surrogates",   "\xEE\x80\x80",        0xE000, 3},
      {"last three-byte",          "\xEF\xBF\xBF",        0xFFFF, 3},
      {"first four-byte",          "\xF0\x90\x80\x80",    0x10000, 4},
      {"last code point",          "\xF4\x8F\xBF\xBF",    0x10FFFF, 4},
      {"only the first sequence",  "1\xC0",               0x0031, 1},
      {"overlong 2-byte '1'",      "\xC0\xB1",            0, 0},
      {"overlong 2-byte U+007F",   "\xC1\xBF",            0, 0},
      {"overlong 3-byte U+0000",   "\xE0\x80\x80",        0, 0},
      {"overlong 3-byte U+07FF",   "\xE0\x9F\xBF",        0, 0},
      {"overlong 4-byte U+0000",   "\xF0\x80\x80\x80",    0, 0},
      {"overlong 4-byte U+FFFF",   "\xF0\x8F\xBF\xBF",    0, 0},
      {"first surrogate",          "\xED\xA0\x80",        0, 0},
      {"last surrogate",           "\xED\xBF\xBF",        0, 0},
      {"U+110000",                 "\xF4\x90\x80\x80",    0, 0},
      {"lead F5",                  "\xF5\x80\x80\x80",    0, 0},
      {"lead FF",                  "\xFF",                0, 0},
      {"lone continuation 80",     "\x80",                0, 0},
      {"lone continuation BF",     "\xBF\x41",            0, 0},
      {"two-byte cut short",       "\xC2",                0, 0},
      {"three-byte cut short",     "\xE4\xB8",            0, 0},
      {"four-byte cut short",      "\xF0\x90\x80",        0, 0},
      {"ASCII in place of a continuation", "\xE4\x41\x87", 0, 0},
      {"continuation above BF",    "\xC2\xC0",            0, 0},
      {"empty",                    "",                    0, 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    const auto s = FirstUtf8(c.bytes);
    // The length counts the first sequence alone, so "1" followed by a stray C0 still gives 1.
    EXPECT_EQ(s.length, c.length) << c.name;
    if (c.length > 0) {
      EXPECT_EQ(s.code, c.code) << c.name;
    }
  }
}

// Every scalar value's shortest form is read back, and no other two- or
// three-byte sequence is one: as many read as there are code points of
// those lengths.
TEST(Utf8, EveryCodePointAndNothingElse) {
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    // Encoded would turn U+D800 into ED A0 80, which the table above expects to be refused.
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    const std::string bytes = Encoded(c);
    const auto s = FirstUtf8(bytes);
    // ASSERT stops at the first mismatch instead of reporting up to a million. The cast makes the
    // value print as a hex number.
    ASSERT_EQ(s.length, bytes.size()) << std::hex << static_cast<std::uint32_t>(c);
    ASSERT_EQ(s.code, c);
  }
  std::int64_t two = 0, three = 0;
  for (std::uint32_t v = 0; v < (1u << 24); ++v) {
    // Each cast keeps the low eight bits, so v runs through all 16,777,216 three-byte strings.
    const char bytes[] = {static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
    // The explicit length is needed because the array has no terminator and may hold zero bytes.
    const std::size_t length = FirstUtf8(std::string_view(bytes, 3)).length;
    if (length == 3) ++three;
    // C2 80 is met with 256 different third bytes; only C2 80 00 is counted.
    if (length == 2 && (v & 0xFF) == 0) ++two;  // each two-byte sequence once
  }
  // That is 1920. The loop above found a distinct sequence for each code point, so an equal count
  // leaves no room for an extra one.
  EXPECT_EQ(two, 0x800 - 0x80);
  // 65536 - 2048 - 2048 = 61440.
  EXPECT_EQ(three, 0x10000 - 0x800 - 0x800);  // without the surrogates
}

TEST(Utf8, WholeTexts) {
  EXPECT_EQ(DecodeUtf8("4.9"), std::u16string(u"4.9"));
  // Empty text is a success with an empty result, although FirstUtf8 reports length 0 for it.
  EXPECT_EQ(DecodeUtf8(""), std::u16string());
  // One sequence of each length: ten bytes become five UTF-16 units, as U+1F600 takes a surrogate
  // pair.
  EXPECT_EQ(DecodeUtf8("1\xC2\x80\xE4\xB8\x87\xF0\x9F\x98\x80"), std::u16string(u"1\u0080\u4E07\U0001F600"));
  // One ill-formed sequence anywhere refuses the whole text.
  for (const std::string bad : {"\xC0\xB1\xC0\xB0",
                                "4\xC0\xAE"
                                "9",
                                "10\xED\xA0\x80", "\xF4\x90\x80\x80", "10\xE4\xB8",
                                "\x80"
                                "10"}) {
    // The bad bytes stand at the start, middle or end, so readable digits around them must not
    // yield a partial result.
    EXPECT_EQ(DecodeUtf8(bad), std::nullopt) << bad;
  }
}

TEST(Utf8, EchoedArguments) {
  struct Case {
    std::string text, shown;
  };
  const std::string a64(64, 'a');
  std::string cjk64;
  // This makes 192 bytes but 64 characters, which shows that the cut counts characters.
  for (int i = 0; i < 64; ++i) cjk64 += "万";
  // Some literals are split because a hex escape would swallow a following hex digit, as in \x9B2.
  // An escaped byte counts as one towards the limit of 64, though it is shown as four characters.
  const Case cases[] = {
      {"10", "10"},
      {"等额本息", "等额本息"},
      {"\x1B[2J", "\\x1B[2J"},
      {std::string("a\0b", 3), "a\\x00b"},
      {"\t\r\n\x7F", "\\x09\\x0D\\x0A\\x7F"},
      {"\xC2\x9B"
       "2J",
       "\\xC2\\x9B2J"},          // U+009B, a terminal's one-character escape
      {"\xC2\xA0", "\xC2\xA0"},  // U+00A0 is no control character
      {"1\xC0\xB1"
       "0",
       "1\\xC0\\xB10"},
      {"\xE4\xB8", "\\xE4\\xB8"},
      {a64, a64},
      {a64 + "b", a64 + "…"},
      {cjk64 + "万", cjk64 + "…"},
      {std::string(63, 'a') + "\xFF\xFF", std::string(63, 'a') + "\\xFF…"},
      {std::string(131072, '1'), std::string(64, '1') + "…"},
  };
  // The label is cut to 80 bytes so that a failure of the 131072-digit case stays readable.
  for (const Case& c : cases) EXPECT_EQ(Echo(c.text), c.shown) << c.text.substr(0, 80);
}
