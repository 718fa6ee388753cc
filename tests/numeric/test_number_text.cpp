// The number texts users type and see: readings, output forms and rounding.
#include <QtTest>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "numeric/MathErrors.h"
#include "numeric/NumberText.h"

using namespace jorvane::numeric;

namespace {

std::u16string U(const QString& s) { return s.toStdU16String(); }
QString Q(const std::u16string& s) { return QString::fromStdU16String(s); }

long double LD(Extended x) {
  long double v = 0;
  const std::uint64_t m = x.Significand();
  const std::uint16_t se = x.SignExponent();
  std::memcpy(&v, &m, 8);
  std::memcpy(reinterpret_cast<char*>(&v) + 8, &se, 2);
  return v;
}

// QCOMPARE is fuzzy for doubles; money needs the exact double.
#define QCOMPARE_EXACT(actual, expected)                                                  \
  QVERIFY2((actual) == (expected), qPrintable(QString("%1 != %2")                         \
                                                  .arg(double(actual), 0, 'g', 17)        \
                                                  .arg(double(expected), 0, 'g', 17)))

}  // namespace

class TestNumberText : public QObject {
  Q_OBJECT

 private slots:
  // The field readings as the three input edits use them (default -1: an
  // empty field is an error). Texts are the user's, before trimming.
  void fieldReadings_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("intValid");
    QTest::addColumn<int>("intValue");
    QTest::addColumn<QString>("intShown");
    QTest::addColumn<bool>("floatValid");
    QTest::addColumn<double>("floatValue");
    QTest::addColumn<QString>("floatShown");

