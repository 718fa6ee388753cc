// The prepayment dialog and its entry on the panel's table, driven through
// their named controls as a user would, and checked against the numeric
// core's own prepayment for the same loan; the new months leave through the
// dialog's table menu and are read back by Python's csv module and poppler.
#include <QTest>

#include <QAccessible>
#include <QAction>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <memory>

#include "calc/UFrmGjj.h"
#include "dialogs/UFrmPrepay.h"
#include "numeric/NumberText.h"
#include "numeric/Prepayment.h"
#include "numeric/Schedule.h"
#include "platform/ErrorHandler.h"
#include "platform/ImageControl.h"
#include "platform/Label.h"
#include "platform/RegionalSettings.h"
#include "schedule/ScheduleActions.h"
#include "schedule/ScheduleView.h"
#include "tests/support/DialogFixture.h"
#include "tests/support/FileDialogs.h"
#include "tests/support/NamedChild.h"
#include "tests/support/PanelInput.h"
#include "tests/support/Programs.h"
#include "tests/support/ProgressWatch.h"
#include "tests/support/QtTestMain.h"
#include "tests/support/ShownTexts.h"
#include "tests/support/TableRows.h"

using jorvane::calc::TFrmGjj;
using jorvane::dialogs::TFrmPrepay;
using jorvane::numeric::PrepayChoice;
using jorvane::numeric::Prepayment;
using jorvane::numeric::PrepaymentResults;
using jorvane::numeric::RepaymentMethod;
using jorvane::numeric::Schedule;
using jorvane::numeric::ScheduleRow;
using jorvane::testsupport::CancelProgress;
using jorvane::testsupport::Child;
using jorvane::testsupport::ChooseFile;
using jorvane::testsupport::Output;
using jorvane::testsupport::TableRow;
using jorvane::testsupport::WatchProgress;
using jorvane::testsupport::shown::Amount;
using jorvane::testsupport::shown::CoreRow;
using jorvane::testsupport::shown::kInvalid;
using jorvane::testsupport::shown::Name;

namespace {

// A schedule as the panel makes it, run to completion.
std::shared_ptr<const Schedule> Ran(RepaymentMethod method, int months, double loan, double rate) {
  auto s = std::make_shared<Schedule>(Schedule::Prepare(method, months, loan, rate));
  if (s->Run() != Schedule::Outcome::Complete) return nullptr;
  return s;
}

int Rows(const TFrmPrepay& d) {
  return jorvane::testsupport::TableRows(Child<jorvane::schedule::ScheduleView>(d, "LVPrepay"));
}

// Every result the dialog shows, to compare before and after.
QStringList Results(const TFrmPrepay& d) {
  QStringList r{Child<QLineEdit>(d, "TxtNewPayment")->text(),
                Child<QLineEdit>(d, "TxtNewDecline")->text(),
                Child<QLineEdit>(d, "TxtNewEnd")->text(),
                Child<QLineEdit>(d, "TxtSavedMonths")->text(),
                Child<QLineEdit>(d, "TxtNewInterest")->text(),
                Child<QLineEdit>(d, "TxtSavedInterest")->text(),
                Child<QLineEdit>(d, "TxtNewTotal")->text(),
                Child<jorvane::platform::Label>(d, "LblPayoff")->text(),
                QString::number(Rows(d))};
  if (Rows(d) > 0)
    r << TableRow(Child<jorvane::schedule::ScheduleView>(d, "LVPrepay"), 0)
      << TableRow(Child<jorvane::schedule::ScheduleView>(d, "LVPrepay"), Rows(d) - 1);
  return r;
}

// Results(d) of a dialog that shows none.
const QStringList kNoResults{"", "", "", "", "", "", "", "", "0"};

void Calculate(TFrmPrepay& d, const QString& amount, bool lower) {
  Child<QLineEdit>(d, "TxtAmount")->setText(amount);
  (lower ? Child<QRadioButton>(d, "RBtnLower") : Child<QRadioButton>(d, "RBtnShorten"))->setChecked(true);
  QTest::mouseClick(Child<QPushButton>(d, "BtnCalc"), Qt::LeftButton);
}

// The worked loan of the core's examples: 10 万元, 12 months, 4.9 %.
constexpr double kLoan = 10, kRate = 4.9;
constexpr int kMonths = 12;

}  // namespace

class TestFrmPrepay : public jorvane::testsupport::DialogFixture {
  Q_OBJECT

