// How the command line's messages show the arguments they quote: control
// characters and ill-formed bytes escaped, long texts cut.
#include <gtest/gtest.h>

#include <string>

#include "cli/Echo.h"

using jorvane::cli::Echo;

TEST(Echo, EchoedArguments) {
  struct Case {
    std::string text, shown;
  };
  const std::string a64(64, 'a');
  std::string cjk64;
  for (int i = 0; i < 64; ++i) cjk64 += "万";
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
  for (const Case& c : cases) EXPECT_EQ(Echo(c.text), c.shown) << c.text.substr(0, 80);
}
