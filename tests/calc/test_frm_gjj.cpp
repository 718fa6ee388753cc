// The calculator panel driven through its named controls, as a user would.
#include <QTest>

#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "calc/UFrmGjj.h"
#include "platform/ComboBox.h"
#include "platform/ErrorHandler.h"
#include "platform/ImageControl.h"
#include "platform/Label.h"
#include "platform/RegionalSettings.h"
#include "platform/ShellLauncher.h"
#include "schedule/ScheduleView.h"
#include "tests/support/PanelInput.h"
#include "tests/support/ProgressWatch.h"
#include "tests/support/QtTestMain.h"
#include "tests/support/StandIns.h"
#include "tests/support/TableRows.h"

using jorvane::calc::TFrmGjj;
using jorvane::testsupport::CancelProgress;
using jorvane::testsupport::Enter;
using jorvane::testsupport::TableRow;
using jorvane::testsupport::TableRows;
using jorvane::testsupport::WatchProgress;

namespace {

// The three error labels share this one text, so a test tells the fields apart by which label
// holds it.
const QString kInvalid = QStringLiteral("请重新输入正确的数据!");

// A number text with the regional separator: these tests run under a
// full-stop and under a comma locale.
QString S(const char* text) {
  return QString::fromLatin1(text).replace(u'.', QChar(jorvane::platform::DecimalSeparator()));
}

// Everything a calculation may show, to compare before and after.
QStringList Results(const TFrmGjj& p) {
  // Reads only the first and last row, because a table here can have 2147483647 of them. The
  // decrease sits at index 3, which calculationErrors relies on when it replaces that entry. An
  // empty table adds no rows, and a table of one row adds it twice.
  const int rows = TableRows(p.LVMakvora);
  QStringList r{p.TxtPayment->text(), p.TxtInterest->text(), p.TxtTotal->text(), p.TxtDecline->text(),
                QString::number(rows)};
  if (rows > 0) r << TableRow(p.LVMakvora, 0) << TableRow(p.LVMakvora, rows - 1);
  return r;
}

// Sends a real mouse click at a point inside the button instead of calling its handler, so the
// event path of the control is tested too.
void ClickCalc(TFrmGjj& p) { QTest::mouseClick(p.BtnCalc, Qt::LeftButton, {}, QPoint(10, 10)); }

}  // namespace

class TestFrmGjj : public QObject {
  Q_OBJECT

  QStringList shown_;  // what the general error handler would have shown
  int launches_ = 0;
  jorvane::testsupport::StandIns standIns_;

 private slots:
  // QtTest runs this before each test and each data row. Only the counter is reset here; the tests
  // also count on shown_ being empty when they start.
  void init() {
    launches_ = 0;
    // Launches are noted in shown_ as well, so a test that finds the list empty also knows that
    // nothing was opened.
    standIns_.Errors(shown_).Launches([this](QWidget*, const QString& verb, const QString& address) {
      ++launches_;
      shown_ << "launch " + verb + " " + address;
      return 0;
    });
  }
  // QtTest calls this after a failed test too, so the launcher that captured this object does not
  // stay installed.
  void cleanup() { standIns_.Restore(); }