 private slots:
  // The entry closes the panel table's menu, and names the month it starts
  // after: the current row's, or the one under the pointer for the mouse.
  void entryFollowsTheRow() {
    TFrmGjj p;
    p.show();
    QVERIFY(QTest::qWaitForWindowActive(&p));
    QMenu* menu = p.ScheduleMenu()->Menu();
    auto* act = p.findChild<QAction*>("ActPrepay");
    QVERIFY(act);
    const QList<QAction*> actions = menu->actions();
    QCOMPARE(actions.size(), 12);  // the plan's, the combined loan's and the loan window's entries follow
    QVERIFY(actions.at(7)->isSeparator());
    QCOMPARE(actions.at(8), act);
    QCOMPARE(actions.at(5)->objectName(), QString("ActPrint"));

    const auto open = [&](const QString& how, QPoint at = {}) -> QString {
      p.LVMakvora->setFocus();
      if (how == "mouse") {
        QWidget* rows = p.LVMakvora->viewport();
        QTest::mouseClick(p.windowHandle(), Qt::RightButton, {}, rows->mapTo(&p, at));
      } else if (how == "menu") {
        QTest::keyClick(p.LVMakvora, Qt::Key_Menu);
      } else {
        QTest::keyClick(p.LVMakvora, Qt::Key_F10, Qt::ShiftModifier);
      }
      if (!QTest::qWaitFor([&] { return menu->isVisible(); })) return "no menu";
      const QString seen = act->text() + (act->isEnabled() ? " on" : " off");
      menu->close();
      return seen;
    };
    const auto rowPoint = [&](int row) {
      return p.LVMakvora->visualRect(p.LVMakvora->model()->index(row, 1)).center();
    };

    QCOMPARE(open("menu"), QString("提前还款… off"));  // an empty table

    jorvane::testsupport::Calculate(p, "10", "6", "2.75", false);
    QVERIFY(!p.LVMakvora->currentIndex().isValid());  // a new schedule has no current row
    QCOMPARE(act->text(), QString("提前还款…"));
    QVERIFY(!act->isEnabled());
    p.LVMakvora->setCurrentIndex(p.LVMakvora->model()->index(2, 0));
    QCOMPARE(act->text(), QString("从第 3 期后提前还款…"));
    for (const char* how : {"menu", "shift+f10"}) QCOMPARE(open(how), QString("从第 3 期后提前还款… on"));
    QTest::keyClick(p.LVMakvora, Qt::Key_Down);
    QCOMPARE(open("menu"), QString("从第 4 期后提前还款… on"));
    QCOMPARE(open("mouse", rowPoint(1)), QString("从第 2 期后提前还款… on"));
    // Below the last row there is no row under the pointer: the current one.
    const QPoint below(20, p.LVMakvora->visualRect(p.LVMakvora->model()->index(5, 1)).bottom() + 4);
    QVERIFY(below.y() < p.LVMakvora->viewport()->height());
    QVERIFY(!p.LVMakvora->indexAt(below).isValid());
    p.LVMakvora->setCurrentIndex(p.LVMakvora->model()->index(4, 0));
    QCOMPARE(open("mouse", below), QString("从第 5 期后提前还款… on"));
    // The last month has nothing after it.
    QCOMPARE(open("mouse", rowPoint(5)), QString("从第 6 期后提前还款… off"));
    QTest::keyClick(p.LVMakvora, Qt::Key_Up);
    QCOMPARE(open("menu"), QString("从第 5 期后提前还款… on"));

    // A new schedule starts with no current row; a schedule cut short by an
    // overflow cannot be continued.
    jorvane::testsupport::Calculate(p, "1.7E304", "10", "360", true);
    QCOMPARE(shown_, QStringList{"Jorvane: Floating point overflow."});
    QCOMPARE(p.LVMakvora->model()->rowCount(), 4);
    p.LVMakvora->setCurrentIndex(p.LVMakvora->model()->index(1, 0));
    QCOMPARE(open("menu"), QString("从第 2 期后提前还款… off"));
    QTest::mouseClick(p.BtnReset, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(open("menu"), QString("提前还款… off"));
  }

  // The entry opens the dialog, modal over the main window, for its month;
  // Enter in the amount calculates the worked example.
  void entryOpensTheDialog() {
    TFrmGjj p;
    p.show();
    QVERIFY(QTest::qWaitForWindowActive(&p));
    jorvane::testsupport::Calculate(p, "10", "12", "4.9", false);
    p.LVMakvora->setCurrentIndex(p.LVMakvora->model()->index(3, 0));
    bool seen = false;
    QTimer::singleShot(0, &p, [&] {
      auto* d = qobject_cast<TFrmPrepay*>(QApplication::activeModalWidget());
      QVERIFY(d != nullptr);
      seen = true;
      QCOMPARE(d->objectName(), QString("FrmPrepay"));
      QCOMPARE(d->windowTitle(), QString("提前还款"));
      QCOMPARE(d->parentWidget(), p.window());
      QVERIFY(d->isModal());
      QCOMPARE(d->minimumSize(), d->maximumSize());
      QCOMPARE(Child<jorvane::platform::Label>(*d, "LblMonth")->text(),
               QString("第 4 期还款后一次性提前还款"));
      QCOMPARE(Child<jorvane::platform::Label>(*d, "LblNewPayment")->text(), QString("新每期月供："));
      QVERIFY(Child<QLineEdit>(*d, "TxtNewDecline")->isHidden() &&
              Child<jorvane::platform::Label>(*d, "LblNewDecline")->isHidden());
      QVERIFY(Child<jorvane::platform::Label>(*d, "LblPayoff")->isHidden());
      QVERIFY(Child<QRadioButton>(*d, "RBtnShorten")->isChecked() &&
              !Child<QRadioButton>(*d, "RBtnLower")->isChecked());
      QVERIFY(Child<QPushButton>(*d, "BtnCalc")->isDefault());
      QTRY_COMPARE(QApplication::focusWidget(), Child<QLineEdit>(*d, "TxtAmount"));
      // The panel's fonts: the input font, the note font in red for the message.
      for (QWidget* w : std::initializer_list<QWidget*>{
               Child<QLineEdit>(*d, "TxtAmount"), Child<QRadioButton>(*d, "RBtnLower"),
               Child<QPushButton>(*d, "BtnCalc"), Child<QLineEdit>(*d, "TxtNewTotal"),
               Child<jorvane::schedule::ScheduleView>(*d, "LVPrepay"),
               Child<jorvane::platform::Label>(*d, "LblMonth")}) {
        QCOMPARE(w->font().family(), p.TxtLoan->font().family());
        QCOMPARE(w->font().pixelSize(), p.TxtLoan->font().pixelSize());
      }
      QCOMPARE(Child<jorvane::platform::Label>(*d, "LblMsgAmount")->font(), p.LblMsg_1->font());
      QCOMPARE(Child<jorvane::platform::Label>(*d, "LblMsgAmount")->palette().color(QPalette::WindowText),
               p.LblMsg_1->palette().color(QPalette::WindowText));
      for (QLineEdit* e : {Child<QLineEdit>(*d, "TxtNewPayment"), Child<QLineEdit>(*d, "TxtNewEnd"),
                           Child<QLineEdit>(*d, "TxtNewTotal")})
        QVERIFY(e->isReadOnly());

      Child<QLineEdit>(*d, "TxtAmount")->setText(" 3 ");
      QTest::keyClick(Child<QLineEdit>(*d, "TxtAmount"), Qt::Key_Return);
      QCOMPARE(Child<QLineEdit>(*d, "TxtAmount")->text(), QString("3"));
      QCOMPARE(Child<QLineEdit>(*d, "TxtNewPayment")->text(), QString("7533.11"));
      QCOMPARE(Rows(*d), 5);
      QTest::mouseClick(Child<QPushButton>(*d, "BtnClose"), Qt::LeftButton);
    });
    p.findChild<QAction*>("ActPrepay")->trigger();
    QVERIFY(seen);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(p.findChild<TFrmPrepay*>() == nullptr);  // gone once closed
    QVERIFY2(shown_.isEmpty(), qPrintable(shown_.join('\n')));
  }

  // The core's worked examples, as the dialog shows them (payment, decline,
  // last month, months saved, interest, interest saved, total; then the
  // first and last new rows' months).
  void workedExamples_data() {
    QTest::addColumn<bool>("principal");
    QTest::addColumn<bool>("lower");
    QTest::addColumn<QStringList>("results");
    QTest::addColumn<int>("rows");
    QTest::newRow("installments, shorter term")
        << false << false << QStringList{"7533.11", "", "9", "3", "1890.21", "783.78", "101890.21"} << 5;
    QTest::newRow("installments, lower payment")
        << false << true << QStringList{"4736.93", "", "12", "0", "2120.12", "553.87", "102120.12"} << 8;
    QTest::newRow("principal, shorter term")
        << true << false << QStringList{"7483.06", "29.94", "9", "3", "1878.33", "775.83", "101878.33"} << 5;
    QTest::newRow("principal, lower payment")
        << true << true << QStringList{"4733.06", "18.72", "12", "0", "2102.92", "551.25", "102102.92"} << 8;
  }
  void workedExamples() {
    QFETCH(bool, principal);
    QFETCH(bool, lower);
    QFETCH(QStringList, results);
    QFETCH(int, rows);
    const auto s = Ran(principal ? RepaymentMethod::EqualPrincipal : RepaymentMethod::EqualInstallment,
                       kMonths, kLoan, kRate);
    TFrmPrepay d(s, 4, {});
    d.show();
    Calculate(d, "3", lower);
    QVERIFY2(shown_.isEmpty(), qPrintable(shown_.join('\n')));
    QCOMPARE(Results(d).mid(0, 7), results);
    QCOMPARE(Child<jorvane::platform::Label>(d, "LblNewPayment")->text(),
             principal ? QString("新首月月供：") : QString("新每期月供："));
    QCOMPARE(Child<QLineEdit>(d, "TxtNewDecline")->isVisible(), principal);
    QVERIFY(Child<jorvane::platform::Label>(d, "LblPayoff")->isHidden());
    QCOMPARE(Rows(d), rows);
    QCOMPARE(TableRow(Child<jorvane::schedule::ScheduleView>(d, "LVPrepay"), 0).first(), QString("5"));
    QCOMPARE(TableRow(Child<jorvane::schedule::ScheduleView>(d, "LVPrepay"), rows - 1).first(),
             QString::number(4 + rows));
    QCOMPARE(TableRow(Child<jorvane::schedule::ScheduleView>(d, "LVPrepay"), rows - 1).last(),
             QString("0.00"));
  }

  // Totals of a loan of 10^9 万元 (16 characters and more) are wider than their
  // fields: the whole text is their tooltip; a field that fits has none.
  void wholeResultTexts() {
    const auto s = Ran(RepaymentMethod::EqualInstallment, 360, 1e9, 4.9);
    TFrmPrepay d(s, 12, {});
    d.show();
    Calculate(d, "10", false);
    QVERIFY2(shown_.isEmpty(), qPrintable(shown_.join('\n')));
    for (QLineEdit* cut : {Child<QLineEdit>(d, "TxtNewInterest"), Child<QLineEdit>(d, "TxtNewTotal")}) {
      QVERIFY2(cut->text().size() >= 16, qPrintable(cut->text()));
      QCOMPARE(cut->toolTip(), cut->text());
    }
    QCOMPARE(Child<QLineEdit>(d, "TxtSavedMonths")->toolTip(), QString());
    Child<QLineEdit>(d, "TxtNewTotal")->setText("1.00");
    QCOMPARE(Child<QLineEdit>(d, "TxtNewTotal")->toolTip(), QString());
  }

  // A 360-month loan: every result field and the new months, cell for cell,
  // are the core's own prepayment of the same schedule.
  void matchesTheCore_data() {
    QTest::addColumn<bool>("principal");
    QTest::addColumn<int>("month");
    QTest::addColumn<QString>("amount");  // as typed
    QTest::addColumn<double>("read");     // as the field reads it
    QTest::addColumn<bool>("lower");
    QTest::addColumn<bool>("paysOff");
    QTest::newRow("installments, shorter") << false << 60 << "10" << 10.0 << false << false;
    QTest::newRow("installments, lower") << false << 60 << "10" << 10.0 << true << false;
    QTest::newRow("principal, shorter") << true << 120 << "20.5" << 20.5 << false << false;
    QTest::newRow("principal, lower, one cent") << true << 1 << "0.001E1" << 0.01 << true << false;
    QTest::newRow("installments, one month left") << false << 359 << "0.1" << 0.1 << false << false;
    QTest::newRow("principal, rounded amount") << true << 200 << "3.255" << 3.26 << false << false;
    QTest::newRow("installments, pays off") << false << 300 << "1E3" << 1000.0 << false << true;
    QTest::newRow("principal, pays off") << true << 12 << "999" << 999.0 << true << true;
  }
  void matchesTheCore() {
    QFETCH(bool, principal);
    QFETCH(int, month);
    QFETCH(QString, amount);
    QFETCH(double, read);
    QFETCH(bool, lower);
    QFETCH(bool, paysOff);
    const auto s =
        Ran(principal ? RepaymentMethod::EqualPrincipal : RepaymentMethod::EqualInstallment, 360, 57.3, 4.9);
    QVERIFY(s);
    TFrmPrepay d(s, month, {});
    d.show();
    Calculate(d, amount, lower);
    QVERIFY2(shown_.isEmpty(), qPrintable(shown_.join('\n')));

    const Prepayment plan =
        Prepayment::Plan(*s, month, read, lower ? PrepayChoice::LowerPayment : PrepayChoice::ShortenTerm);
    QCOMPARE(plan.PaysOff(), paysOff);
    Schedule months = plan.NewSchedule();
    QCOMPARE(months.Run(), Schedule::Outcome::Complete);
    const PrepaymentResults r = plan.Results(months);

    QCOMPARE(Child<QLineEdit>(d, "TxtNewEnd")->text(), QString::number(r.newEnd));
    QCOMPARE(Child<QLineEdit>(d, "TxtSavedMonths")->text(), QString::number(r.savedMonths));
    QCOMPARE(Child<QLineEdit>(d, "TxtNewInterest")->text(), Amount(r.interest));
    QCOMPARE(Child<QLineEdit>(d, "TxtSavedInterest")->text(), Amount(r.savedInterest));
    QCOMPARE(Child<QLineEdit>(d, "TxtNewTotal")->text(), Amount(r.total));
    QCOMPARE(Child<jorvane::platform::Label>(d, "LblPayoff")->isVisible(), paysOff);
    QCOMPARE(Child<QLineEdit>(d, "TxtNewPayment")->isVisible(), !paysOff);
    QCOMPARE(Child<QLineEdit>(d, "TxtNewDecline")->isVisible(), !paysOff && principal);
    if (paysOff) {
      QCOMPARE(Child<jorvane::platform::Label>(d, "LblPayoff")->text(),
               "剩余本金 " + Amount(plan.RemainingBefore()) + " 元，一次还清");
    } else {
      QCOMPARE(Child<QLineEdit>(d, "TxtNewPayment")->text(), Amount(r.payment));
      QCOMPARE(Child<QLineEdit>(d, "TxtNewDecline")->text(), principal ? Amount(r.decline) : QString());
      QVERIFY(Child<jorvane::platform::Label>(d, "LblPayoff")->text().isEmpty());
    }
    QCOMPARE(Rows(d), months.RowCount());
    const int last = months.RowCount() - 1;
    for (int i : {0, 1, last / 2, last - 1, last}) {
      if (i < 0 || i > last) continue;
      QCOMPARE(TableRow(Child<jorvane::schedule::ScheduleView>(d, "LVPrepay"), i), CoreRow(months.Row(i)));
    }
    if (!paysOff)
      QCOMPARE(TableRow(Child<jorvane::schedule::ScheduleView>(d, "LVPrepay"), 0).first(),
               QString::number(month + 1));
  }

  // An amount that covers the remaining principal as its row shows it pays
  // off; 0.01 万元 less does not. The amount is read as typed.
  void payoffBoundary() {
    const auto s = Ran(RepaymentMethod::EqualInstallment, 360, 57.3, 4.9);
    const int month = 100;
    const QString shown = Amount(s->Row(month - 1).remaining);  // yuan, as the row shows it
    const qint64 cents = QString(shown).remove('.').toLongLong();
    const qint64 hundreds = (cents + 9999) / 10000;  // 0.01 万元 steps that cover it
    const auto wan = [](qint64 h) {
      return QStringLiteral("%1.%2").arg(h / 100).arg(h % 100, 2, 10, QChar('0'));
    };
    TFrmPrepay d(s, month, {});
    d.show();
    Calculate(d, wan(hundreds), false);
    QCOMPARE(Child<jorvane::platform::Label>(d, "LblPayoff")->text(), "剩余本金 " + shown + " 元，一次还清");
    QCOMPARE(Rows(d), 0);
    QCOMPARE(Child<QLineEdit>(d, "TxtNewEnd")->text(), QString::number(month));
    QCOMPARE(Child<QLineEdit>(d, "TxtSavedMonths")->text(), QString::number(360 - month));
    QVERIFY(Child<QLineEdit>(d, "TxtNewPayment")->isHidden() &&
            Child<jorvane::platform::Label>(d, "LblNewPayment")->isHidden());
    // Less than 0.01 万元 left: one more month, not a pay-off; the payment
    // fields return and the pay-off line goes.
    Calculate(d, wan(hundreds - 1), false);
    QVERIFY(Child<jorvane::platform::Label>(d, "LblPayoff")->isHidden() &&
            Child<jorvane::platform::Label>(d, "LblPayoff")->text().isEmpty());
    QVERIFY(Child<QLineEdit>(d, "TxtNewPayment")->isVisible() &&
            !Child<QLineEdit>(d, "TxtNewPayment")->text().isEmpty());
    QCOMPARE(Rows(d), 1);
    QCOMPARE(Child<QLineEdit>(d, "TxtNewEnd")->text(), QString::number(month + 1));
    QCOMPARE(TableRow(Child<jorvane::schedule::ScheduleView>(d, "LVPrepay"), 0).first(),
             QString::number(month + 1));
    QVERIFY(TableRow(Child<jorvane::schedule::ScheduleView>(d, "LVPrepay"), 0).value(3) != "0.00");
    QCOMPARE(TableRow(Child<jorvane::schedule::ScheduleView>(d, "LVPrepay"), 0).last(), QString("0.00"));
    QVERIFY2(shown_.isEmpty(), qPrintable(shown_.join('\n')));
  }

  // The amount is read as the panel reads the loan; an empty field and 0
  // are invalid too. The last results go: they are not this amount's.
  void amountErrors_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("textAfter");
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("spaces") << "   "
                            << "   ";
    QTest::newRow("zero") << "0"
                          << "0";
    QTest::newRow("zero in another form") << "0.00"
                                          << "0";
    QTest::newRow("rounds to zero") << "0.004"
                                    << "0";
    QTest::newRow("not a number") << "3万"
                                  << "3万";
    QTest::newRow("comma") << "1,5"
                           << "1,5";
    QTest::newRow("negative") << "-1"
                              << "-1";
    QTest::newRow("negative zero") << "-0"
                                   << "0";
  }
  void amountErrors() {
    QFETCH(QString, typed);
    QFETCH(QString, textAfter);
    TFrmPrepay d(Ran(RepaymentMethod::EqualPrincipal, kMonths, kLoan, kRate), 4, {});
    d.show();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    Calculate(d, "3", false);
    QCOMPARE(Child<QLineEdit>(d, "TxtNewEnd")->text(), QString("9"));
    Child<QRadioButton>(d, "RBtnShorten")->setFocus();
    Calculate(d, typed, true);
    QCOMPARE(Child<jorvane::platform::Label>(d, "LblMsgAmount")->text(), kInvalid);
    QVERIFY(Child<jorvane::platform::Label>(d, "LblMsgAmount")->width() >=
            Child<jorvane::platform::Label>(d, "LblMsgAmount")->sizeHint().width());
    QCOMPARE(Child<QLineEdit>(d, "TxtAmount")->text(), textAfter);
    QCOMPARE(d.focusWidget(), Child<QLineEdit>(d, "TxtAmount"));
    QCOMPARE(Child<QLineEdit>(d, "TxtAmount")->selectedText(), Child<QLineEdit>(d, "TxtAmount")->text());
    QCOMPARE(Results(d), kNoResults);
    QVERIFY(shown_.isEmpty());
    // The next valid amount clears the message.
    Calculate(d, "2", false);
    QVERIFY(Child<jorvane::platform::Label>(d, "LblMsgAmount")->text().isEmpty());
    QCOMPARE(Child<QLineEdit>(d, "TxtNewEnd")->text(), QString("10"));
  }

