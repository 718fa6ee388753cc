// The three windows on a system with Latin fonts alone (FONTCONFIG_FILE names
// tests/support/latin-fonts.conf): the panel's face falls back to a wider
// one, and the result fields still show a 10-digit amount whole, with the
// controls inside the window and clear of each other.
#include <QTest>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

#include "dialogs/UFrmCombined.h"
#include "dialogs/UFrmPlan.h"
#include "dialogs/UFrmPrepay.h"
#include "forms/ResultField.h"
#include "numeric/Schedule.h"
#include "tests/support/DialogFixture.h"
#include "tests/support/NamedChild.h"
#include "tests/support/QtTestMain.h"

using jorvane::dialogs::TFrmCombined;
using jorvane::dialogs::TFrmPlan;
using jorvane::dialogs::TFrmPrepay;
using jorvane::numeric::RepaymentMethod;
using jorvane::numeric::Schedule;
using jorvane::testsupport::Child;

namespace latin_fonts {

// 50 亿元 over 30 years: totals of ten digits before the point.
constexpr double kLoan = 500000, kRate = 4.9;
constexpr int kMonths = 360;

// What of `w` is cut or misplaced: a result field not showing its whole
// text, a label narrower than its text, a control outside the window or
// over another one.
QStringList Faults(const QWidget& w) {
  QStringList faults;
  QList<const QWidget*> placed;
  for (const QWidget* c : w.findChildren<QWidget*>()) {
    if (!c->isVisible() || c->objectName().isEmpty() || c->parentWidget() != &w) continue;
    const QString name = c->objectName();
    if (const auto* edit = qobject_cast<const QLineEdit*>(c); edit && jorvane::forms::TextIsCut(edit))
      faults << name + " cut: " + edit->text();
    if (const auto* label = qobject_cast<const QLabel*>(c);
        label && label->width() < label->sizeHint().width())
      faults << name + " narrower than its text";
    if (!w.rect().contains(c->geometry())) faults << name + " outside the window";
    for (const QWidget* other : placed)
      if (c->geometry().intersects(other->geometry())) faults << name + " over " + other->objectName();
    placed << c;
  }
  return faults;
}

}  // namespace latin_fonts

class TestDialogLatinFonts : public jorvane::testsupport::DialogFixture {
  Q_OBJECT

 private slots:
  void prepayment() {
    auto s = std::make_shared<Schedule>(Schedule::Prepare(
        RepaymentMethod::EqualInstallment, latin_fonts::kMonths, latin_fonts::kLoan, latin_fonts::kRate));
    QCOMPARE(s->Run(), Schedule::Outcome::Complete);
    TFrmPrepay d(s, 12, {});
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    Child<QLineEdit>(d, "TxtAmount")->setText("10");
    QTest::mouseClick(Child<QPushButton>(d, "BtnCalc"), Qt::LeftButton);
    QCOMPARE(Child<QLineEdit>(d, "TxtNewTotal")->text().size(), 13);
    const QStringList faults = latin_fonts::Faults(d);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    QVERIFY2(shown_.isEmpty(), qPrintable(shown_.join('\n')));
  }

  void plan() {
    TFrmPlan w({{RepaymentMethod::EqualInstallment,
                 latin_fonts::kMonths,
                 latin_fonts::kLoan,
                 latin_fonts::kRate,
                 {}},
                "调整还款计划",
                "调整后的还款计划",
                {},
                "x"},
               12);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    Child<QLineEdit>(w, "TxtEventRate")->setText("3.1");
    QTest::mouseClick(Child<QPushButton>(w, "BtnAddEvent"), Qt::LeftButton);
    QTest::mouseClick(Child<QPushButton>(w, "BtnCalc"), Qt::LeftButton);
    QCOMPARE(Child<QLineEdit>(w, "TxtNewTotal")->text().size(), 13);
    const QStringList faults = latin_fonts::Faults(w);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    QVERIFY2(shown_.isEmpty(), qPrintable(shown_.join('\n')));
  }

  void combined() {
    TFrmCombined w({nullptr,
                    {RepaymentMethod::EqualInstallment,
                     latin_fonts::kMonths,
                     latin_fonts::kLoan,
                     latin_fonts::kRate,
                     {}},
                    {}},
                   {"1", "360", "4.2", -1, {}, {}});
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTest::mouseClick(Child<QPushButton>(w, "BtnCalc"), Qt::LeftButton);
    QCOMPARE(Child<QLineEdit>(w, "TxtTotal")->text().size(), 13);
    const QStringList faults = latin_fonts::Faults(w);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    QVERIFY2(shown_.isEmpty(), qPrintable(shown_.join('\n')));
  }
};

JORVANE_QTEST_MAIN(TestDialogLatinFonts)
#include "test_dialog_latin_fonts.moc"