    QTest::newRow("empty") << "" << false << 0 << "" << false << 0.0 << "";
    QTest::newRow("blanks and controls only") << " \t\r\n " << false << 0 << "" << false << 0.0 << "";
    QTest::newRow("240") << "240" << true << 240 << "240" << true << 240.0 << "240";
    QTest::newRow("surrounding blanks") << "  12\t " << true << 12 << "12" << true << 12.0 << "12";
    QTest::newRow("plus sign") << "+5" << true << 5 << "5" << true << 5.0 << "5";
    QTest::newRow("leading zeros") << "007" << true << 7 << "7" << true << 7.0 << "7";
    QTest::newRow("negative") << "-5" << false << 0 << "" << false << 0.0 << "";
    QTest::newRow("negative zero") << "-0" << true << 0 << "0" << true << 0.0 << "0";
    QTest::newRow("negative zero decimals") << "-0.00" << false << 0 << "" << true << 0.0 << "0";
    QTest::newRow("letters") << "abc" << false << 0 << "" << false << 0.0 << "";
    QTest::newRow("inner blank") << "1 2" << false << 0 << "" << false << 0.0 << "";
    QTest::newRow("thousands separator") << "1,000" << false << 0 << "" << false << 0.0 << "";
    QTest::newRow("hex dollar") << "$10" << true << 16 << "16" << false << 0.0 << "";
    QTest::newRow("hex 0x") << "0x10" << true << 16 << "16" << false << 0.0 << "";
    QTest::newRow("hex above int max is negative") << "$80000000" << false << 0 << "" << false << 0.0 << "";
    QTest::newRow("int max") << "2147483647" << true << 2147483647 << "2147483647" << true << 2147483647.0 << "2147483647";
    QTest::newRow("int max + 1") << "2147483648" << false << 0 << "" << true << 2147483648.0 << "2147483648";
    QTest::newRow("third decimal 5 rounds up") << "3.255" << false << 0 << "" << true << 3.26 << "3.26";
    QTest::newRow("0.5") << "0.5" << false << 0 << "" << true << 0.5 << "0.5";
    QTest::newRow(".5") << ".5" << false << 0 << "" << true << 0.5 << "0.5";
    QTest::newRow("rounds to zero") << "0.004" << false << 0 << "" << true << 0.0 << "0";
    QTest::newRow("rounds to 100") << "99.995" << false << 0 << "" << true << 100.0 << "100";
    QTest::newRow("lone separator") << "." << false << 0 << "" << true << 0.0 << "0";
    QTest::newRow("exponent") << "1e2" << false << 0 << "" << true << 100.0 << "100";
    QTest::newRow("exponent without digits") << "1E" << false << 0 << "" << true << 1.0 << "1";
    QTest::newRow("beyond the double range") << "1E400" << false << 0 << "" << false << 0.0 << "";
    QTest::newRow("beyond the double range, negative") << "-1E400" << false << 0 << "" << false << 0.0 << "";
    QTest::newRow("underflow reads as zero") << "1E-400" << false << 0 << "" << true << 0.0 << "0";
    QTest::newRow("exponent form shown") << "1E15" << false << 0 << "" << true << 1e15 << "1E15";
    QTest::newRow("more than 15 digits rounds first") << "2.0049999999999999" << false << 0 << "" << true << 2.01 << "2.01";
    QTest::newRow("15 digits below the tie") << "2.00499999999999" << false << 0 << "" << true << 2.0 << "2";
    QTest::newRow("full-width digits") << QStringLiteral("１２") << false << 0 << "" << false << 0.0 << "";
    QTest::newRow("inner control character") << QStringLiteral("1\t2") << false << 0 << "" << false << 0.0 << "";
    QTest::newRow("two separators") << "1.2.3" << false << 0 << "" << false << 0.0 << "";
    QTest::newRow("sign alone") << "-" << false << 0 << "" << false << 0.0 << "";
  }
  void fieldReadings() {
    QFETCH(QString, text);
    QFETCH(bool, intValid);
    QFETCH(int, intValue);
    QFETCH(QString, intShown);
    QFETCH(bool, floatValid);
    QFETCH(double, floatValue);
    QFETCH(QString, floatShown);

    const FieldRead<std::int32_t> i = ReadIntField(U(text), -1, u'.');
    QCOMPARE(i.valid, intValid);
    if (intValid) {
      QCOMPARE(i.value, intValue);
      QCOMPARE(Q(i.text), intShown);
    }
    const FieldRead<double> f = ReadFloatField(U(text), -1.0, u'.');
    QCOMPARE(f.valid, floatValid);
    if (floatValid) {
      QCOMPARE_EXACT(f.value, floatValue);
      QVERIFY(!std::signbit(f.value));
      QCOMPARE(Q(f.text), floatShown);
    }
  }

  // A non-negative default fills an empty field (never so in the panel); the
  // decimal default is not rounded, and both show in decimal normal form.
  void emptyFieldTakesDefault() {
    const FieldRead<std::int32_t> i = ReadIntField(u"  ", 1000000000, u'.');
    QVERIFY(i.valid);
    QCOMPARE(i.value, 1000000000);
    QCOMPARE(Q(i.text), QString("1000000000"));
    const FieldRead<double> f = ReadFloatField(u"", 2.675, u'.');
    QVERIFY(f.valid);
    QCOMPARE_EXACT(f.value, 2.675);
    QCOMPARE(Q(f.text), QString("2.675"));
  }

  void integerReading_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("reads");
    QTest::addColumn<int>("value");
    QTest::newRow("min with minus") << "-2147483648" << true << int(0x80000000u);
    QTest::newRow("below min") << "-2147483649" << false << 0;
    QTest::newRow("leading spaces then sign") << "   -7" << true << -7;
    QTest::newRow("space after sign") << "- 7" << false << 0;
    QTest::newRow("trailing space") << "7 " << false << 0;
    QTest::newRow("hex max is -1") << "0XFFFFFFFF" << true << -1;
    QTest::newRow("hex over 32 bits") << "$100000000" << false << 0;
    QTest::newRow("hex leading zeros") << "x000000000000000001F" << true << 31;
    QTest::newRow("minus hex") << "-$10" << true << -16;
    QTest::newRow("minus hex min") << "-$80000000" << true << int(0x80000000u);
    QTest::newRow("prefix alone") << "0x" << false << 0;
    QTest::newRow("dollar alone") << "$" << false << 0;
    QTest::newRow("bad hex digit") << "$1G" << false << 0;
    QTest::newRow("decimal separator") << "1.0" << false << 0;
    QTest::newRow("exponent") << "1E2" << false << 0;
    QTest::newRow("many leading zeros") << QString(5000, '0') + "42" << true << 42;
  }
  void integerReading() {
    QFETCH(QString, text);
    QFETCH(bool, reads);
    QFETCH(int, value);
    const std::optional<std::int32_t> v = ReadInteger(U(text));
    QCOMPARE(v.has_value(), reads);
    if (reads) QCOMPARE(*v, value);
  }

  // The decimal reading's limits: the value is built in extended precision
  // and scaled by the nearest power of ten, so it reaches far beyond double.
  void decimalReadingLimits_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("reads");
    QTest::newRow("largest finite power") << "1E4932" << true;
    QTest::newRow("power beyond extended") << "1E4933" << false;
    QTest::newRow("mantissa times power beyond extended") << "2E4932" << false;
    QTest::newRow("exponent digits stop at 500") << "1E4999" << false;
    QTest::newRow("a digit left after 500") << "1E50000" << false;
    QTest::newRow("leading exponent zeros") << "1E0000000002" << true;
    QTest::newRow("subnormal extended") << "1E-4940" << false;  // 10^4940 itself leaves the range
    QTest::newRow("tiny but representable") << "1E-4900" << true;
    QTest::newRow("exponent sign without digits") << "5E-" << true;
    QTest::newRow("exponent alone") << "E5" << false;
    QTest::newRow("separator and exponent") << ".E5" << true;
    QTest::newRow("spaces around") << "  1.5  " << true;
    QTest::newRow("tab after") << "1.5\t" << false;
    QTest::newRow("line break after") << "1.5\r\n" << false;
    QTest::newRow("byte-order mark") << QStringLiteral("\uFEFF1.5") << false;
    QTest::newRow("hexadecimal") << "0x10" << false;
    QTest::newRow("NUL inside") << QString::fromUtf16(u"1\u00002", 3) << false;
    QTest::newRow("million digits overflow") << QString(1000000, '9') << false;
    QTest::newRow("million zero decimals") << "0." + QString(4000, '0') + "1" << true;
    QTest::newRow("decimals push the power beyond") << "0." + QString(5000, '0') + "1" << false;
  }
  void decimalReadingLimits() {
    QFETCH(QString, text);
    QFETCH(bool, reads);
    QCOMPARE(ReadDecimal(U(text), u'.').has_value(), reads);
  }

  // Digits are built as one whole number in extended and scaled by the power:
  // that is what makes the readings exact where a double parser differs.
  void decimalReadingValues() {
    QCOMPARE(LD(*ReadDecimal(u"3.255", u'.')), 3255.0L / 1000.0L);
    QCOMPARE(LD(*ReadDecimal(u"1E4932", u'.')), std::strtold("1e4932", nullptr));
    QCOMPARE(LD(*ReadDecimal(u"+2E0", u'.')), 2.0L);
    QVERIFY(std::signbit(LD(*ReadDecimal(u"-0", u'.'))));
    // 21 digits: the running value is rounded to extended after each step.
    long double built = 0;
    for (char c : std::string("123456789012345678901")) {
      built = built * 10;
      built = built + (c - '0');
    }
    QCOMPARE(LD(*ReadDecimal(u"123456789012345678901", u'.')), built);
  }

  // The separator is the caller's: under a comma locale the full stop is just
  // another character.
  void regionalSeparator() {
    QCOMPARE(ReadDecimal(u"3,255", u',').has_value(), true);
    QCOMPARE(ReadDecimal(u"3.255", u',').has_value(), false);
    QCOMPARE(Q(AmountText(1234.5, u',')), QString("1234,50"));
    QCOMPARE(Q(NormalForm(0.5, u',')), QString("0,5"));
    const FieldRead<double> f = ReadFloatField(u"3,255", -1, u',');
    QVERIFY(f.valid);
    QCOMPARE_EXACT(f.value, 3.26);
    QCOMPARE(Q(f.text), QString("3,26"));
  }

  void amountText_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << "0.00";
    QTest::newRow("negative zero") << -0.0 << "0.00";
    QTest::newRow("cut") << 16800.602222 << "16800.60";
    QTest::newRow("binary tie rounds up") << 1234567.125 << "1234567.13";
    QTest::newRow("78.125") << 78.125 << "78.13";
    QTest::newRow("0.125") << 0.125 << "0.13";
    QTest::newRow("just below a tie") << 1.005 << "1.00";
    QTest::newRow("2.675 below its tie") << 2.675 << "2.67";
    QTest::newRow("negative to zero") << -0.004 << "0.00";
    QTest::newRow("tiny negative") << -0.000000001 << "0.00";
    QTest::newRow("negative tie away from zero") << -0.005 << "-0.01";
    QTest::newRow("below a cent") << 0.004 << "0.00";
    QTest::newRow("half a cent") << 0.005 << "0.01";
    QTest::newRow("carry through nines") << 999.995 << "1000.00";
    QTest::newRow("large integer") << 123456789012345678.0 << "123456789012345680.00";
    QTest::newRow("10^18") << 1e18 << "1E18";
    QTest::newRow("above 10^18") << -1.5e20 << "-1.5E20";
    QTest::newRow("largest double") << std::numeric_limits<double>::max() << "1.79769313486231571E308";
    QTest::newRow("smallest subnormal") << std::numeric_limits<double>::denorm_min() << "0.00";
  }
  void amountText() {
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(Q(AmountText(value, u'.')), text);
  }

  void normalForm_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("integer") << 100.0 << "100";
    QTest::newRow("decimals") << 1234.5 << "1234.5";
    QTest::newRow("negative") << -0.5 << "-0.5";
    QTest::newRow("smallest fixed") << 0.0001 << "0.0001";
    QTest::newRow("below fixed") << 9.9e-5 << "9.9E-5";
    QTest::newRow("largest fixed") << 999999999999999.0 << "999999999999999";
    QTest::newRow("10^15") << 1e15 << "1E15";
    QTest::newRow("15 digits in exponent form") << 1234567890123456.0 << "1.23456789012346E15";
    QTest::newRow("15 digits rounded") << 0.1 + 0.2 << "0.3";
    QTest::newRow("2.675 has a 15-digit tie") << 2.675 << "2.675";
    QTest::newRow("largest double") << std::numeric_limits<double>::max() << "1.79769313486232E308";
    QTest::newRow("smallest subnormal") << std::numeric_limits<double>::denorm_min() << "4.94065645841247E-324";
  }
  void normalForm() {
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(Q(NormalForm(value, u'.')), text);
  }

  void roundToDecimals_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("rounded");
    QTest::newRow("3.255") << 3.255 << 3.26;
    QTest::newRow("2.675 (double below the tie)") << 2.675 << 2.68;
    QTest::newRow("1.005 (double below the tie)") << 1.005 << 1.01;
    QTest::newRow("99.995") << 99.995 << 100.0;
    QTest::newRow("more than 15 digits") << 2.0049999999999999 << 2.01;
    QTest::newRow("15 digits") << 2.00499999999999 << 2.0;
    QTest::newRow("negative tie") << -0.005 << -0.01;
    QTest::newRow("negative to zero") << -0.004 << 0.0;
    QTest::newRow("zero") << 0.0 << 0.0;
    QTest::newRow("large, unchanged") << 123456789012.0 << 123456789012.0;
    QTest::newRow("beyond 10^18 keeps 15 digits") << 1.2345678901234567e20 << 1.23456789012346e20;
  }
  void roundToDecimals() {
    QFETCH(double, value);
    QFETCH(double, rounded);
    const double r = RoundToDecimals(2, value, u'.');
    QCOMPARE_EXACT(r, rounded);
    QCOMPARE(std::signbit(r), std::signbit(rounded));
  }

  // The 15-digit form of a double just below the largest lies beyond the
  // double range: the rounding overflows, and that is not an invalid field.
  void roundingOverflowIsRaised() {
    QVERIFY_THROWS_EXCEPTION(EOverflow, RoundToDecimals(2, std::numeric_limits<double>::max(), u'.'));
    try {
      ReadFloatField(u"1.7976931348623157E308", -1, u'.');
      QFAIL("no error raised");
    } catch (const EOverflow& e) {
      QCOMPARE(QString(e.what()), QString("Floating point overflow"));
    }
    // Just inside: 1.79769313486231E308 reads, rounds and stays.
    QVERIFY(ReadFloatField(u"1.79769313486231E308", -1, u'.').valid);
  }
};

QTEST_APPLESS_MAIN(TestNumberText)
#include "test_number_text.moc"