  // An amount whose rounding leaves the double range is the arithmetic's
  // error, shown by the general handler as on the panel, over an empty
  // result area (after a pay-off too, whose line goes with it).
  void overflowGoesToTheErrorHandler() {
    for (const char* before : {"3", "7"}) {
      TFrmPrepay d(Ran(RepaymentMethod::EqualInstallment, kMonths, kLoan, kRate), 4, {});
      d.show();
      Calculate(d, before, false);
      QVERIFY(!Child<QLineEdit>(d, "TxtNewEnd")->text().isEmpty());
      QStringList resultsInTheBox;
      standIns_.Errors([&](const QString& title, const QString& text) {
        shown_ << title + ": " + text;
        resultsInTheBox = Results(d);  // what the box stands over
      });
      Calculate(d, "1.7976931348623157E308", false);
      QCOMPARE(shown_, QStringList{"Jorvane: Floating point overflow."});
      QCOMPARE(resultsInTheBox, kNoResults);
      QVERIFY(Child<jorvane::platform::Label>(d, "LblMsgAmount")->text().isEmpty());
      QCOMPARE(Results(d), kNoResults);
      QVERIFY(Child<QLineEdit>(d, "TxtNewPayment")->isVisible() &&
              !Child<jorvane::platform::Label>(d, "LblPayoff")->isVisible());
      shown_.clear();
    }
  }

