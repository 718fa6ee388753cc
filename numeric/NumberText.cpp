#include "numeric/NumberText.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>

#include "numeric/DecimalConversion.h"
#include "numeric/MathErrors.h"

namespace jorvane::numeric {
namespace {

constexpr int kMaxDigits = 18;      // significant digits of the digit generation
constexpr int kExponentStop = 500;  // exponent digits are taken while below this

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

void AppendAscii(std::u16string& out, const char* s, int n) {
  for (int i = 0; i < n; ++i) out.push_back(static_cast<char16_t>(s[i]));
}

void AppendInt(std::u16string& out, long long v, int minDigits) {
  char buf[32];
  const int n = std::snprintf(buf, sizeof buf, "%0*lld", minDigits, v);
  AppendAscii(out, buf, n);
}

// d1, then the separator and the other digits if any, then E and k - 1:
// the exponent form shared by the amount text and the normal form.
void AppendExponentForm(std::u16string& out, const Digits& g, char16_t sep, int minExpDigits) {
  if (g.negative) out.push_back(u'-');
  out.push_back(static_cast<char16_t>(g.digit[0]));
  if (g.count > 1) {
    out.push_back(sep);
    AppendAscii(out, g.digit + 1, g.count - 1);
  }
  out.push_back(u'E');
  const int e = g.exponent - 1;
  if (e < 0) out.push_back(u'-');
  AppendInt(out, e < 0 ? -e : e, minExpDigits);
}

// The k integer digits, padded with zeros where the digits run out.
void AppendIntegerDigits(std::u16string& out, const Digits& g) {
  for (int i = 0; i < g.exponent; ++i) out.push_back(i < g.count ? g.digit[i] : u'0');
}

// `places` decimals, zero-padded, for a value with k <= 18.
void AppendDecimals(std::u16string& out, const Digits& g, int places) {
  for (int j = 0; j < places; ++j) {
    const int idx = g.exponent + j;
    out.push_back(idx >= 0 && idx < g.count ? g.digit[idx] : u'0');
  }
}

std::u16string NonFinite(Extended x) {
  if (x.IsNaN()) return u"NAN";
  return x < 0 ? u"-INF" : u"INF";
}

}  // namespace

std::u16string_view TrimControls(std::u16string_view text) {
  while (!text.empty() && text.front() <= u' ') text.remove_prefix(1);
  while (!text.empty() && text.back() <= u' ') text.remove_suffix(1);
  return text;
}

std::optional<std::int32_t> ReadInteger(std::u16string_view s) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == u' ') ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) negative = s[i++] == u'-';

  std::size_t hexStart = 0;
  if (i < s.size() && (s[i] == u'$' || s[i] == u'x' || s[i] == u'X')) {
    hexStart = i + 1;
  } else if (i + 1 < s.size() && s[i] == u'0' && (s[i + 1] == u'x' || s[i + 1] == u'X')) {
    hexStart = i + 2;
  }

  if (hexStart != 0) {
    if (hexStart == s.size()) return std::nullopt;
    std::uint64_t v = 0;
    for (std::size_t j = hexStart; j < s.size(); ++j) {
      const int d = HexDigit(s[j]);
      if (d < 0) return std::nullopt;
      v = v * 16 + static_cast<unsigned>(d);
      if (v > 0xFFFFFFFFu) return std::nullopt;
    }
    auto u = static_cast<std::uint32_t>(v);
    if (negative) u = 0u - u;
    return static_cast<std::int32_t>(u);  // two's complement: 80000000 hex and up are negative
  }

  if (i == s.size()) return std::nullopt;
  const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
  std::uint64_t v = 0;
  for (std::size_t j = i; j < s.size(); ++j) {
    if (!IsDigit(s[j])) return std::nullopt;
    v = v * 10 + (s[j] - u'0');
    if (v > limit) return std::nullopt;
  }
  const auto u = static_cast<std::uint32_t>(negative ? 0 - v : v);
  return static_cast<std::int32_t>(u);
}

