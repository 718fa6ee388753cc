// libFuzzer target for the number texts: everything a user can type into the
// three input fields goes through these readers, and the results come back as
// amount texts and normal forms. Besides crashes and UB (the sanitizers), each
// input is checked against properties that must hold for any text.
//
// The input is read three ways: as Latin-1 text (so the seed files are plain
// texts), as UTF-16LE code units (any code unit, surrogates included), and as
// raw bytes making up doubles, long doubles and int32 values.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "numeric/MathErrors.h"
#include "numeric/NumberText.h"
#include "tests/support/LongDouble.h"

using namespace jorvane::numeric;
// This target is built on x86-64 only: the x87's long double is the
// independent reading of the extended values.
using jorvane::testsupport::FromLongDouble;
using jorvane::testsupport::ToLongDouble;

namespace {

[[noreturn]] void Violated(const char* what, std::u16string_view text) {
  std::fprintf(stderr, "property violated: %s\n  text (code units):", what);
  for (char16_t c : text) std::fprintf(stderr, " %04x", static_cast<unsigned>(c));
  std::fprintf(stderr, "\n");
  std::abort();
}

#define CHECK(cond, text)               \
  do {                                  \
    if (!(cond)) Violated(#cond, text); \
  } while (0)

// Digits by their place in a list, not by code ranges as the reader has them.
constexpr std::u16string_view kHexDigits = u"0123456789abcdefABCDEF";

int HexDigit(char16_t c) {
  const std::size_t at = kHexDigits.find(c);
  if (at == std::u16string_view::npos) return -1;
  return static_cast<int>(at < 16 ? at : at - 6);
}

bool IsDigit(char16_t c) { return kHexDigits.substr(0, 10).find(c) != std::u16string_view::npos; }

// ---- Independent readings of the plain cases --------------------------------
// Written from the documented grammar, not from the reader: where a text falls
// in a case these can decide, the reader must agree.

// Decimal or hexadecimal integer text: whether it has the form, and whether
// its value fits.
struct IntOracle {
  bool wellFormed = false;
  bool inRange = false;
  std::int32_t value = 0;
};

IntOracle ReadIntegerOracle(std::u16string_view s) {
  IntOracle o;
  std::size_t i = s.find_first_not_of(u' ');
  if (i == std::u16string_view::npos) return o;
  bool negative = false;
  if (s[i] == u'+' || s[i] == u'-') negative = s[i++] == u'-';
  std::u16string_view rest = s.substr(i);

  bool hex = false;
  for (std::u16string_view prefix : {u"0x", u"0X", u"$", u"x", u"X"}) {
    if (rest.substr(0, prefix.size()) == prefix) {
      rest.remove_prefix(prefix.size());
      hex = true;
      break;
    }
  }
  if (rest.empty()) return o;
  for (char16_t c : rest) {
    if (hex ? HexDigit(c) < 0 : !IsDigit(c)) return o;
  }
  o.wellFormed = true;
  // Significant digits only; a value with too many of them is out of range.
  const std::size_t first = rest.find_first_not_of(u'0');
  const std::u16string_view sig = first == std::u16string_view::npos ? u"" : rest.substr(first);
  if (sig.size() > (hex ? 8u : 10u)) return o;
  std::int64_t v = 0;
  for (char16_t c : sig) v = v * (hex ? 16 : 10) + HexDigit(c);
  if (hex) {
    // 32-bit two's complement, negated when a minus came first.
    std::uint32_t u = static_cast<std::uint32_t>(v);
    if (negative) u = 0u - u;
    o.inRange = true;
    o.value = static_cast<std::int32_t>(u);
    return o;
  }
  if (negative) v = -v;
  if (v < INT32_MIN || v > INT32_MAX) return o;
  o.inRange = true;
  o.value = static_cast<std::int32_t>(v);
  return o;
}

// The decimal grammar: blanks, sign, digits, separator, digits, exponent,
// blanks. When the mantissa is exact in extended precision (at most 19
// digits from the first non-zero one) and the power of ten is exact too
// (|power| <= 27), the reading rounds once, so it must equal strtold's
// correctly rounded value.
struct DecimalOracle {
  bool wellFormed = false;
  bool decides = false;  // the exact-value case applies
  long double value = 0;
};

DecimalOracle ReadDecimalOracle(std::u16string_view s, char16_t sep) {
  DecimalOracle o;
  std::size_t i = 0;
  const std::size_t n = s.size();
  while (i < n && s[i] == u' ') ++i;
  std::string ascii;  // what strtold reads
  if (i < n && (s[i] == u'+' || s[i] == u'-')) {
    if (s[i] == u'-') ascii += '-';
    ++i;
  }
  ascii += '0';
  const std::size_t intStart = i;
  while (i < n && IsDigit(s[i])) ascii += static_cast<char>(s[i++]);
  const std::size_t intDigits = i - intStart;
  std::size_t fracDigits = 0;
  bool haveSep = false;
  std::size_t sigDigits = 0;
  bool seenNonZero = false;
  for (std::size_t j = intStart; j < i; ++j) {
    seenNonZero = seenNonZero || s[j] != u'0';
    if (seenNonZero) ++sigDigits;
  }
  if (i < n && s[i] == sep) {
    haveSep = true;
    ascii += '.';
    ++i;
    while (i < n && IsDigit(s[i])) {
      seenNonZero = seenNonZero || s[i] != u'0';
      if (seenNonZero) ++sigDigits;
      ascii += static_cast<char>(s[i++]);
      ++fracDigits;
    }
  }
  if (intDigits == 0 && !haveSep) return o;
  long long exponent = 0;
  bool bigExponent = false;
  if (i < n && (s[i] == u'E' || s[i] == u'e')) {
    ++i;
    bool expNegative = false;
    if (i < n && (s[i] == u'+' || s[i] == u'-')) expNegative = s[i++] == u'-';
    while (i < n && IsDigit(s[i])) {
      if (exponent < 100000) exponent = exponent * 10 + (s[i] - u'0');
      ++i;
    }
    bigExponent = exponent >= 500;
    if (expNegative) exponent = -exponent;
  }
  while (i < n && s[i] == u' ') ++i;
  if (i != n) return o;
  o.wellFormed = true;

  const long long power = exponent - static_cast<long long>(fracDigits);
  if (bigExponent || sigDigits > 19 || power < -27 || power > 27) return o;
  ascii += "e" + std::to_string(exponent);
  o.decides = true;
  o.value = std::strtold(ascii.c_str(), nullptr);
  return o;
}

bool SameDouble(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// ---- Properties ---------------------------------------------------------------

void CheckTrim(std::u16string_view text) {
  const std::u16string_view t = TrimControls(text);
  CHECK(t.empty() || (t.front() > u' ' && t.back() > u' '), text);
  CHECK(t.data() >= text.data() && t.data() + t.size() <= text.data() + text.size(), text);
  // Nothing but control characters and blanks was cut.
  for (const char16_t* p = text.data(); p < t.data(); ++p) CHECK(*p <= u' ', text);
  for (const char16_t* p = t.data() + t.size(); p < text.data() + text.size(); ++p) CHECK(*p <= u' ', text);
}

void CheckInteger(std::u16string_view text) {
  const std::optional<std::int32_t> v = ReadInteger(text);
  const IntOracle o = ReadIntegerOracle(text);
  CHECK(v.has_value() == (o.wellFormed && o.inRange), text);
  if (v) CHECK(*v == o.value, text);
}

void CheckDecimal(std::u16string_view text, char16_t sep) {
  const std::optional<Extended> v = ReadDecimal(text, sep);
  const DecimalOracle o = ReadDecimalOracle(text, sep);
  if (!o.wellFormed) CHECK(!v, text);
  if (v) CHECK(v->IsFinite(), text);
  if (o.decides) {
    CHECK(v.has_value(), text);
    CHECK(ToLongDouble(*v) == o.value, text);
  }
}

void CheckIntField(std::u16string_view text, std::int32_t defaultValue, char16_t sep) {
  const FieldRead<std::int32_t> r = ReadIntField(text, defaultValue, sep);
  if (!r.valid) return;
  CHECK(r.value >= 0, text);
  const FieldRead<std::int32_t> again = ReadIntField(r.text, -1, sep);
  CHECK(again.valid && again.value == r.value && again.text == r.text, text);
}

void CheckFloatField(std::u16string_view text, double defaultValue, char16_t sep) {
  FieldRead<double> r;
  try {
    r = ReadFloatField(text, defaultValue, sep);
  } catch (const EOverflow&) {
    return;  // the rounding's documented overflow at the top of the double range
  }
  if (!r.valid) return;
  CHECK(std::isfinite(r.value) && r.value >= 0, text);
  // What the edit shows reads back to the very same double, and shows the same.
  FieldRead<double> again;
  try {
    again = ReadFloatField(r.text, -1, sep);
  } catch (const EOverflow&) {
    Violated("the shown text of a valid field overflows when read again", text);
  }
  CHECK(again.valid, text);
  CHECK(SameDouble(again.value, r.value), text);
  CHECK(again.text == r.text, text);
}

// Amount text: two decimals, or the exponent form from 10^18 on; never a
// negative zero; and it says the value to within half a cent.
void CheckAmount(double x, char16_t sep) {
  if (!std::isfinite(x)) return;
  const std::u16string t = AmountText(x, sep);
  CHECK(!t.empty(), t);
  const bool negative = t[0] == u'-';
  const std::u16string_view body = std::u16string_view(t).substr(negative ? 1 : 0);
  const long double ax = std::fabs(static_cast<long double>(x));
  if (ax < 1e18L) {
    const std::size_t dot = body.find(sep);
    CHECK(dot != std::u16string_view::npos && dot >= 1 && dot + 3 == body.size(), t);
    for (std::size_t j = 0; j < body.size(); ++j) CHECK(j == dot || IsDigit(body[j]), t);
    CHECK(body.size() == 4 || body[0] != u'0', t);  // no leading zeros
  } else {
    CHECK(body.find(u'E') != std::u16string_view::npos, t);
  }
  const bool allZero = body.find_first_not_of(std::u16string{u'0', sep}) == std::u16string_view::npos;
  CHECK(!(negative && allZero), t);  // "-0.00"
  CHECK(negative == (x < 0 && !allZero), t);

  const std::optional<Extended> back = ReadDecimal(t, sep);
  CHECK(back.has_value(), t);
  const long double error = std::fabs(ToLongDouble(*back) - static_cast<long double>(x));
  CHECK(error <= 0.005L * (1 + 1e-12L) + ax * 1e-16L, t);
}

// Normal form: at most 15 significant digits, reads back to within them, and
// the rounding that goes through it fails only at the very top of the range.
void CheckNormalAndRounding(double x, char16_t sep) {
  if (!std::isfinite(x)) return;
  const std::u16string t = NormalForm(x, sep);
  const std::optional<Extended> back = ReadDecimal(t, sep);
  CHECK(back.has_value(), t);
  const long double ax = std::fabs(static_cast<long double>(x));
  CHECK(std::fabs(ToLongDouble(*back) - static_cast<long double>(x)) <= ax * 5.01e-15L, t);
  std::size_t digits = 0;
  bool started = false;
  for (char16_t c : t) {
    if (c == u'E') break;
    if (!IsDigit(c)) continue;
    started = started || c != u'0';
    if (started) ++digits;
  }
  CHECK(digits <= 15, t);

  try {
    const double r = RoundToDecimals(2, x, sep);
    CHECK(std::fabs(static_cast<long double>(r) - x) <= 0.005L * (1 + 1e-12L) + ax * 1e-14L, t);
  } catch (const EOverflow&) {
    CHECK(ax >= 1.797693134862315e308L * (1 - 1e-15L), t);
  }
}

void CheckDigits(long double x, int maxDigits, int maxDecimals) {
  const Digits g = GenerateDigits(FromLongDouble(x), maxDigits, maxDecimals);
  const std::u16string none;
  CHECK(g.count >= 0 && g.count <= maxDigits && g.count <= 18, none);
  if (g.count == 0) {
    CHECK(!g.negative && g.exponent == 0, none);
    return;
  }
  CHECK(g.digit[0] != '0' && g.digit[g.count - 1] != '0', none);
  for (int i = 0; i < g.count; ++i) CHECK(g.digit[i] >= '0' && g.digit[i] <= '9', none);
  CHECK(g.count - g.exponent <= maxDecimals, none);
  CHECK(g.negative == (x < 0), none);
}

std::u16string Latin1(const std::uint8_t* data, std::size_t size) {
  return std::u16string(data, data + size);
}

std::u16string Utf16Le(const std::uint8_t* data, std::size_t size) {
  std::u16string s;
  for (std::size_t i = 0; i + 1 < size; i += 2)
    s.push_back(static_cast<char16_t>(data[i] | data[i + 1] << 8));
  return s;
}

void CheckText(std::u16string_view text) {
  CheckTrim(text);
  CheckInteger(text);
  for (const char16_t sep : {u'.', u','}) {
    CheckDecimal(text, sep);
    CheckIntField(text, -1, sep);
    CheckIntField(text, 240, sep);
    CheckFloatField(text, -1, sep);
    CheckFloatField(text, 2.75, sep);
    // Whatever reads as a decimal is also printed and rounded.
    const std::optional<Extended> read = ReadDecimal(TrimControls(text), sep);
    if (read && std::fabs(ToLongDouble(*read)) <= 1.7976931348623157e308L) {
      const double d = static_cast<double>(ToLongDouble(*read));
      CheckAmount(d, sep);
      CheckNormalAndRounding(d, sep);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 4096) return 0;  // an edit's text; long inputs only slow the search down
  CheckText(Latin1(data, size));
  CheckText(Utf16Le(data, size));

  // Raw values from every 8-byte (double), 4-byte (int32) and 10-byte
  // (significand + exponent) window at the start of the input.
  for (std::size_t off = 0; off + 8 <= size && off < 64; off += 8) {
    double d;
    std::memcpy(&d, data + off, sizeof d);
    for (const char16_t sep : {u'.', u','}) {
      CheckAmount(d, sep);
      CheckNormalAndRounding(d, sep);
    }
    CheckDigits(d, 18, 2);
    CheckDigits(d, 15, 9999);
  }
  for (std::size_t off = 0; off + 4 <= size && off < 64; off += 4) {
    std::int32_t v;
    std::memcpy(&v, data + off, sizeof v);
    const std::u16string t = IntegerText(v);
    const std::optional<std::int32_t> back = ReadInteger(t);
    CHECK(back && *back == v, t);
  }
  for (std::size_t off = 0; off + 11 <= size && off < 66; off += 11) {
    std::uint64_t significand;
    std::int16_t exp;
    std::memcpy(&significand, data + off, sizeof significand);
    std::memcpy(&exp, data + off + 8, sizeof exp);
    // ldexp only makes canonical values; stray x87 encodings are not inputs.
    long double x = std::ldexp(static_cast<long double>(significand), exp % 16448 - 63);
    if (data[off + 10] & 1) x = -x;
    const int maxDigits = 1 + data[off + 10] % 18;
    const int maxDecimals = static_cast<int>(data[off + 10] >> 1) * 79 - 40;  // -40..10033
    CheckDigits(x, maxDigits, maxDecimals);
    if (std::isfinite(x)) {
      const std::u16string t = NormalForm(FromLongDouble(x), u'.');
      CHECK(!t.empty(), t);
    }
  }
  return 0;
}