  // Enter in the amount calculates, on either Enter key; on the focused
  // close button it closes instead, as Esc does.
  void enterKey() {
    const auto s = Ran(RepaymentMethod::EqualInstallment, kMonths, kLoan, kRate);
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
      TFrmPrepay d(s, 4, {});
      d.show();
      QVERIFY(QTest::qWaitForWindowActive(&d));
      Child<QLineEdit>(d, "TxtAmount")->setText("3");
      QTest::keyClick(Child<QLineEdit>(d, "TxtAmount"), key,
                      key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
      QCOMPARE(Child<QLineEdit>(d, "TxtNewEnd")->text(), QString("9"));
      QVERIFY(d.isVisible());
    }
    TFrmPrepay d(s, 4, {});
    d.show();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    Child<QLineEdit>(d, "TxtAmount")->setText("3");
    Child<QPushButton>(d, "BtnClose")->setFocus();
    QTest::keyClick(Child<QPushButton>(d, "BtnClose"), Qt::Key_Return);
    QVERIFY(!d.isVisible());
    QVERIFY(Child<QLineEdit>(d, "TxtNewEnd")->text().isEmpty());
    // Esc closes it from anywhere.
    d.show();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    QTest::keyClick(Child<QLineEdit>(d, "TxtAmount"), Qt::Key_Escape);
    QVERIFY(!d.isVisible());
  }