std::optional<Extended> ReadDecimal(std::u16string_view s, char16_t sep) {
  std::size_t i = 0;
  const std::size_t n = s.size();
  while (i < n && s[i] == u' ') ++i;
  bool negative = false;
  if (i < n && (s[i] == u'+' || s[i] == u'-')) negative = s[i++] == u'-';

  const Extended ten = Extended::FromInt(10);
  Extended mantissa;
  bool any = false;        // a digit or the separator was seen
  long long decimals = 0;  // digits after the separator
  while (i < n && IsDigit(s[i])) {
    mantissa = mantissa * ten;  // each step rounded to extended, as the reading prescribes
    mantissa = mantissa + Extended::FromInt(s[i++] - u'0');
    any = true;
  }
  if (i < n && s[i] == sep) {
    ++i;
    any = true;
    while (i < n && IsDigit(s[i])) {
      mantissa = mantissa * ten;
      mantissa = mantissa + Extended::FromInt(s[i++] - u'0');
      ++decimals;
    }
  }
  if (!any) return std::nullopt;

  long long exponent = 0;
  if (i < n && (s[i] == u'E' || s[i] == u'e')) {
    ++i;
    bool expNegative = false;
    if (i < n && (s[i] == u'+' || s[i] == u'-')) expNegative = s[i++] == u'-';
    while (i < n && IsDigit(s[i]) && exponent < kExponentStop) exponent = exponent * 10 + (s[i++] - u'0');
    if (i < n && IsDigit(s[i])) return std::nullopt;
    if (expNegative) exponent = -exponent;
  }
  while (i < n && s[i] == u' ') ++i;
  if (i != n) return std::nullopt;
  if (!mantissa.IsFinite()) return std::nullopt;

  const long long power = exponent - decimals;
  const long long magnitude = power < 0 ? -power : power;
  if (magnitude > kMaxPowerOfTen) return std::nullopt;  // the power itself leaves the range
  const Extended value = power >= 0 ? mantissa * PowerOfTen(static_cast<int>(magnitude))
                                    : mantissa / PowerOfTen(static_cast<int>(magnitude));
  if (!value.IsFinite()) return std::nullopt;
  return negative ? -value : value;
}

Digits GenerateDigits(Extended x, int maxDigits, int maxDecimals) {
  Digits g;
  if (x.IsZero() || !x.IsFinite()) return g;

  const SignificantDigits eighteen = EighteenDigits(x);
  char d[kMaxDigits];
  for (int i = 0; i < kMaxDigits; ++i) d[i] = eighteen.digit[i];
  int k = eighteen.exponent;

  long long m = static_cast<long long>(k) + maxDecimals;
  if (m < 0) return g;
  if (m > maxDigits) m = maxDigits;
  if (m > kMaxDigits) m = kMaxDigits;

  int count = static_cast<int>(m);
  if (count < kMaxDigits && d[count] >= '5') {
    int j = count - 1;
    while (j >= 0 && d[j] == '9') d[j--] = '0';
    if (j < 0) {  // the carry passed d1 (or nothing was kept): the digits become 1
      d[0] = '1';
      count = 1;
      ++k;
    } else {
      ++d[j];
    }
  }
  while (count > 0 && d[count - 1] == '0') --count;
  if (count == 0) return g;

  for (int i = 0; i < count; ++i) g.digit[i] = d[i];
  g.count = count;
  g.exponent = k;
  g.negative = x.SignBit();
  return g;
}

namespace {

// The amount text from the binary value itself, where that decides it.
// |x| = m / 2^shift exactly (m the 53-bit significand), so 100|x| = v / 2^shift
// with v = 100 m below 2^60: the whole cents c and the rest r are exact
// integers. The text rounds the 18-digit decimal form of x half up, and that
// form lies within half a unit of its 18th digit of x: below v / 2^57 in
// units of 2^-shift cents. So where r is farther than v / 2^53 + 2 from half
// a cent, rounding the 18-digit form and rounding x agree, and the text
// follows from c. Returns 0 (nothing written) where it does not decide:
// nearer than that to half a cent, 10^13 and more, NaN.
std::size_t QuickAmountText(double x, char16_t sep, char16_t* out) {
  const double a = std::fabs(x);
  if (!(a < 1e13)) return 0;
  std::size_t n = 0;
  if (a < 0.004) {  // under 0.4 cents: 0.00, never signed
    for (const char16_t c : {u'0', sep, u'0', u'0'}) out[n++] = c;
    return n;
  }
  const auto bits = std::bit_cast<std::uint64_t>(a);  // a normal double here
  const auto field = static_cast<int>(bits >> 52);
  const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  const int shift = 1075 - field;  // 9..60 for 0.004 <= a < 10^13
  const std::uint64_t v = m * 100;
  std::uint64_t cents = v >> shift;
  const std::uint64_t rest = v & ((std::uint64_t{1} << shift) - 1);
  const std::uint64_t half = std::uint64_t{1} << (shift - 1);
  const std::uint64_t margin = (v >> 53) + 2;
  const std::uint64_t distance = rest > half ? rest - half : half - rest;
  if (distance <= margin) return 0;
  if (rest > half) ++cents;

  if (x < 0 && cents != 0) out[n++] = u'-';
  char16_t digits[20];
  int count = 0;
  for (std::uint64_t yuan = cents / 100; count == 0 || yuan != 0; yuan /= 10) {
    digits[count++] = static_cast<char16_t>(u'0' + yuan % 10);
  }
  while (count > 0) out[n++] = digits[--count];
  out[n++] = sep;
  out[n++] = static_cast<char16_t>(u'0' + cents / 10 % 10);
  out[n++] = static_cast<char16_t>(u'0' + cents % 10);
  return n;
}

}  // namespace

