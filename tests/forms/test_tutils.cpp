// The edit readers as the panel uses them, under the user's regional
// decimal separator (this program runs under a full-stop and a comma locale).
#include <QTest>

#include <QLabel>
#include <QLineEdit>

#include "forms/UTUtils.h"
#include "numeric/MathErrors.h"
#include "tests/support/QtTestMain.h"

using jorvane::forms::TUtils;

class TestTUtils : public QObject {
  Q_OBJECT

  QString sep_ = QLocale::system().decimalPoint();
  QString S(QString text) const { return text.replace('.', sep_); }

 private slots:
  void separatorFollowsTheLocale() {
    QWidget w;
    QLineEdit edit(&w);
    QLabel label(&w);
    int flag = 0;
    double value = -1;
    edit.setText(S(" 3.255 "));
    TUtils::ReadFloatEdit(&edit, &label, -1, value, flag);
    QCOMPARE(flag, 0);
    QVERIFY(value == 3.26);
    QCOMPARE(edit.text(), S("3.26"));
    QCOMPARE(TUtils::FormatAmount(1234.5), S("1234.50"));
    QCOMPARE(TUtils::FormatAmount(-0.004), S("0.00"));
    QVERIFY(TUtils::RoundToDecimals(2, 1.005) == 1.01);

    // The other separator is just another character.
    edit.setText(sep_ == "." ? "3,255" : "3.255");
    TUtils::ReadFloatEdit(&edit, &label, -1, value, flag);
    QCOMPARE(flag, 1);
    QCOMPARE(label.text(), TUtils::InvalidInputMessage);
  }

  // Once a field was invalid, later readers touch nothing at all.
  void laterReadersDoNothing() {
    QWidget w;
    QLineEdit first(&w), second(&w);
    QLabel firstLabel(&w), secondLabel(&w);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    first.setText("abc");
    second.setText("007");
    second.setFocus();
    int flag = 0, value = 42;
    TUtils::ReadIntEdit(&first, &firstLabel, -1, value, flag);
    QCOMPARE(flag, 1);
    QCOMPARE(firstLabel.text(), QString("请重新输入正确的数据!"));
    QCOMPARE(first.selectedText(), QString("abc"));
    QCOMPARE(QApplication::focusWidget(), &first);
    TUtils::ReadIntEdit(&second, &secondLabel, -1, value, flag);
    QCOMPARE(flag, 1);
    QCOMPARE(value, 42);
    QCOMPARE(second.text(), QString("007"));
    QVERIFY(secondLabel.text().isEmpty());
    QCOMPARE(QApplication::focusWidget(), &first);
  }

  // An empty field with a default of 0 or more takes the default, shown in
  // decimal normal form also by the integer reader.
  void emptyFieldTakesDefault() {
    QLineEdit edit;
    QLabel label;
    int flag = 0, value = -1;
    edit.setText("  ");
    TUtils::ReadIntEdit(&edit, &label, 1000000000, value, flag);
    QCOMPARE(flag, 0);
    QCOMPARE(value, 1000000000);
    QCOMPARE(edit.text(), QString("1000000000"));
    double d = -1;
    edit.clear();
    TUtils::ReadFloatEdit(&edit, &label, 2.675, d, flag);
    QVERIFY(d == 2.675);  // not rounded
    QCOMPARE(edit.text(), S("2.675"));
  }

  // The rounding's overflow is not an invalid field: it leaves the reader,
  // with the flag still 1, the label empty and the text as typed.
  void roundingOverflowLeavesTheReader() {
    QLineEdit edit;
    QLabel label;
    int flag = 0;
    double value = 7;
    edit.setText(S("1.7976931348623157E308"));
    QVERIFY_THROWS_EXCEPTION(jorvane::numeric::EOverflow,
                             TUtils::ReadFloatEdit(&edit, &label, -1, value, flag));
    QCOMPARE(flag, 1);
    QVERIFY(label.text().isEmpty());
    QCOMPARE(edit.text(), S("1.7976931348623157E308"));
    QVERIFY(value == 7);
  }
};

JORVANE_QTEST_MAIN(TestTUtils)
#include "test_tutils.moc"