  // Tab goes down the dialog as it reads: the amount, the checked choice,
  // the buttons, the results row by row, the table, and round again.
  void tabOrder_data() {
    QTest::addColumn<bool>("principal");
    QTest::addColumn<bool>("lower");
    QTest::addColumn<QStringList>("order");
    const QStringList results{"TxtNewPayment",    "TxtNewEnd",   "TxtSavedMonths", "TxtNewInterest",
                              "TxtSavedInterest", "TxtNewTotal", "LVPrepay",       "TxtAmount"};
    QTest::newRow("installments") << false << false
                                  << QStringList{"TxtAmount", "RBtnShorten", "BtnCalc", "BtnClose"} + results;
    QStringList withDecline = results;
    withDecline.insert(1, "TxtNewDecline");
    QTest::newRow("principal, the other choice")
        << true << true << QStringList{"TxtAmount", "RBtnLower", "BtnCalc", "BtnClose"} + withDecline;
  }
  void tabOrder() {
    QFETCH(bool, principal);
    QFETCH(bool, lower);
    QFETCH(QStringList, order);
    TFrmPrepay d(Ran(principal ? RepaymentMethod::EqualPrincipal : RepaymentMethod::EqualInstallment, kMonths,
                     kLoan, kRate),
                 4, {});
    d.show();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    (lower ? Child<QRadioButton>(d, "RBtnLower") : Child<QRadioButton>(d, "RBtnShorten"))->setChecked(true);
    Child<QLineEdit>(d, "TxtAmount")->setFocus();
    QStringList seen{QApplication::focusWidget()->objectName()};
    for (int i = 1; i < order.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      seen << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(seen, order);
  }

  // The new months leave through the dialog's own table menu: CSV read back
  // by Python's csv module, PDF pages read by pdftotext.
  void exportsItsMonths() {
    TFrmGjj p;
    p.show();
    jorvane::testsupport::Calculate(p, "57.3", "360", "4.9", true);
    // The dialog as the entry makes it, with the panel's texts.
    p.LVMakvora->setCurrentIndex(p.LVMakvora->model()->index(59, 0));
    QString csv = dir_.filePath("prepay.csv"), pdf = dir_.filePath("prepay.pdf"), offered;
    QStringList table;
    int rows = 0;
    QTimer::singleShot(0, &p, [&] {
      auto* d = qobject_cast<TFrmPrepay*>(QApplication::activeModalWidget());
      QVERIFY(d != nullptr);
      Calculate(*d, "10", false);
      rows = Rows(*d);
      for (int i = 0; i < rows; ++i)
        table << TableRow(Child<jorvane::schedule::ScheduleView>(*d, "LVPrepay"), i).join('|');
      QStringList names;
      for (QAction* a : d->ScheduleMenu()->Menu()->actions()) names << a->objectName();
      QCOMPARE(names, (QStringList{"ActCopy", "ActSelectAll", "", "ActExportCsv", "ActExportPdf", "ActPrint",
                                   "ActChart", "", "ActLedger"}));
      // CSV through the menu's action and the file dialog, as a user does it.
      offered = ChooseFile(csv, [&] { d->ScheduleMenu()->ActExportCsv->trigger(); }).offered;
      QVERIFY(d->ScheduleMenu()->ExportPdf(pdf));
      d->close();
    });
    p.findChild<QAction*>("ActPrepay")->trigger();
    QVERIFY2(shown_.isEmpty(), qPrintable(shown_.join('\n')));
    QCOMPARE(offered, QString("还款计划_57.3万_360期_第60期后提前还款10万.csv"));
    QVERIFY(rows > 1);

    const QJsonObject read = QJsonDocument::fromJson(Output("python3", {READ_CSV_SCRIPT, csv})).object();
    QVERIFY(read.value("bom").toBool() && read.value("crlf").toBool());
    const QJsonArray records = read.value("rows").toArray();
    QCOMPARE(records.size(), rows + 1);
    QCOMPARE(records.at(0).toVariant().toStringList(),
             (QStringList{"期次", "偿还本息", "偿还利息", "偿还本金", "剩余本金"}));
    for (int i = 0; i < rows; ++i)
      QCOMPARE(records.at(i + 1).toVariant().toStringList().join('|'), table.at(i));
    QCOMPARE(records.at(1).toVariant().toStringList().first(), QString("61"));

    const QString pages = QString::fromUtf8(Output("pdftotext", {"-layout", pdf, "-"}));
    const QString first = pages.section(u'\f', 0, 0);
    for (const char* line :
         {"提前还款后的还款计划", "贷款金额：57.3 万元", "还款方式：等额本金", "第 60 期还款后一次性提前还款",
          "提前还款金额：10 万元", "调整方式：缩短还款期限", "新首月月供：", "节省利息："})
      QVERIFY2(first.contains(QString::fromUtf8(line)), line);
    QVERIFY(first.contains(table.first().section('|', 1, 1)));
  }

  // A long new term shows the panel's progress dialog; cancelling it leaves
  // the dialog as it was, the amount's text included. Long on any machine:
  // the dialog comes after 300 ms, and a fast one calculates 10^8 months in
  // little more.
  void cancelLongCalculation() {
    const auto s = Ran(RepaymentMethod::EqualPrincipal, 300000000, 100, 3.25);
    QVERIFY(s);
    TFrmPrepay d(s, 1, {});
    d.show();
    QVERIFY(WatchProgress(&d, "CalcProgress", CancelProgress, [&] { Calculate(d, " 1 ", true); }));
    QVERIFY(shown_.isEmpty());
    QCOMPARE(Child<QLineEdit>(d, "TxtAmount")->text(), QString(" 1 "));
    QCOMPARE(Results(d), (QStringList{"", "", "", "", "", "", "", "", "0"}));
  }

  // A screen reader finds the fields by their captions, the choices in a
  // group, the table by name, and the amount's error as its description
  // (the events a client is sent are checked with the accessibility bus, in
  // tests/shell/test_accessibility.cpp).
  void accessibleNames() {
    TFrmPrepay d(Ran(RepaymentMethod::EqualPrincipal, kMonths, kLoan, kRate), 4, {});
    d.show();
    const std::pair<QWidget*, const char*> names[] = {
        {Child<QLineEdit>(d, "TxtAmount"), "提前还款金额（万元）"},
        {Child<QLineEdit>(d, "TxtNewPayment"), "新首月月供"},
        {Child<QLineEdit>(d, "TxtNewDecline"), "每月递减"},
        {Child<QLineEdit>(d, "TxtNewEnd"), "最后一期"},
        {Child<QLineEdit>(d, "TxtSavedMonths"), "减少期数"},
        {Child<QLineEdit>(d, "TxtNewInterest"), "利息总额"},
        {Child<QLineEdit>(d, "TxtSavedInterest"), "节省利息"},
        {Child<QLineEdit>(d, "TxtNewTotal"), "还款总额"},
        {Child<jorvane::schedule::ScheduleView>(d, "LVPrepay"), "提前还款后的还款计划"},
        {Child<QPushButton>(d, "BtnCalc"), "计算"},
        {Child<QPushButton>(d, "BtnClose"), "关闭"},
        {Child<QRadioButton>(d, "RBtnShorten"), "缩短还款期限"},
    };
    for (const auto& [w, name] : names) QCOMPARE(Name(w), QString::fromUtf8(name));
    QAccessibleInterface* group = QAccessible::queryAccessibleInterface(Child<QWidget>(d, "ChoiceGroup"));
    QCOMPARE(group->role(), QAccessible::Grouping);
    QCOMPARE(group->text(QAccessible::Name), QString("调整方式"));
    QCOMPARE(group->childCount(), 2);
    QCOMPARE(group->child(1)->object(), Child<QRadioButton>(d, "RBtnLower"));
    QCOMPARE(
        QAccessible::queryAccessibleInterface(Child<jorvane::schedule::ScheduleView>(d, "LVPrepay"))->role(),
        QAccessible::Table);

    Calculate(d, "abc", false);
    QCOMPARE(QAccessible::queryAccessibleInterface(Child<QLineEdit>(d, "TxtAmount"))
                 ->text(QAccessible::Description),
             kInvalid);
    Calculate(d, "3", false);
    QVERIFY(QAccessible::queryAccessibleInterface(Child<QLineEdit>(d, "TxtAmount"))
                ->text(QAccessible::Description)
                .isEmpty());
  }
};

JORVANE_QTEST_MAIN(TestFrmPrepay)
#include "test_frm_prepay.moc"