std::size_t WriteAmountText(double x, char16_t sep, char16_t* out) {
  if (const std::size_t n = QuickAmountText(x, sep, out)) return n;
  const std::u16string text = AmountTextByDigits(x, sep);
  std::copy(text.begin(), text.end(), out);
  return text.size();
}

std::u16string AmountText(double x, char16_t sep) {
  char16_t buffer[kAmountTextMax];
  return {buffer, WriteAmountText(x, sep, buffer)};
}

std::u16string AmountTextByDigits(double x, char16_t sep) {
  if (!Extended(x).IsFinite()) return NonFinite(x);
  const Digits g = GenerateDigits(x, kMaxDigits, 2);
  std::u16string out;
  if (g.exponent > kMaxDigits) {
    AppendExponentForm(out, g, sep, 2);
    return out;
  }
  if (g.negative) out.push_back(u'-');
  if (g.exponent <= 0) {
    out.push_back(u'0');
  } else {
    AppendIntegerDigits(out, g);
  }
  out.push_back(sep);
  AppendDecimals(out, g, 2);
  return out;
}

std::u16string NormalForm(Extended x, char16_t sep) {
  if (!x.IsFinite()) return NonFinite(x);
  const Digits g = GenerateDigits(x, 15, 9999);
  std::u16string out;
  if (g.count == 0) return u"0";
  const int k = g.exponent;
  if (k > 15 || k < -3) {
    AppendExponentForm(out, g, sep, 1);
    return out;
  }
  if (g.negative) out.push_back(u'-');
  if (k >= 1) {
    AppendIntegerDigits(out, g);
    if (g.count > k) {
      out.push_back(sep);
      AppendAscii(out, g.digit + k, g.count - k);
    }
  } else {
    out.push_back(u'0');
    out.push_back(sep);
    out.append(static_cast<std::size_t>(-k), u'0');
    AppendAscii(out, g.digit, g.count);
  }
  return out;
}

std::u16string IntegerText(std::int32_t value) {
  std::u16string out;
  AppendInt(out, value, 1);
  return out;
}

double StoreDouble(Extended x) {
  if (x.IsNaN()) throw EInvalidOp();
  const double d = x.ToDouble();
  if (!Extended(d).IsFinite()) throw EOverflow();
  return d;
}

double RoundToDecimals(int places, double x, char16_t sep) {
  // By way of text, as the calculator always has: first the 15-digit form,
  // then half up to `places` decimals of that form.
  const std::u16string fifteen = NormalForm(x, sep);
  const std::optional<Extended> read = ReadDecimal(fifteen, sep);
  if (!read) throw EConvertError(std::string(fifteen.begin(), fifteen.end()));

  const Digits g = GenerateDigits(*read, kMaxDigits, places);
  std::u16string rounded;
  if (g.exponent > kMaxDigits) {
    rounded = NormalForm(*read, sep);
  } else {
    if (g.negative) rounded.push_back(u'-');
    AppendIntegerDigits(rounded, g);  // none when the integer part is zero
    rounded.push_back(sep);
    AppendDecimals(rounded, g, places);
  }
  const std::optional<Extended> back = ReadDecimal(rounded, sep);
  if (!back) throw EOverflow();  // only a power beyond the extended range gets here
  return StoreDouble(*back);
}

FieldRead<std::int32_t> ReadIntField(std::u16string_view text, std::int32_t defaultValue, char16_t sep) {
  FieldRead<std::int32_t> r;
  const std::u16string_view t = TrimControls(text);
  if (t.empty()) {
    if (defaultValue < 0) return r;
    r = {true, defaultValue, NormalForm(Extended::FromInt(defaultValue), sep)};
    return r;
  }
  const std::optional<std::int32_t> v = ReadInteger(t);
  if (!v || *v < 0) return r;
  r = {true, *v, IntegerText(*v)};
  return r;
}

FieldRead<double> ReadFloatField(std::u16string_view text, double defaultValue, char16_t sep) {
  FieldRead<double> r;
  const std::u16string_view t = TrimControls(text);
  if (t.empty()) {
    if (defaultValue < 0) return r;
    r = {true, defaultValue, NormalForm(defaultValue, sep)};
    return r;
  }
  const std::optional<Extended> v = ReadDecimal(t, sep);
  if (!v) return r;
  const double stored = v->ToDouble();
  if (!Extended(stored).IsFinite() || stored < 0) return r;  // beyond the double range, or negative
  const double rounded = RoundToDecimals(2, stored, sep);
  r = {true, rounded, NormalForm(rounded, sep)};
  return r;
}

}  // namespace jorvane::numeric