  void startState() {
    TFrmGjj p;
    p.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p));
    QCOMPARE(p.CmbMonths->count(), 31);
    QCOMPARE(p.CmbMonths->itemText(0), QString("半年(6期)"));
    QCOMPARE(p.CmbMonths->itemText(1), QString("1年(12期)"));
    QCOMPARE(p.CmbMonths->itemText(30), QString("30年(360期)"));
    QCOMPARE(p.CmbMonths->currentText(), QString("20年(240期)"));
    QCOMPARE(p.CmbMonths->maxVisibleItems(), 12);
    QVERIFY(!p.CmbMonths->isEditable());
    QCOMPARE(p.TxtMonths->text(), QString("240"));
    QCOMPARE(p.TxtRate->text(), S("3.75"));
    QVERIFY(p.RBtnBenXi->isChecked() && !p.RBtnBenJin->isChecked());
    QVERIFY(p.TxtLoan->text().isEmpty());
    QCOMPARE(p.focusWidget(), p.TxtLoan);
    for (QLineEdit* e : {p.TxtInterest, p.TxtPayment, p.TxtTotal, p.TxtDecline}) QVERIFY(e->text().isEmpty());
    for (QLabel* l : {p.LblMsg_1, p.LblMsg_2, p.LblMsg_3}) QVERIFY(l->text().isEmpty());
    QVERIFY(p.lblDecline->isHidden() && p.TxtDecline->isHidden());
    QCOMPARE(p.LblPayment->text(), QString("每期月供："));
    QCOMPARE(TableRows(p.LVMakvora), 0);
    QCOMPARE(p.LVMakvora->model()->columnCount(), 5);
    QCOMPARE(p.Label4->text(), QString("3、附最新商业贷款和公积金贷款利率表。"));
  }

  // Term presets picked with the keyboard: each step is a change and
  // overwrites the term and the rate.
  void termPresets_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("months");
    QTest::addColumn<QString>("rate");
    QTest::newRow("half a year") << 1 << int(Qt::Key_Up) << "6" << S("2.75");
    QTest::newRow("4 years") << 3 << int(Qt::Key_Down) << "48" << S("2.75");
    QTest::newRow("5 years gets 3.25") << 4 << int(Qt::Key_Down) << "60" << S("3.25");
    QTest::newRow("30 years") << 29 << int(Qt::Key_Down) << "360" << S("3.25");
  }
  void termPresets() {
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(QString, months);
    QFETCH(QString, rate);
    TFrmGjj p;
    p.show();
    p.CmbMonths->setCurrentIndex(from);  // the program's selection: not a change
    QCOMPARE(p.TxtMonths->text(), QString("240"));
    p.TxtRate->setText(S("9.99"));  // typed by hand, overwritten by the pick
    p.LblMsg_2->setText(kInvalid);
    p.CmbMonths->setFocus();
    QTest::keyClick(p.CmbMonths, Qt::Key(key));
    QCOMPARE(p.TxtMonths->text(), months);
    QCOMPARE(p.TxtRate->text(), rate);
    QCOMPARE(p.LblMsg_2->text(), kInvalid);    // error labels are left alone
    QVERIFY(p.TxtInterest->text().isEmpty());  // and nothing is calculated
  }

  // Picking an item from the open list with the mouse is a change; picking
  // the one already selected is not.
  void termPresetsWithTheMouse() {
    TFrmGjj p;
    p.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p));
    auto pick = [&](int item) {
      p.CmbMonths->showPopup();
      QAbstractItemView* list = p.CmbMonths->view();
      QVERIFY(QTest::qWaitForWindowExposed(list->window()));
      // The list shows 12 at a time: scrolled to the item, as a user does.
      list->scrollTo(list->model()->index(item, 0));
      const QRect r = list->visualRect(list->model()->index(item, 0));
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
      QTRY_VERIFY(!list->isVisible());
    };
    p.TxtMonths->setText("100");
    pick(20);  // already selected
    QCOMPARE(p.TxtMonths->text(), QString("100"));
    QCOMPARE(p.TxtRate->text(), S("3.75"));
    pick(2);
    QCOMPARE(p.CmbMonths->currentIndex(), 2);
    QCOMPARE(p.TxtMonths->text(), QString("24"));
    QCOMPARE(p.TxtRate->text(), S("2.75"));
  }

  // Picking the item already selected is no change; typing a term never
  // moves the list.
  void noChangeNoPreset() {
    TFrmGjj p;
    p.show();
    p.CmbMonths->setCurrentIndex(0);
    // A term typed by hand that no list item matches: the list must stay at index 0, and the key
    // press below must not replace the 100.
    p.TxtMonths->setText("100");
    p.CmbMonths->setFocus();
    QTest::keyClick(p.CmbMonths, Qt::Key_Up);  // already the first item
    QCOMPARE(p.TxtMonths->text(), QString("100"));
    QCOMPARE(p.CmbMonths->currentIndex(), 0);
  }

  // The worked schedules appear in the table cell for cell.
  void workedSchedules_data() {
    QTest::addColumn<bool>("principal");
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("last");
    QTest::addColumn<QStringList>("results");  // payment, interest, total, decline
    QTest::addColumn<QString>("caption");
    QTest::newRow("equal installments")
        << false << QStringList{"1", S("16800.60"), S("229.17"), S("16571.44"), S("83428.56")}
        << QStringList{"6", S("16800.60"), S("38.41"), S("16762.19"), S("0.00")}
        << QStringList{S("16800.60"), S("803.61"), S("100803.61"), ""} << "每期月供：";
    QTest::newRow("equal principal") << true
                                     << QStringList{"1", S("16895.83"), S("229.17"), S("16666.67"),
                                                    S("83333.33")}
                                     << QStringList{"6", S("16704.86"), S("38.19"), S("16666.67"), S("0.00")}
                                     << QStringList{S("16895.83"), S("802.08"), S("100802.08"), S("38.19")}
                                     << "首月月供：";
  }
  void workedSchedules() {
    QFETCH(bool, principal);
    QFETCH(QStringList, first);
    QFETCH(QStringList, last);
    QFETCH(QStringList, results);
    QFETCH(QString, caption);
    TFrmGjj p;
    p.show();
    Enter(p, " 10 ", "006", S("2.750"), principal);
    ClickCalc(p);
    QVERIFY2(shown_.isEmpty(), qPrintable(shown_.join('\n')));
    // The inputs are rewritten in normal form.
    QCOMPARE(p.TxtLoan->text(), QString("10"));
    QCOMPARE(p.TxtMonths->text(), QString("6"));
    QCOMPARE(p.TxtRate->text(), S("2.75"));
    QCOMPARE(TableRows(p.LVMakvora), 6);
    QCOMPARE(TableRow(p.LVMakvora, 0), first);
    QCOMPARE(TableRow(p.LVMakvora, 5), last);
    QCOMPARE(
        (QStringList{p.TxtPayment->text(), p.TxtInterest->text(), p.TxtTotal->text(), p.TxtDecline->text()}),
        results);
    QCOMPARE(p.LblPayment->text(), caption);
    QCOMPARE(p.TxtDecline->isVisible(), principal);
    QCOMPARE(p.lblDecline->isVisible(), principal);
  }

  // Equal principal, then equal installments: the decrease goes again.
  // Switching the method alone changes nothing.
  void resultAreaForms() {
    TFrmGjj p;
    p.show();
    Enter(p, "10", "6", S("2.75"), true);
    ClickCalc(p);
    const QStringList principal = Results(p);
    p.RBtnBenXi->setChecked(true);
    QCOMPARE(Results(p), principal);
    QVERIFY(p.TxtDecline->isVisible());
    ClickCalc(p);
    QVERIFY(p.TxtDecline->isHidden() && p.lblDecline->isHidden());
    QVERIFY(p.TxtDecline->text().isEmpty());
    QCOMPARE(p.LblPayment->text(), QString("每期月供："));
    QCOMPARE(p.TxtPayment->text(), S("16800.60"));
  }

  // Only the first invalid field is reported; nothing else changes.
  void invalidInput_data() {
    QTest::addColumn<QString>("loan");
    QTest::addColumn<QString>("months");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<int>("field");  // 1 loan, 2 term, 3 rate
    QTest::addColumn<QStringList>("textsAfter");
    QTest::newRow("loan empty") << ""
                                << "24x"
                                << "abc" << 1 << QStringList{"", "24x", "abc"};
    QTest::newRow("term invalid") << S("007.50") << S("1.5") << "abc" << 2
                                  << QStringList{S("7.5"), S("1.5"), "abc"};
    QTest::newRow("term negative") << "10"
                                   << "-12"
                                   << "3" << 2 << QStringList{"10", "-12", "3"};
    QTest::newRow("rate negative") << "10"
                                   << "$C" << S("-0.01") << 3 << QStringList{"10", "12", S("-0.01")};
    QTest::newRow("rate beyond double") << "10"
                                        << "12"
                                        << "1E400" << 3 << QStringList{"10", "12", "1E400"};
    const QString thousand = "1" + QLocale::system().groupSeparator() + "000";
    QTest::newRow("loan with thousands separator") << thousand << "12"
                                                   << "3" << 1 << QStringList{thousand, "12", "3"};
  }
  void invalidInput() {
    QFETCH(QString, loan);
    QFETCH(QString, months);
    QFETCH(QString, rate);
    QFETCH(int, field);
    QFETCH(QStringList, textsAfter);
    TFrmGjj p;
    p.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p));
    Enter(p, "10", "6", S("2.75"));
    ClickCalc(p);
    const QStringList before = Results(p);
    Enter(p, loan, months, rate, true);
    ClickCalc(p);
    QLabel* labels[] = {p.LblMsg_1, p.LblMsg_2, p.LblMsg_3};
    QLineEdit* edits[] = {p.TxtLoan, p.TxtMonths, p.TxtRate};
    for (int i = 0; i < 3; ++i) QCOMPARE(labels[i]->text(), i + 1 == field ? kInvalid : QString());
    QCOMPARE(QStringList({p.TxtLoan->text(), p.TxtMonths->text(), p.TxtRate->text()}), textsAfter);
    QCOMPARE(p.focusWidget(), edits[field - 1]);
    QCOMPARE(edits[field - 1]->selectedText(), edits[field - 1]->text());
    // The error label grows to its message.
    QVERIFY(labels[field - 1]->width() >= labels[field - 1]->sizeHint().width());
    QCOMPARE(Results(p), before);
    QVERIFY(p.TxtDecline->isHidden());  // the method display did not switch
    QCOMPARE(p.LblPayment->text(), QString("每期月供："));
    QVERIFY(shown_.isEmpty());
  }

  // Arithmetic errors reach the general error handler with the system's
  // message. The box comes up over empty results and an empty table: the
  // figures before belong to other inputs.
  void calculationErrors_data() {
    QTest::addColumn<QString>("months");
    QTest::addColumn<QString>("loan");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<bool>("principal");
    QTest::addColumn<QString>("message");
    QTest::newRow("rate 0, installments") << "240"
                                          << "10"
                                          << "0" << false << "Jorvane: Invalid floating point operation.";
    QTest::newRow("term 0, installments") << "0"
                                          << "10"
                                          << "3" << false << "Jorvane: Floating point division by zero.";
    QTest::newRow("term 0, principal") << "0"
                                       << "10"
                                       << "3" << true << "Jorvane: Floating point division by zero.";
    QTest::newRow("term 0, loan 0") << "0"
                                    << "0"
                                    << "3" << true << "Jorvane: Invalid floating point operation.";
    QTest::newRow("power overflow") << "4000000"
                                    << "10" << S("3.75") << false << "Jorvane: Floating point overflow.";
    QTest::newRow("power overflow, longest term")
        << "2147483647"
        << "10" << S("3.75") << false << "Jorvane: Floating point overflow.";
    // Reading the loan overflows: the results are just as stale.
    QTest::newRow("rounding overflow")
        << "12" << S("1.7976931348623157E308") << "3" << false << "Jorvane: Floating point overflow.";
  }
  void calculationErrors() {
    QFETCH(QString, months);
    QFETCH(QString, loan);
    QFETCH(QString, rate);
    QFETCH(bool, principal);
    QFETCH(QString, message);
    TFrmGjj p;
    p.show();
    Enter(p, "10", "6", S("2.75"), !principal);
    ClickCalc(p);
    QCOMPARE(TableRows(p.LVMakvora), 6);
    QStringList atBox;
    standIns_.Errors([&](const QString& title, const QString& text) {
      shown_ << title + ": " + text;
      atBox = Results(p);
    });
    Enter(p, loan, months, rate, principal);
    ClickCalc(p);
    QCOMPARE(shown_, QStringList{message});
    const QStringList empty{"", "", "", "", "0"};
    QCOMPARE(atBox, empty);
    QCOMPARE(Results(p), empty);
    QVERIFY(p.LblMsg_1->text().isEmpty() && p.LblMsg_3->text().isEmpty());
  }

  // A month beyond the double range leaves the rows before it, which belong
  // to these inputs, and no results.
  void monthOverflowKeepsEarlierRows() {
    TFrmGjj p;
    p.show();
    Enter(p, "10", "6", S("2.75"));
    ClickCalc(p);
    QString paymentAtBox = "not shown";
    standIns_.Errors([&](const QString& title, const QString& text) {
      shown_ << title + ": " + text;
      paymentAtBox = p.TxtPayment->text();
    });
    Enter(p, S("1.7E304"), "10", "360", true);
    ClickCalc(p);
    QCOMPARE(shown_, QStringList{"Jorvane: Floating point overflow."});
    QCOMPARE(paymentAtBox, QString());
    QCOMPARE(TableRows(p.LVMakvora), 4);
    QCOMPARE(TableRow(p.LVMakvora, 3).first(), QString("4"));
    for (QLineEdit* e : {p.TxtPayment, p.TxtInterest, p.TxtTotal, p.TxtDecline}) QVERIFY(e->text().isEmpty());
  }

  // The panel's own rates, at start-up, from a preset and after Reset, are
  // rates its reader takes.
  void ownRatesCalculate() {
    TFrmGjj p;
    p.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p));
    const auto calculateWithEnter = [&](const QString& rate) {
      QCOMPARE(p.TxtRate->text(), rate);
      p.TxtLoan->clear();
      p.TxtLoan->setFocus();
      QTest::keyClicks(p.TxtLoan, "50");
      QTest::keyClick(p.TxtLoan, Qt::Key_Return);
      QVERIFY(p.LblMsg_3->text().isEmpty());
      QVERIFY(shown_.isEmpty());
      QCOMPARE(p.TxtRate->text(), rate);
      QVERIFY(!p.TxtPayment->text().isEmpty());
    };
    calculateWithEnter(S("3.75"));
    p.CmbMonths->setFocus();
    QTest::keyClick(p.CmbMonths, Qt::Key_Up);  // 19 years
    calculateWithEnter(S("3.25"));
    p.CmbMonths->setFocus();
    QTest::keyClick(p.CmbMonths, Qt::Key_Home);  // half a year
    calculateWithEnter(S("2.75"));
    QCOMPARE(TableRows(p.LVMakvora), 6);
    QTest::mouseClick(p.BtnReset, Qt::LeftButton, {}, QPoint(5, 5));
    calculateWithEnter(S("3.25"));
    QCOMPARE(TableRows(p.LVMakvora), 240);
  }

  // A result wider than its field keeps the field's width; the whole text
  // is its tooltip and its accessible value. One that fits has no tooltip.
  void wholeResultTexts() {
    TFrmGjj p;
    p.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p));
    Enter(p, "100000000", "360", S("6.5"), true);
    ClickCalc(p);
    QVERIFY2(shown_.isEmpty(), qPrintable(shown_.join('\n')));
    QCOMPARE(p.TxtTotal->text(), S("1977708333333.32"));
    QVERIFY(p.TxtTotal->fontMetrics().horizontalAdvance(p.TxtTotal->text()) > p.TxtTotal->width());
    for (QLineEdit* e : {p.TxtPayment, p.TxtInterest, p.TxtTotal, p.TxtDecline}) {
      QCOMPARE(e->width(), 120);
      QAccessibleInterface* a = QAccessible::queryAccessibleInterface(e);
      QVERIFY(a);
      QCOMPARE(a->text(QAccessible::Value), e->text());
      QCOMPARE(a->textInterface()->text(0, a->textInterface()->characterCount()), e->text());
    }
    QCOMPARE(p.TxtTotal->toolTip(), S("1977708333333.32"));
    Enter(p, "10", "6", S("2.75"), true);
    ClickCalc(p);
    for (QLineEdit* e : {p.TxtPayment, p.TxtInterest, p.TxtTotal, p.TxtDecline})
      QVERIFY(e->toolTip().isEmpty());
  }

  void reset() {
    TFrmGjj p;
    p.show();
    Enter(p, "10", "6", S("2.75"), true);
    p.CmbMonths->setCurrentIndex(3);
    ClickCalc(p);
    p.TxtLoan->setText("");
    ClickCalc(p);  // puts a message under the loan
    p.TxtInterest->setFocus();
    QTest::mouseClick(p.BtnReset, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(p.CmbMonths->currentIndex(), 20);
    QCOMPARE(p.TxtMonths->text(), QString("240"));  // not the preset's handler: rate below
    QCOMPARE(p.TxtRate->text(), S("3.25"));
    QVERIFY(p.RBtnBenXi->isChecked());
    QCOMPARE(TableRows(p.LVMakvora), 0);
    QCOMPARE(p.LVMakvora->model()->columnCount(), 5);
    for (QLineEdit* e : {p.TxtPayment, p.TxtInterest, p.TxtTotal, p.TxtDecline, p.TxtLoan})
      QVERIFY(e->text().isEmpty());
    QVERIFY(p.TxtDecline->isHidden() && p.lblDecline->isHidden());
    QCOMPARE(p.LblPayment->text(), QString("每期月供："));
    QVERIFY(p.LblMsg_1->text().isEmpty());
    QCOMPARE(p.focusWidget(), p.TxtLoan);
  }

  // Enter calculates in the three input edits only, whatever the modifiers.
  void enterKey_data() {
    QTest::addColumn<QString>("widget");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("calculates");
    QTest::newRow("loan, Enter") << "TxtLoan" << int(Qt::Key_Return) << 0 << true;
    QTest::newRow("term, keypad Enter")
        << "TxtMonths" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
    QTest::newRow("rate, Shift+Enter") << "TxtRate" << int(Qt::Key_Return) << int(Qt::ShiftModifier) << true;
    QTest::newRow("loan, Ctrl+Enter") << "TxtLoan" << int(Qt::Key_Return) << int(Qt::ControlModifier) << true;
    QTest::newRow("term, Alt+Enter") << "TxtMonths" << int(Qt::Key_Return) << int(Qt::AltModifier) << true;
    QTest::newRow("loan, another key") << "TxtLoan" << int(Qt::Key_Space) << 0 << false;
    QTest::newRow("combo box") << "CmbMonths" << int(Qt::Key_Return) << 0 << false;
    QTest::newRow("schedule table") << "LVMakvora" << int(Qt::Key_Return) << 0 << false;
    QTest::newRow("result edit") << "TxtInterest" << int(Qt::Key_Return) << 0 << false;
  }
  void enterKey() {
    QFETCH(QString, widget);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, calculates);
    TFrmGjj p;
    p.show();
    Enter(p, "10", "6", S("2.75"));
    QWidget* w = p.findChild<QWidget*>(widget);
    QVERIFY(w);
    w->setFocus();
    QTest::keyClick(w, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(TableRows(p.LVMakvora), calculates ? 6 : 0);
    QCOMPARE(p.TxtPayment->text(), calculates ? S("16800.60") : QString());
  }

  // Result edits are never read; typed text stays until a calculation.
  void resultEditsAreNotRead() {
    TFrmGjj p;
    p.show();
    p.TxtInterest->setText("hello");
    Enter(p, "", "6", S("2.75"));
    ClickCalc(p);
    QCOMPARE(p.TxtInterest->text(), QString("hello"));
    Enter(p, "10", "6", S("2.75"));
    ClickCalc(p);
    QCOMPARE(p.TxtInterest->text(), S("803.61"));
  }

  // Each click opens the rate table once; a launcher that fails or throws
  // shows nothing.
  void rateTableLink() {
    TFrmGjj p;
    p.show();
    QTest::mouseClick(p.Label4, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(p.Label4, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(launches_, 2);
    QCOMPARE(shown_.first(), QString("launch open http://www.pellimor.com/LiLv2016.html"));
    // Replaces the counting launcher for the rest of this test. The panel has to catch the
    // exception itself, and nothing of it may reach the error handler.
    standIns_.Launches(
        [](QWidget*, const QString&, const QString&) -> int { throw std::runtime_error("no browser"); });
    // Drops the entries of the first two clicks, so the check for an empty list concerns the third
    // click alone.
    shown_.clear();
    QTest::mouseClick(p.Label4, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(shown_.isEmpty());
  }

  // The longest term computes with bounded memory, and its last row is there.
  void longestTerm() {
    TFrmGjj p;
    p.show();
    Enter(p, "100", "2147483647", S("3.25"), true);
    ClickCalc(p);
    QVERIFY2(shown_.isEmpty(), qPrintable(shown_.join('\n')));
    QCOMPARE(TableRows(p.LVMakvora), 2147483647);
    QCOMPARE(TableRow(p.LVMakvora, 2147483646).first(), QString("2147483647"));
    QCOMPARE(TableRow(p.LVMakvora, 2147483646).last(), S("0.00"));
    QCOMPARE(p.TxtPayment->text(), S("2708.33"));
    p.LVMakvora->setFocus();
    QTest::keyClick(p.LVMakvora, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(p.LVMakvora->currentIndex().row(), 2147483646);
  }

  // A long calculation can be cancelled from its progress dialog; the panel
  // is then exactly as before.
  void cancelLongCalculation() {
    TFrmGjj p;
    p.show();
    Enter(p, "10", "6", S("2.75"));
    ClickCalc(p);
    Enter(p, " 100 ", "2147483647", S("3.250"), true);
    const QStringList before = Results(p);
    QVERIFY(WatchProgress(&p, "CalcProgress", CancelProgress, [&] { ClickCalc(p); }));
    QVERIFY(shown_.isEmpty());
    QCOMPARE(Results(p), before);
    QCOMPARE(p.TxtLoan->text(), QString(" 100 "));
    QCOMPARE(p.TxtRate->text(), S("3.250"));
    QVERIFY(p.TxtDecline->isHidden());
    QCOMPARE(p.LblPayment->text(), QString("每期月供："));
  }
};

JORVANE_QTEST_MAIN(TestFrmGjj)
#include "test_frm_gjj.moc"
