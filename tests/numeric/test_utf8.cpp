// UTF-8 both ways: which byte sequences are code points (a table at every
// boundary, then every code point and every two- and three-byte sequence),
// whole texts read, and UTF-16 written as UTF-8 (a table, then every code
// point through both forms).
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "numeric/Utf8.h"

using jorvane::numeric::AppendUtf8;
using jorvane::numeric::DecodeUtf8;
using jorvane::numeric::FirstUtf16;
using jorvane::numeric::FirstUtf8;

namespace {

// The shortest form of a code point, built by the encoding's definition.
std::string Encoded(char32_t c) {
  const auto byte = [](std::uint32_t v) { return static_cast<char>(static_cast<unsigned char>(v)); };
  if (c < 0x80) return {byte(c)};
  if (c < 0x800) return {byte(0xC0 | (c >> 6)), byte(0x80 | (c & 0x3F))};
  if (c < 0x10000) return {byte(0xE0 | (c >> 12)), byte(0x80 | ((c >> 6) & 0x3F)), byte(0x80 | (c & 0x3F))};
  return {byte(0xF0 | (c >> 18)), byte(0x80 | ((c >> 12) & 0x3F)), byte(0x80 | ((c >> 6) & 0x3F)),
          byte(0x80 | (c & 0x3F))};
}

std::string Utf8Of(std::u16string_view text) {
  std::string out;
  AppendUtf8(out, text);
  return out;
}

}  // namespace

TEST(Utf8, SequencesAtTheBoundaries) {
  struct Case {
    const char* name;
    std::string bytes;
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
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    const std::string bytes = Encoded(c);
    const auto s = FirstUtf8(bytes);
    ASSERT_EQ(s.length, bytes.size()) << std::hex << static_cast<std::uint32_t>(c);
    ASSERT_EQ(s.code, c);
  }
  std::int64_t two = 0, three = 0;
  for (std::uint32_t v = 0; v < (1u << 24); ++v) {
    const char bytes[] = {static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
    const std::size_t length = FirstUtf8(std::string_view(bytes, 3)).length;
    if (length == 3) ++three;
    if (length == 2 && (v & 0xFF) == 0) ++two;  // each two-byte sequence once
  }
  EXPECT_EQ(two, 0x800 - 0x80);
  EXPECT_EQ(three, 0x10000 - 0x800 - 0x800);  // without the surrogates
}

TEST(Utf8, WholeTexts) {
  EXPECT_EQ(DecodeUtf8("4.9"), std::u16string(u"4.9"));
  EXPECT_EQ(DecodeUtf8(""), std::u16string());
  EXPECT_EQ(DecodeUtf8("1\xC2\x80\xE4\xB8\x87\xF0\x9F\x98\x80"), std::u16string(u"1\u0080\u4E07\U0001F600"));
  // One ill-formed sequence anywhere refuses the whole text.
  for (const std::string bad : {"\xC0\xB1\xC0\xB0",
                                "4\xC0\xAE"
                                "9",
                                "10\xED\xA0\x80", "\xF4\x90\x80\x80", "10\xE4\xB8",
                                "\x80"
                                "10"}) {
    EXPECT_EQ(DecodeUtf8(bad), std::nullopt) << bad;
  }
}

// UTF-16 as it is written out: a pair of surrogates is one code point, and a
// surrogate not so paired, which has no UTF-8 form, is U+FFFD alone (what
// follows it is read on its own).
TEST(Utf8, WrittenFromUtf16) {
  struct Case {
    const char* name;
    std::u16string text;
    std::string bytes;
  };
  const std::string replacement = "\xEF\xBF\xBD";
  // clang-format off
  const Case cases[] = {
      {"empty",                   u"",                    ""},
      {"ASCII with NUL",          std::u16string(u"4.9\0,", 5), std::string("4.9\0,", 5)},
      {"last one-byte",           u"\u007F",              "\x7F"},
      {"first two-byte",          u"\u0080",              "\xC2\x80"},
      {"last two-byte",           u"\u07FF",              "\xDF\xBF"},
      {"first three-byte",        u"\u0800",              "\xE0\xA0\x80"},
      {"a caption",               u"期次",                "\xE6\x9C\x9F\xE6\xAC\xA1"},
      {"last before surrogates",  u"\uD7FF",              "\xED\x9F\xBF"},
      {"first after surrogates",  u"\uE000",              "\xEE\x80\x80"},
      {"last three-byte",         u"\uFFFF",              "\xEF\xBF\xBF"},
      {"first pair",              u"\U00010000",          "\xF0\x90\x80\x80"},
      {"a pair amid ASCII",       u"1\U0001F600" "2",     "1\xF0\x9F\x98\x80" "2"},
      {"last pair",               u"\U0010FFFF",          "\xF4\x8F\xBF\xBF"},
      {"high surrogate at the end", {u'1', 0xD800},       "1" + replacement},
      {"high surrogate before ASCII", {0xDBFF, u'1'},     replacement + "1"},
      {"low surrogate alone",     {0xDC00},               replacement},
      {"last low surrogate alone", {0xDFFF, u'1'},        replacement + "1"},
      {"low before high",         {0xDC00, 0xD800},       replacement + replacement},
      {"two highs, then a low",   {0xD800, 0xD800, 0xDC00}, replacement + "\xF0\x90\x80\x80"},
      {"high before U+E000",      {0xDBFF, 0xE000},       replacement + "\xEE\x80\x80"},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(Utf8Of(c.text), c.bytes) << c.name;
}

// Every scalar value written out, alone and as UTF-16, is its shortest form,
// and the whole run of them reads back as it was; every lone UTF-16 unit is
// itself but for the surrogates.
TEST(Utf8, EveryCodePointWritten) {
  std::u16string all;
  std::string allBytes;
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    std::string bytes;
    AppendUtf8(bytes, c);
    ASSERT_EQ(bytes, Encoded(c)) << std::hex << static_cast<std::uint32_t>(c);
    const std::u16string units =
        c < 0x10000 ? std::u16string(1, static_cast<char16_t>(c))
                    : std::u16string{static_cast<char16_t>(0xD800 | ((c - 0x10000) >> 10)),
                                     static_cast<char16_t>(0xDC00 | ((c - 0x10000) & 0x3FF))};
    const auto s = FirstUtf16(units);
    ASSERT_EQ(s.length, units.size()) << std::hex << static_cast<std::uint32_t>(c);
    ASSERT_EQ(s.code, c);
    all += units;
    allBytes += bytes;
  }
  EXPECT_EQ(Utf8Of(all), allBytes);
  EXPECT_EQ(DecodeUtf8(allBytes), all);
  for (char32_t u = 0xD800; u <= 0xDFFF; ++u) {
    EXPECT_EQ(FirstUtf16(std::u16string(1, static_cast<char16_t>(u))).length, 0u)
        << std::hex << static_cast<std::uint32_t>(u);
  }
}
