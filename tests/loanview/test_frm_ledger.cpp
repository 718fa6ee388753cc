// The loan window against the ledger core: what it shows of a combined loan
// and a start from a statement, on three dates; the messages of its fields;
// events the core refuses; its files saved, opened and refused; and its
// ledger against jorvane-cli --file on the file it saved.

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScatterSeries>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QValueAxis>
#include <QtCharts/QChart>

#include <sys/fsuid.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <memory>
#include <string>

#include "calc/UFrmGjj.h"
#include "charts/ChartEntry.h"
#include "charts/LoanCharts.h"
#include "charts/UFrmChart.h"
#include "dialogs/UFrmCombined.h"
#include "dialogs/UFrmPlan.h"
#include "dialogs/UFrmPrepay.h"
#include "ledger/CellTexts.h"
#include "ledger/DueDates.h"
#include "ledger/Ledger.h"
#include "ledger/LoanFile.h"
#include "loanview/EventDialog.h"
#include "loanview/LedgerEntry.h"
#include "loanview/LoanFields.h"
#include "loanview/UFrmLedger.h"
#include "loanview/UFrmRates.h"
#include "tests/support/DialogFixture.h"
#include "tests/support/ModalWindows.h"
#include "tests/support/NamedChild.h"
#include "tests/support/PanelInput.h"
#include "tests/support/QtTestMain.h"

using jorvane::ledger::Date;
using jorvane::ledger::Event;
using jorvane::ledger::Loan;
using jorvane::ledger::Part;
using jorvane::ledger::PartKind;
using jorvane::ledger::PrepayChoice;
using jorvane::ledger::RateKind;
using jorvane::loanview::TFrmLedger;
using jorvane::testsupport::Child;

namespace {

Date D(const char* text) { return *Date::Parse(text); }

// 50 万元 of 公积金 from 2021-06-15 across the cuts of 2022, 2024 and 2025,
// 10 万元 back on 2024-06-15 (缩短) and the rest on 2026-06-15; 80 万元 商业 at
// LPR - 20 bp, repriced every 1 January, the spread cut to -60 on
// 2023-09-25, 5 万元 back on 2025-03-15 (减少).
Loan CombinedLoan() {
  Loan loan;
  loan.start = D("2021-06-15");
  Part fund;
  fund.kind = PartKind::Fund, fund.loan = 50'000'000, fund.months = 360;
  fund.rate.kind = RateKind::Fund;
  fund.events = {Event::Prepay(D("2024-06-15"), 10'000'000, PrepayChoice::Shorten),
                 Event::Prepay(D("2026-06-15"), 100'000'000, PrepayChoice::Shorten)};
  Part commercial;
  commercial.kind = PartKind::Commercial, commercial.loan = 80'000'000, commercial.months = 360;
  commercial.rate.kind = RateKind::Lpr;
  commercial.rate.spreadBp = -20;
  commercial.events = {Event::Spread(D("2023-09-25"), -60),
                       Event::Prepay(D("2025-03-15"), 5'000'000, PrepayChoice::Reduce)};
  loan.parts = {fund, commercial};
  return loan;
}

QString Figure(const TFrmLedger& w, const char* name) { return Child<QLineEdit>(w, name)->text(); }

QAbstractItemModel* Table(const TFrmLedger& w) { return Child<QAbstractItemView>(w, "LVLedger")->model(); }

QStringList RowTexts(const QAbstractItemModel* m, int row) {
  QStringList cells;
  for (int c = 0; c < m->columnCount(); ++c) cells << m->index(row, c).data().toString();
  return cells;
}

// The table's row of `part` (公积金 or 商业) dated `date` that is a period.
QStringList RowOn(const QAbstractItemModel* m, const QString& part, const QString& date) {
  for (int r = 0; r < m->rowCount(); ++r) {
    const QStringList cells = RowTexts(m, r);
    if (cells[0] == part && cells[2] == date && !cells[1].isEmpty()) return cells;
  }
  return {};
}

// 截至 changed: the figures follow at once.
void SetAsOf(TFrmLedger& w, const char* date) {
  Child<QDateEdit>(w, "DateAsOf")->setDate(QDate::fromString(QString::fromLatin1(date), Qt::ISODate));
}

QGroupBox* Box(const TFrmLedger& w, const char* name) { return Child<QGroupBox>(w, name); }

QByteArray Contents(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  QCOMPARE(f.write(bytes), bytes.size());
}

// The table's rows, its header first, as CSV lines would hold them.
QStringList TableLines(const QAbstractItemModel* m) {
  QStringList header;
  for (int c = 0; c < m->columnCount(); ++c) header << m->headerData(c, Qt::Horizontal).toString();
  QStringList lines{header.join(u',')};
  for (int r = 0; r < m->rowCount(); ++r) lines << RowTexts(m, r).join(u',');
  return lines;
}

// What the message box on view says, and the button clicked on it.
QString AnswerBox(const QString& button) {
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  if (box == nullptr) return QStringLiteral("(no box)");
  QStringList buttons;
  QAbstractButton* chosen = nullptr;
  for (QAbstractButton* b : box->buttons()) {
    buttons << b->text();
    if (b->text() == button) chosen = b;
  }
  // The buttons in the order the platform's style lays them out is its own.
  buttons.sort();
  const QString said = box->text() + u' ' + buttons.join(u'/');
  if (chosen != nullptr) chosen->click();
  return said;
}

}  // namespace

class TestFrmLedger : public jorvane::testsupport::DialogFixture {
  Q_OBJECT

 private:
  std::unique_ptr<TFrmLedger> Window(const Loan& loan) {
    auto w = std::make_unique<TFrmLedger>();
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->SetLoan(loan);
    return w;
  }

 private slots:
  // Every cell is the core's text, in the core's order, the parts named.
  void showsTheCombinedLedgerAsTheCorePostsIt() {
    const Loan loan = CombinedLoan();
    auto w = Window(loan);
    const jorvane::ledger::LoanLedger core = jorvane::ledger::Post(loan);
    const QAbstractItemModel* m = Table(*w);
    const auto places = core.Merged();
    QCOMPARE(m->rowCount(), static_cast<int>(places.size()));
    QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("部分"));
    QCOMPARE(m->columnCount(), 9);
    for (int r = 0; r < m->rowCount(); ++r) {
      QStringList expected;
      for (const std::string& cell : jorvane::ledger::LedgerCells(core, places[static_cast<std::size_t>(r)]))
        expected << QString::fromStdString(cell);
      QCOMPARE(RowTexts(m, r), expected);
    }
    QVERIFY(shown_.isEmpty());
  }

  // The rates the rules give on the calendar, as the table shows them.
  void followsTheRatesOnTheCalendar_data() {
    QTest::addColumn<QString>("part");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("rate");
    QTest::newRow("公积金 before the 2022 cut applies") << "公积金"
                                                        << "2022-12-15"
                                                        << "3.25";
    QTest::newRow("公积金 split on 2023-01-01") << "公积金"
                                                << "2023-01-15"
                                                << "3.25/3.10";
    QTest::newRow("公积金 the 2024 cut from 2025-01-01") << "公积金"
                                                         << "2025-02-15"
                                                         << "2.85";
    QTest::newRow("商业 LPR 4.65 - 20 bp") << "商业"
                                           << "2022-06-15"
                                           << "4.45";
    QTest::newRow("商业 repriced to 4.30 - 20 bp") << "商业"
                                                   << "2023-02-15"
                                                   << "4.10";
    QTest::newRow("商业 the spread cut splits its period") << "商业"
                                                           << "2023-10-15"
                                                           << "4.10/3.70";
    QTest::newRow("商业 repriced to 3.60 - 60 bp") << "商业"
                                                   << "2025-02-15"
                                                   << "3.00";
  }
  void followsTheRatesOnTheCalendar() {
    QFETCH(QString, part);
    QFETCH(QString, date);
    QFETCH(QString, rate);
    auto w = Window(CombinedLoan());
    const QStringList row = RowOn(Table(*w), part, date);
    QVERIFY2(!row.isEmpty(), qPrintable(part + " " + date));
    QCOMPARE(row[7], rate);
  }

  // Before the first due date, on a due date and after the end.
  void showsWhereTheLoanStands_data() {
    QTest::addColumn<QString>("asOf");
    QTest::addColumn<QString>("periods");
    QTest::addColumn<QString>("balance");
    QTest::addColumn<QString>("nextDue");
    QTest::newRow("before the first due date") << "2021-07-01"
                                               << "0"
                                               << "1300000.00"
                                               << "2021-07-15";
    QTest::newRow("on a due date") << "2024-06-15"
                                   << "36"
                                   << ""
                                   << "2024-07-15";
    QTest::newRow("after the end") << "2060-01-01"
                                   << ""
                                   << "0.00"
                                   << "无";
  }
  void showsWhereTheLoanStands() {
    QFETCH(QString, asOf);
    QFETCH(QString, periods);
    QFETCH(QString, balance);
    QFETCH(QString, nextDue);
    const Loan loan = CombinedLoan();
    auto w = Window(loan);
    SetAsOf(*w, asOf.toLatin1().constData());
    const jorvane::ledger::LoanLedger core = jorvane::ledger::Post(loan);
    const Date on = *Date::Parse(asOf.toStdString());
    const auto fund = core.parts[0].On(on), commercial = core.parts[1].On(on);
    const auto text = [](jorvane::ledger::Cents c) {
      return QString::fromStdString(jorvane::ledger::CentsText(c));
    };
    if (!periods.isEmpty()) QCOMPARE(Figure(*w, "TxtPaidPeriods"), periods);
    if (!balance.isEmpty()) QCOMPARE(Figure(*w, "TxtBalance"), balance);
    QCOMPARE(Figure(*w, "TxtBalance"), text(fund.balance + commercial.balance));
    QCOMPARE(Figure(*w, "TxtPaidPrincipal"), text(fund.paidPrincipal + commercial.paidPrincipal));
    QCOMPARE(Figure(*w, "TxtPaidInterest"), text(fund.paidInterest + commercial.paidInterest));
    QCOMPARE(Figure(*w, "TxtNextDue"), nextDue);
    if (nextDue != QStringLiteral("无"))
      QCOMPARE(Figure(*w, "TxtNextPayment"),
               text(fund.nextPayment.value_or(0) + commercial.nextPayment.value_or(0)));
    else
      QCOMPARE(Figure(*w, "TxtNextPayment"), QStringLiteral("无"));
    // The totals do not move with 截至.
    QCOMPARE(Figure(*w, "TxtInterest"), text(core.Interest()));
    QCOMPARE(Figure(*w, "TxtTotal"), text(core.Total()));
    QCOMPARE(Figure(*w, "TxtSavedInterest"), text(core.parts[0].savedInterest + core.parts[1].savedInterest));
    QCOMPARE(Figure(*w, "TxtLastDue"), QString::fromStdString(core.parts[1].lastDue.Text()));
    // Paid rows say so, the others do not.
    const QAbstractItemModel* m = Table(*w);
    for (int r = 0; r < m->rowCount(); ++r) {
      const bool paid = m->index(r, 2).data().toString() <= asOf;
      QCOMPARE(m->index(r, 3).data(Qt::AccessibleDescriptionRole).toString(),
               paid ? QStringLiteral("已还") : QString());
    }
  }

  // Opening puts the next row due in view and makes it current.
  void opensAtTheNextRowDue() {
    Loan loan = CombinedLoan();
    auto w = Window(loan);
    const auto* view = Child<QAbstractItemView>(*w, "LVLedger");
    const int row = view->currentIndex().row();
    QVERIFY(row > 0);
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    QVERIFY(view->model()->index(row, 2).data().toString() > today);
    QVERIFY(view->model()->index(row - 1, 2).data().toString() <= today);
  }

  // A 商业 part from a statement typed into the fields: equal principal,
  // 835,491.00 left at 3.65 % after the 71st due date; the next month's
  // interest is 2,541.29 and its period the 72nd.
  void startsFromAStatementTyped() {
    Loan loan;
    loan.start = D("2019-05-15");
    Part part;
    part.kind = PartKind::Commercial, part.loan = 100'000'000, part.months = 300;
    part.rate.kind = RateKind::Fixed;
    part.rate.annual = jorvane::ledger::Rate{49000};
    loan.parts = {part};
    auto w = Window(loan);
    Child<QComboBox>(*w, "CmbMethod")->setCurrentIndex(1);
    QGroupBox* box = Box(*w, "GrpCommercial");
    Child<QCheckBox>(*box, "ChkStatement")->setChecked(true);
    Child<QDateEdit>(*box, "DateStatement")->setDate(QDate(2025, 4, 15));
    Child<QLineEdit>(*box, "TxtBalance")->setText(QStringLiteral("835491.00"));
    Child<QLineEdit>(*box, "TxtMonthsLeft")->setText(QStringLiteral("229"));
    Child<QLineEdit>(*box, "TxtStatementRate")->setText(QStringLiteral("3.65"));
    Child<QLineEdit>(*box, "TxtRate")->setText(QStringLiteral("3.65"));
    SetAsOf(*w, "2025-04-20");
    Child<QPushButton>(*w, "BtnCalc")->click();
    QVERIFY2(shown_.isEmpty(), qPrintable(shown_.join('\n')));
    const QAbstractItemModel* m = Table(*w);
    QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("期次"));
    const QStringList first = RowTexts(m, 0);
    QCOMPARE(first[0], QStringLiteral("72"));
    QCOMPARE(first[1], QStringLiteral("2025-05-15"));
    QCOMPARE(first[3], QStringLiteral("2541.29"));
    QCOMPARE(Figure(*w, "TxtPaidPeriods"), QStringLiteral("0"));
    QCOMPARE(Figure(*w, "TxtBalance"), QStringLiteral("835491.00"));
    QCOMPARE(Figure(*w, "TxtNextDue"), QStringLiteral("2025-05-15"));
    QCOMPARE(m->index(m->rowCount() - 1, 5).data().toString(), QStringLiteral("0.00"));
  }

  // Each field that does not read gets the panel's message under it and the
  // focus; the figures and the table are emptied.
  void marksEachInvalidField_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("setup");  // the fields' state first: "fixed" rate, "statement"
    QTest::addColumn<QString>("mended");
    struct Case {
      const char *name, *box, *field, *message, *text, *setup, *mended;
    };
    const Case cases[] = {
        {"amount empty", "GrpFund", "TxtLoan", "LblMsgLoan", "", "", "50"},
        {"amount zero", "GrpFund", "TxtLoan", "LblMsgLoan", "0", "", "50"},
        {"amount past the cent", "GrpFund", "TxtLoan", "LblMsgLoan", "1.0000001", "", "50"},
        {"amount with a comma", "GrpCommercial", "TxtLoan", "LblMsgLoan", "1,5", "", "1.5"},
        {"months zero", "GrpFund", "TxtMonths", "LblMsgMonths", "0", "", "360"},
        {"months signed", "GrpCommercial", "TxtMonths", "LblMsgMonths", "+12", "", "360"},
        {"months past 100 years", "GrpCommercial", "TxtMonths", "LblMsgMonths", "1201", "", "360"},
        {"spread not a number", "GrpCommercial", "TxtSpread", "LblMsgSpread", "-2o", "", "-20"},
        {"initial rate, five decimals", "GrpCommercial", "TxtInitialRate", "LblMsgInitialRate", "4.12345", "",
         ""},
        {"fixed rate empty", "GrpFund", "TxtRate", "LblMsgRate", "", "fixed", "3.1"},
        {"fixed rate negative", "GrpFund", "TxtRate", "LblMsgRate", "-1", "fixed", "3.1"},
        {"statement balance past the cent", "GrpCommercial", "TxtBalance", "LblMsgBalance", "1000.001",
         "statement", "700000"},
        {"statement months left zero", "GrpCommercial", "TxtMonthsLeft", "LblMsgMonthsLeft", "0", "statement",
         "300"},
        {"statement rate empty", "GrpCommercial", "TxtStatementRate", "LblMsgStatementRate", "", "statement",
         "3.05"},
        {"statement payment not a number", "GrpCommercial", "TxtStatementPayment", "LblMsgStatementPayment",
         "三千", "statement", ""},
        {"due day 32", "", "TxtDueDay", "LblMsgDueDay", "32", "", "15"},
        {"due day 0", "", "TxtDueDay", "LblMsgDueDay", "0", "", ""},
    };
    for (const Case& c : cases)
      QTest::newRow(c.name) << c.box << c.field << c.message << QString::fromUtf8(c.text) << c.setup
                            << c.mended;
  }
  void marksEachInvalidField() {
    QFETCH(QString, box);
    QFETCH(QString, field);
    QFETCH(QString, message);
    QFETCH(QString, text);
    QFETCH(QString, setup);
    QFETCH(QString, mended);
    auto w = Window(CombinedLoan());
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QWidget* scope = box.isEmpty() ? static_cast<QWidget*>(w.get()) : Box(*w, box.toLatin1().constData());
    if (setup == QStringLiteral("fixed")) Child<QComboBox>(*scope, "CmbRateKind")->setCurrentIndex(1);
    if (setup == QStringLiteral("statement")) {
      // A statement of the loan's 46th due date, every field valid.
      Child<QCheckBox>(*scope, "ChkStatement")->setChecked(true);
      Child<QDateEdit>(*scope, "DateStatement")->setDate(QDate(2025, 4, 15));
      Child<QLineEdit>(*scope, "TxtBalance")->setText(QStringLiteral("700000"));
      Child<QLineEdit>(*scope, "TxtMonthsLeft")->setText(QStringLiteral("300"));
      Child<QLineEdit>(*scope, "TxtStatementRate")->setText(QStringLiteral("3.05"));
      // Its events come after the statement.
      Child<QListWidget>(*scope, "LstEvents")->setCurrentRow(0);
      Child<QPushButton>(*scope, "BtnRemoveEvent")->click();
      Child<QPushButton>(*scope, "BtnRemoveEvent")->click();
    }
    auto* edit = Child<QLineEdit>(*scope, field.toLatin1().constData());
    edit->setText(text);
    Child<QPushButton>(*w, "BtnCalc")->click();
    QCOMPARE(Child<QLabel>(*scope, message.toLatin1().constData())->text(),
             QStringLiteral("请重新输入正确的数据!"));
    QCOMPARE(QApplication::focusWidget(), edit);
    QCOMPARE(edit->selectedText(), edit->text());
    QCOMPARE(Table(*w)->rowCount(), 0);
    QCOMPARE(Figure(*w, "TxtInterest"), QString());
    // Mended, it reads, and the message goes.
    edit->setText(mended);
    Child<QPushButton>(*w, "BtnCalc")->click();
    QVERIFY2(shown_.isEmpty(), qPrintable(shown_.join('\n')));
    QCOMPARE(Child<QLabel>(*scope, message.toLatin1().constData())->text(), QString());
    QVERIFY(Table(*w)->rowCount() > 0);
  }

  // Of two invalid fields the first in reading order takes the focus.
  void focusesTheFirstInvalidField() {
    auto w = Window(CombinedLoan());
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    auto* commercial = Child<QLineEdit>(*Box(*w, "GrpCommercial"), "TxtMonths");
    auto* fund = Child<QLineEdit>(*Box(*w, "GrpFund"), "TxtLoan");
    commercial->setText(QStringLiteral("x"));
    fund->setText(QStringLiteral("x"));
    Child<QPushButton>(*w, "BtnCalc")->click();
    QCOMPARE(QApplication::focusWidget(), fund);
    QCOMPARE(Child<QLabel>(*Box(*w, "GrpCommercial"), "LblMsgMonths")->text(),
             QStringLiteral("请重新输入正确的数据!"));
  }

  // A refusal of the core is told at its field, or in a box when no field
  // shows it.
  void namesTheCoresRefusal() {
    auto w = Window(CombinedLoan());
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    auto* spread = Child<QLineEdit>(*Box(*w, "GrpCommercial"), "TxtSpread");
    // LPR 4.65 % less 5 percentage points.
    spread->setText(QStringLiteral("-500"));
    Child<QPushButton>(*w, "BtnCalc")->click();
    QCOMPARE(Child<QLabel>(*Box(*w, "GrpCommercial"), "LblMsgSpread")->text(),
             QStringLiteral("a negative rate"));
    QCOMPARE(QApplication::focusWidget(), spread);
    QCOMPARE(Table(*w)->rowCount(), 0);
    QVERIFY(shown_.isEmpty());
    spread->setText(QStringLiteral("-20"));
    // The part's prepayments fall after a 24-month term's end.
    Child<QLineEdit>(*Box(*w, "GrpFund"), "TxtMonths")->setText(QStringLiteral("24"));
    Child<QPushButton>(*w, "BtnCalc")->click();
    QCOMPARE(Child<QLabel>(*Box(*w, "GrpCommercial"), "LblMsgSpread")->text(), QString());
    QCOMPARE(shown_.size(), 1);
    QVERIFY2(shown_[0].startsWith(QStringLiteral("Jorvane: /parts/0/events/0/date: ")),
             qPrintable(shown_[0]));
    QCOMPARE(Table(*w)->rowCount(), 0);
  }

  // An event the core refuses is named in a box; the list stays as it was.
  void refusesAnEventTheCoreRefuses() {
    auto w = Window(CombinedLoan());
    QGroupBox* box = Box(*w, "GrpFund");
    auto* list = Child<QListWidget>(*box, "LstEvents");
    QCOMPARE(list->count(), 2);
    const QString before = list->item(0)->text();
    bool seen = false;
    // The dialog's date typed: the 16th is no due date of the loan.
    QTimer::singleShot(0, [&] {
      auto* d = qobject_cast<jorvane::loanview::EventDialog*>(QApplication::activeModalWidget());
      if (d == nullptr) return;
      Child<QComboBox>(*d, "CmbEventDate")->setCurrentText(QStringLiteral("2023-03-16"));
      Child<QLineEdit>(*d, "TxtEventAmount")->setText(QStringLiteral("5"));
      QTimer::singleShot(0, [&] {
        // The refusal's box is the presenter's; the dialog is open again.
        auto* again = qobject_cast<jorvane::loanview::EventDialog*>(QApplication::activeModalWidget());
        seen = again != nullptr;
        if (again != nullptr) again->reject();
      });
      Child<QPushButton>(*d, "BtnEventOk")->click();
    });
    Child<QPushButton>(*box, "BtnAddEvent")->click();
    QVERIFY(seen);
    QCOMPARE(shown_.size(), 1);
    QVERIFY2(shown_[0].contains(QStringLiteral("2023-03-16 提前还款 5 万元 缩短")), qPrintable(shown_[0]));
    QVERIFY2(shown_[0].contains(QStringLiteral("/parts/0/events/")), qPrintable(shown_[0]));
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(0)->text(), before);
  }

  // An event the core takes joins the list by its date and the ledger.
  void addsAnEventOnADueDate() {
    auto w = Window(CombinedLoan());
    QGroupBox* box = Box(*w, "GrpCommercial");
    QTimer::singleShot(0, [&] {
      auto* d = qobject_cast<jorvane::loanview::EventDialog*>(QApplication::activeModalWidget());
      if (d == nullptr) return;
      auto* dates = Child<QComboBox>(*d, "CmbEventDate");
      // The loan's due dates are offered, the first one first.
      QCOMPARE(dates->itemText(0), QStringLiteral("2021-07-15"));
      dates->setCurrentText(QStringLiteral("2022-03-15"));
      Child<QLineEdit>(*d, "TxtEventAmount")->setText(QStringLiteral("2"));
      Child<QPushButton>(*d, "BtnEventOk")->click();
    });
    Child<QPushButton>(*box, "BtnAddEvent")->click();
    QVERIFY2(shown_.isEmpty(), qPrintable(shown_.join('\n')));
    auto* list = Child<QListWidget>(*box, "LstEvents");
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->item(0)->text(), QStringLiteral("2022-03-15 提前还款 2 万元 缩短"));
    QVERIFY(w->IsModified());
  }

  // Saved, opened and saved again: the same bytes, the loan as it was, the
  // same ledger; the title names the file.
  void savesAndOpensTheSameLoan() {
    auto w = Window(CombinedLoan());
    const QString first = dir_.filePath("我的贷款.jorvane"), second = dir_.filePath("again.jorvane");
    QVERIFY(w->SaveTo(first));
    QCOMPARE(w->windowTitle(), QStringLiteral("我的贷款 – 我的贷款.jorvane"));
    QVERIFY(!w->IsModified());
    const QByteArray bytes = Contents(first);
    QCOMPARE(jorvane::ledger::ReadLoanFile(bytes.toStdString()), CombinedLoan());
    TFrmLedger opened;
    opened.setAttribute(Qt::WA_DeleteOnClose, false);
    QVERIFY(opened.OpenFile(first));
    QCOMPARE(opened.windowTitle(), QStringLiteral("我的贷款 – 我的贷款.jorvane"));
    QCOMPARE(TableLines(Table(opened)), TableLines(Table(*w)));
    QVERIFY(opened.SaveTo(second));
    QCOMPARE(Contents(second), bytes);
    QVERIFY2(shown_.isEmpty(), qPrintable(shown_.join('\n')));
  }

  // The window's ledger is the command line's on the file it saved.
  void ledgerIsTheCommandLines() {
    auto w = Window(CombinedLoan());
    SetAsOf(*w, "2024-06-15");
    const QString path = dir_.filePath("loan.jorvane");
    QVERIFY(w->SaveTo(path));
    QProcess cli;
    cli.start(QStringLiteral(JORVANE_CLI), {"--file", path, "--csv", "--as-of", "2024-06-15"});
    QVERIFY(cli.waitForFinished(30000));
    QCOMPARE(cli.exitCode(), 0);
    const QStringList lines = QString::fromUtf8(cli.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines, TableLines(Table(*w)));
  }

  // A save that fails leaves the old file whole and says why, with the
  // export's words; the window keeps its changes.
  void failedSaveLeavesTheOldFile_data() {
    QTest::addColumn<QString>("cause");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no permission") << "permission"
                                   << "没有写入权限";
    QTest::newRow("full disk") << "full"
                               << "文件超出了系统允许的大小";
    QTest::newRow("full tmpfs") << "tmpfs"
                                << "磁盘空间不足";
  }
  void failedSaveLeavesTheOldFile() {
    QFETCH(QString, cause);
    QFETCH(QString, reason);
    auto w = Window(CombinedLoan());
    QDir(dir_.path()).mkdir("folder");
    const QString folder = dir_.filePath("folder"), path = folder + "/loan.jorvane";
    const QByteArray old = "{\"old\": true}\n";
    WriteBytes(path, old);
    bool saved = true;
    // A tmpfs mounted for the test, taken away at the end whatever happens.
    struct Mounted {
      QString at;
      ~Mounted() {
        if (!at.isEmpty()) ::umount2(at.toLocal8Bit().constData(), MNT_DETACH);
      }
    } mounted;
    QStringList entries{"loan.jorvane"};
    if (cause == QStringLiteral("tmpfs")) {
      if (::geteuid() != 0) QSKIP("mounting a tmpfs takes root");
      if (::mount("tmpfs", folder.toLocal8Bit().constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=16k") != 0)
        QSKIP("no tmpfs could be mounted here");
      mounted.at = folder;
      WriteBytes(path, old);
      // The rest of the disk taken by another file.
      QFile filler(folder + "/filler");
      QVERIFY(filler.open(QIODevice::WriteOnly));
      const QByteArray block(512, 'x');
      while (filler.write(block) == block.size() && filler.flush()) {
      }
      filler.close();
      entries.prepend("filler");
      saved = w->SaveTo(path);
    } else if (cause == QStringLiteral("permission")) {
      QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                        QFileDevice::ExeOther);
      QFile::setPermissions(dir_.path(), QFile::permissions(dir_.path()) | QFileDevice::ExeOther);
      // Permission bits do not stop root: its file system checks are nobody's
      // for the save.
      const bool root = ::geteuid() == 0;
      if (root) ::setfsuid(65534);
      saved = w->SaveTo(path);
      if (root) ::setfsuid(0);
      QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    } else {
      // A write past the limit fails with EFBIG, as on a full disk.
      const auto previous = std::signal(SIGXFSZ, SIG_IGN);
      rlimit before{};
      ::getrlimit(RLIMIT_FSIZE, &before);
      const rlimit tiny{64, before.rlim_max};
      ::setrlimit(RLIMIT_FSIZE, &tiny);
      saved = w->SaveTo(path);
      ::setrlimit(RLIMIT_FSIZE, &before);
      std::signal(SIGXFSZ, previous);
    }
    QVERIFY(!saved);
    QCOMPARE(Contents(path), old);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), entries);
    QCOMPARE(
        shown_,
        QStringList{QStringLiteral("Jorvane: 无法保存文件“%1”：%2。原有的文件保持原样。").arg(path, reason)});
    QCOMPARE(w->FilePath(), QString());
  }

  // A file that does not read opens nothing and says why, naming the field.
  void refusesAFileThatDoesNotRead_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("named");
    const QByteArray good = QByteArray::fromStdString(jorvane::ledger::WriteLoanFile(CombinedLoan()));
    QTest::newRow("an unknown key") << QByteArray(good).replace("\"months\"", "\"month\"") << "/parts/0";
    QTest::newRow("a wrong type") << QByteArray(good).replace("\"loan\": \"50\"", "\"loan\": 50")
                                  << "/parts/0/loan";
    QTest::newRow("an amount past the cent")
        << QByteArray(good).replace("\"loan\": \"50\"", "\"loan\": \"50.0000001\"") << "/parts/0/loan";
    QTest::newRow("an invalid date") << QByteArray(good).replace("2021-06-15", "2021-02-30") << "/start";
    QTest::newRow("not UTF-8") << QByteArray(good).replace("商业", "\xc9\xcc\xd2\xb5") << "";
    QTest::newRow("two parts of one kind")
        << QByteArray(good).replace("\"kind\": \"商业\"", "\"kind\": \"公积金\"") << "/parts/1/kind";
    QTest::newRow("200000 brackets") << QByteArray(200000, '[') << "";
    QTest::newRow("20 MiB") << QByteArray(20 << 20, ' ') << "";
    QTest::newRow("a directory") << QByteArray("(dir)") << "文件夹";
    QTest::newRow("no file") << QByteArray("(none)") << "";
  }
  void refusesAFileThatDoesNotRead() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, named);
    QTemporaryDir dir;
    const QString path = dir.filePath("hostile.jorvane");
    if (bytes == "(dir)") {
      QVERIFY(QDir(dir.path()).mkdir("hostile.jorvane"));
    } else if (bytes != "(none)") {
      WriteBytes(path, bytes);
    }
    QCOMPARE(jorvane::loanview::OpenLoanFile(path, nullptr), nullptr);
    QCOMPARE(shown_.size(), 1);
    QVERIFY2(shown_[0].startsWith(
                 QStringLiteral("Jorvane: 无法打开文件“%1”：").arg(QDir::toNativeSeparators(path))),
             qPrintable(shown_[0]));
    QVERIFY2(shown_[0].contains(named), qPrintable(shown_[0]));
    // A window that tries keeps what it held.
    auto w = Window(CombinedLoan());
    const QStringList before = TableLines(Table(*w));
    QVERIFY(!w->OpenFile(path));
    QCOMPARE(TableLines(Table(*w)), before);
    QCOMPARE(w->windowTitle(), QStringLiteral("我的贷款"));
    const QWidgetList tops = QApplication::topLevelWidgets();
    QCOMPARE(std::count_if(
                 tops.begin(), tops.end(),
                 [](QWidget* t) { return t->objectName() == QStringLiteral("FrmLedger") && t->isVisible(); }),
             0);
  }

  // Closing with changes not saved asks; 取消 keeps the window, 不保存 closes
  // it with the file as it was, 保存 writes them first.
  void asksBeforeDroppingChanges() {
    const QString path = dir_.filePath("mine.jorvane");
    {
      auto w = Window(CombinedLoan());
      QVERIFY(w->SaveTo(path));
    }
    const QByteArray saved = Contents(path);
    const auto change = [](TFrmLedger& w) {
      auto* amount = Child<QLineEdit>(*Box(w, "GrpFund"), "TxtLoan");
      amount->selectAll();
      QTest::keyClicks(amount, "60");
      QVERIFY(w.IsModified());
    };
    TFrmLedger w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    QVERIFY(w.OpenFile(path));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    change(w);
    QString said;
    QTimer::singleShot(0, [&] { said = AnswerBox(QStringLiteral("取消")); });
    QVERIFY(!w.close());
    QStringList choices{QStringLiteral("保存"), QStringLiteral("不保存"), QStringLiteral("取消")};
    choices.sort();
    QCOMPARE(said, QStringLiteral("保存对\"mine.jorvane\"的修改吗？ ") + choices.join(u'/'));
    QVERIFY(w.isVisible());
    // Esc closes as the other windows do, asking all the same.
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    said.clear();
    QTimer::singleShot(0, [&] { said = AnswerBox(QStringLiteral("不保存")); });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!w.isVisible());
    QVERIFY(said.startsWith(QStringLiteral("保存对")));
    QCOMPARE(Contents(path), saved);
    QVERIFY(w.OpenFile(path));
    w.show();
    change(w);
    QTimer::singleShot(0, [&] { said = AnswerBox(QStringLiteral("保存")); });
    QVERIFY(w.close());
    QCOMPARE(jorvane::ledger::ReadLoanFile(Contents(path).toStdString()).parts[0].loan, 60'000'000);
    QVERIFY(shown_.isEmpty());
  }

  // The rate tables read-only with their sources; the file's own months
  // after the built-in table's last are added, refused and removed there,
  // and the ledger follows them.
  void editsTheFilesOwnLprMonths() {
    auto w = Window(CombinedLoan());
    const QStringList before = TableLines(Table(*w));
    const auto& builtIn = jorvane::ledger::LprTable::BuiltIn().Lines();
    const bool opened = jorvane::testsupport::InModal<jorvane::loanview::TFrmRates>(
        [&] { Child<QPushButton>(*w, "BtnRates")->click(); },
        [&](jorvane::loanview::TFrmRates& d) {
          const QAbstractItemModel* lpr = Child<QAbstractItemView>(d, "LVLpr")->model();
          QCOMPARE(lpr->rowCount(), static_cast<int>(builtIn.size()));
          QCOMPARE(RowTexts(lpr, 0), (QStringList{"2019-08", "4.25", "4.85"}));
          QCOMPARE(Child<QAbstractItemView>(d, "LVGjj")->model()->rowCount(), 4);
          QVERIFY(
              Child<QLabel>(d, "LblLprSource")->text().contains(QStringLiteral("People's Bank of China")));
          // Each source reads whole under its table, over none of it.
          for (const auto& [table, source] :
               {std::pair{"LVLpr", "LblLprSource"}, std::pair{"LVGjj", "LblGjjSource"}}) {
            const QLabel* label = Child<QLabel>(d, source);
            QVERIFY2(!label->geometry().intersects(Child<QAbstractItemView>(d, table)->geometry()), source);
            QVERIFY2(label->height() >= label->heightForWidth(label->width()), source);
          }
          const auto add = [&](const char* month, const char* one, const char* five) {
            Child<QLineEdit>(d, "TxtLprMonth")->setText(QString::fromLatin1(month));
            Child<QLineEdit>(d, "TxtLprOneYear")->setText(QString::fromLatin1(one));
            Child<QLineEdit>(d, "TxtLprFiveYears")->setText(QString::fromLatin1(five));
            Child<QPushButton>(d, "BtnAddLpr")->click();
            return Child<QLabel>(d, "LblMsgLpr")->text();
          };
          QCOMPARE(add("2025-05", "2.90", "3.40"),
                   QStringLiteral("月份须在内置表的最后一个月（2025-05）之后"));
          QCOMPARE(add("2026-13", "2.90", "3.40"), QStringLiteral("请重新输入正确的数据!"));
          QCOMPARE(add("2026-06", "2.9", "3.40001"), QStringLiteral("请重新输入正确的数据!"));
          QCOMPARE(add("2026-06", "2.90", "3.40"), QString());
          QCOMPARE(add("2026-06", "2.80", "3.30"), QStringLiteral("这个月份已有利率"));
          QCOMPARE(add("2026-03", "2.95", "3.45"), QString());
          const QAbstractItemModel* own = Child<QAbstractItemView>(d, "LVOwnLpr")->model();
          QCOMPARE(own->rowCount(), 2);
          QCOMPARE(RowTexts(own, 0), (QStringList{"2026-03", "2.95", "3.45"}));
          QCOMPARE(d.Lines().size(), std::size_t{2});
        });
    QVERIFY(opened);
    QVERIFY(w->IsModified());
    const std::optional<Loan> read = w->ReadLoan();
    QVERIFY(read.has_value());
    QCOMPARE(read->lpr.size(), std::size_t{2});
    // The 1 January repricing of 2027 takes December 2026's 3.40 less 60 bp.
    QCOMPARE(RowOn(Table(*w), "商业", "2027-02-15").value(7), QStringLiteral("2.80"));
    QVERIFY(TableLines(Table(*w)) != before);
  }

  // The ledger's menu takes it away as it is shown: the CSV export writes
  // its cells under its header, and 图表… charts one month a due date with
  // the prepayments and 截至 marked.
  void ledgerMenuExportsAndCharts() {
    auto w = Window(CombinedLoan());
    SetAsOf(*w, "2024-06-15");
    QStringList entries;
    for (QAction* a : w->ScheduleMenu()->Menu()->actions())
      entries << (a->isSeparator() ? "-" : a->objectName());
    QCOMPARE(entries, (QStringList{"ActCopy", "ActSelectAll", "-", "ActExportCsv", "ActExportPdf", "ActPrint",
                                   "ActChart"}));
    const QString csv = dir_.filePath("ledger.csv");
    QVERIFY(w->ScheduleMenu()->ExportCsv(csv));
    QString text = QString::fromUtf8(Contents(csv));
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    QCOMPARE(text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts), TableLines(Table(*w)));

    auto* entry = Child<QAbstractItemView>(*w, "LVLedger")->findChild<jorvane::charts::ChartEntry*>();
    QVERIFY(entry != nullptr);
    QVERIFY(entry->ActChart->isEnabled());
    entry->Open();
    QVERIFY(entry->Window() != nullptr);
    const auto& data = entry->Window()->Data();
    QVERIFY(data.has_value());
    // One month a due date: 公积金 paid off on 2026-06-15, 商业 runs to 2051-06-15.
    QCOMPARE(data->lastMonth, 360);
    QStringList events;
    for (const auto& e : data->events) events << QString::number(e.month) + u' ' + e.text;
    QCOMPARE(events.size(), 4);
    QCOMPARE(events.mid(0, 3),
             (QStringList{"36 公积金 2024-06-15 提前还款 100000.00 元", "36 截至 2024-06-15",
                          "45 商业 2025-03-15 提前还款 50000.00 元"}));
    // The pay-off pays what is left of the part, whatever it is.
    QVERIFY2(events[3].startsWith(QStringLiteral("60 公积金 2026-06-15 提前还款 ")) &&
                 events[3].endsWith(QStringLiteral(" 元")),
             qPrintable(events[3]));
    QCOMPARE(QString::fromStdString(jorvane::ledger::CentsText(*data->principal.Whole())),
             QStringLiteral("1300000.00"));
    QCOMPARE(Figure(*w, "TxtInterest"),
             QString::fromStdString(jorvane::ledger::CentsText(*data->interest.Whole())));
    // The axis counts the calendar's years: month 1 is 2021-07, the last 2051-06.
    const std::unique_ptr<QChart> chart =
        jorvane::charts::MakeChart(jorvane::charts::ChartKind::Remaining, *data);
    auto* years = qobject_cast<QValueAxis*>(chart->axes(Qt::Horizontal).value(0));
    QVERIFY(years != nullptr);
    QCOMPARE(years->titleText(), QStringLiteral("年"));
    QVERIFY2(years->min() >= 2020 && years->min() <= 2021.5, qPrintable(QString::number(years->min())));
    QVERIFY2(years->max() >= 2051.4 && years->max() <= 2060, qPrintable(QString::number(years->max())));
    QCOMPARE(jorvane::charts::MonthPosition(1, data->lastMonth, data->yearOfMonthZero), 2021.5);
    // The three prepayments are the changes; 截至 is a marker of its own, named by its date.
    QStringList marks;
    for (QAbstractSeries* series : chart->series()) {
      if (auto* scatter = qobject_cast<QScatterSeries*>(series))
        marks << scatter->name() + u' ' + QString::number(scatter->count());
    }
    QCOMPARE(marks, (QStringList{"调整 3 处 3", "截至 2024-06-15 1"}));
    entry->Window()->close();
  }

  // 我的贷款… on the panel's menu, off until the panel has a schedule, opens
  // the window on the panel's loan as a 公积金 part at its rate fixed, 放款日
  // today.
  void opensFromThePanelsMenu() {
    jorvane::calc::TFrmGjj p;
    p.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p));
    auto* act = p.findChild<QAction*>("ActLedger");
    QVERIFY(act != nullptr);
    QCOMPARE(act->text(), QStringLiteral("我的贷款…"));
    QCOMPARE(p.ScheduleMenu()->Menu()->actions().last(), act);
    QVERIFY(!act->isEnabled());
    jorvane::testsupport::Calculate(p, "50", "240", "3.75", true);
    QVERIFY(act->isEnabled());
    act->trigger();
    auto* w = p.window()->findChild<TFrmLedger*>();
    QVERIFY(w != nullptr);
    QVERIFY(w->isVisible());
    QCOMPARE(w->windowTitle(), QStringLiteral("我的贷款"));
    QVERIFY(!w->isModal());
    QGroupBox* fund = Box(*w, "GrpFund");
    QVERIFY(fund->isChecked());
    QVERIFY(!Box(*w, "GrpCommercial")->isChecked());
    QCOMPARE(Child<QLineEdit>(*fund, "TxtLoan")->text(), QStringLiteral("50"));
    QCOMPARE(Child<QLineEdit>(*fund, "TxtMonths")->text(), QStringLiteral("240"));
    QCOMPARE(Child<QComboBox>(*fund, "CmbRateKind")->currentText(), QStringLiteral("固定"));
    QCOMPARE(Child<QLineEdit>(*fund, "TxtRate")->text(), QStringLiteral("3.75"));
    QCOMPARE(Child<QComboBox>(*w, "CmbMethod")->currentText(), QStringLiteral("等额本金"));
    QCOMPARE(Child<QDateEdit>(*w, "DateStart")->date(), QDate::currentDate());
    QCOMPARE(Table(*w)->rowCount(), 240);
    QVERIFY(!w->IsModified());
    delete w;
  }

  // 我的贷款… ends the menu of the prepayment dialog's table too, off until
  // the dialog shows new months. Opened while the dialog is up, the window
  // stands above it, modal as it is, on the panel's loan with the
  // prepayment on its due date, and takes what is typed; the dialog takes
  // nothing while it is up.
  void opensFromThePrepaymentDialogsTable() {
    jorvane::calc::TFrmGjj p;
    p.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p));
    jorvane::testsupport::Calculate(p, "50", "240", "3.75", false);
    p.LVMakvora->setCurrentIndex(p.LVMakvora->model()->index(35, 0));
    bool checked = false;
    QVERIFY(jorvane::testsupport::InModal<jorvane::dialogs::TFrmPrepay>(
        [&] { p.findChild<QAction*>("ActPrepay")->trigger(); },
        [&](jorvane::dialogs::TFrmPrepay& d) {
          auto* act = d.findChild<QAction*>("ActLedger");
          QVERIFY(act != nullptr);
          QCOMPARE(act->text(), QStringLiteral("我的贷款…"));
          QCOMPARE(d.ScheduleMenu()->Menu()->actions().last(), act);
          QVERIFY(!act->isEnabled());
          QLineEdit* dialogAmount = Child<QLineEdit>(d, "TxtAmount");
          dialogAmount->setText("10");
          QTest::mouseClick(Child<QPushButton>(d, "BtnCalc"), Qt::LeftButton);
          QVERIFY(act->isEnabled());
          act->trigger();
          // Deleted, not closed: closing would ask of the change typed below.
          const std::unique_ptr<TFrmLedger> w(d.findChild<TFrmLedger*>());
          QVERIFY(w != nullptr);
          QVERIFY(w->isVisible() && w->isModal());
          QVERIFY(QTest::qWaitForWindowActive(w.get()));
          QCOMPARE(QApplication::activeModalWidget(), w.get());
          const std::optional<Loan> loan = w->ReadLoan();
          QVERIFY(loan.has_value());
          QCOMPARE(loan->parts.size(), std::size_t{1});
          QCOMPARE(loan->parts[0].months, 240);
          const Date due =
              jorvane::ledger::DueDates(jorvane::loanview::FromQDate(QDate::currentDate()), 36).Due(36);
          QVERIFY(loan->parts[0].events == std::vector<Event>{Event::Prepay(due, 10'000'000)});
          // Keys through the window system, which drops those of a window a
          // modal one blocks.
          QLineEdit* amount = Child<QLineEdit>(*Box(*w, "GrpFund"), "TxtLoan");
          amount->setFocus();
          amount->selectAll();
          for (const char c : std::string("62.5")) QTest::keyClick(w->windowHandle(), c);
          QCOMPARE(amount->text(), QStringLiteral("62.5"));
          QVERIFY(w->IsModified());
          dialogAmount->setFocus();
          QTest::keyClick(d.windowHandle(), '7');
          QCOMPARE(dialogAmount->text(), QStringLiteral("10"));
          checked = true;
        }));
    QVERIFY(checked);
    QVERIFY2(shown_.isEmpty(), qPrintable(shown_.join('\n')));
  }

  // The plan window's table: the loan with the plan's events on their due
  // dates; the combined loan's: both parts with their terms; the plan window
  // of its 商业 part: that part alone, of its kind.
  void opensFromThePlanAndCombinedTables() {
    jorvane::calc::TFrmGjj p;
    p.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p));
    jorvane::testsupport::Calculate(p, "50", "240", "3.75", false);
    const Date today = jorvane::loanview::FromQDate(QDate::currentDate());
    const auto opened = [](QWidget& d) {
      auto* act = d.findChild<QAction*>("ActLedger");
      std::optional<Loan> loan;
      if (act == nullptr || !act->isEnabled()) return loan;
      act->trigger();
      const std::unique_ptr<TFrmLedger> w(d.findChild<TFrmLedger*>());
      if (w && w->isModal()) loan = w->ReadLoan();
      return loan;
    };
    std::optional<Loan> plan, combined, business;
    QVERIFY(jorvane::testsupport::InModal<jorvane::dialogs::TFrmPlan>(
        [&] { p.findChild<QAction*>("ActPlan")->trigger(); },
        [&](jorvane::dialogs::TFrmPlan& d) {
          Child<QLineEdit>(d, "TxtEventMonth")->setText("36");
          Child<QLineEdit>(d, "TxtEventAmount")->setText("10");
          Child<QLineEdit>(d, "TxtEventRate")->setText("3.1");
          QTest::mouseClick(Child<QPushButton>(d, "BtnAddEvent"), Qt::LeftButton);
          QTest::mouseClick(Child<QPushButton>(d, "BtnCalc"), Qt::LeftButton);
          plan = opened(d);
        }));
    QVERIFY(plan.has_value());
    QCOMPARE(plan->parts.size(), std::size_t{1});
    const Date due = jorvane::ledger::DueDates(today, 36).Due(36);
    QVERIFY(plan->parts[0].events == (std::vector<Event>{Event::Prepay(due, 10'000'000),
                                                         Event::NewRate(due, jorvane::ledger::Rate{31000})}));

    QVERIFY(jorvane::testsupport::InModal<jorvane::dialogs::TFrmCombined>(
        [&] { p.findChild<QAction*>("ActCombined")->trigger(); },
        [&](jorvane::dialogs::TFrmCombined& d) {
          Child<QLineEdit>(d, "TxtBizLoan")->setText("20");
          Child<QLineEdit>(d, "TxtBizMonths")->setText("24");
          Child<QLineEdit>(d, "TxtBizRate")->setText("4.2");
          QTest::mouseClick(Child<QPushButton>(d, "BtnCalc"), Qt::LeftButton);
          combined = opened(d);
          QVERIFY(jorvane::testsupport::InModal<jorvane::dialogs::TFrmPlan>(
              [&] { QTest::mouseClick(Child<QPushButton>(d, "BtnBizPlan"), Qt::LeftButton); },
              [&](jorvane::dialogs::TFrmPlan& w) {
                QTest::mouseClick(Child<QPushButton>(w, "BtnCalc"), Qt::LeftButton);
                business = opened(w);
              }));
        }));
    QVERIFY(combined.has_value());
    QCOMPARE(combined->parts.size(), std::size_t{2});
    QVERIFY(combined->parts[0].kind == PartKind::Fund && combined->parts[1].kind == PartKind::Commercial);
    QCOMPARE(combined->parts[0].loan, 50'000'000);
    QCOMPARE(combined->parts[1].loan, 20'000'000);
    QCOMPARE(combined->parts[1].months, 24);
    QVERIFY(combined->parts[1].rate.annual == jorvane::ledger::Rate{42000});
    QVERIFY(business.has_value());
    QCOMPARE(business->parts.size(), std::size_t{1});
    QVERIFY(business->parts[0].kind == PartKind::Commercial);
    QCOMPARE(business->parts[0].loan, 20'000'000);
    QVERIFY2(shown_.isEmpty(), qPrintable(shown_.join('\n')));
  }

  // Tab goes round in reading order: the loan's terms, each part's fields
  // top to bottom, the buttons, 截至, the figures, the ledger.
  void tabsInReadingOrder() {
    auto w = Window(CombinedLoan());
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QStringList order;
    QWidget* at = Child<QWidget>(*w, "DateStart");
    do {
      const bool stop = at->isVisibleTo(w.get()) && at->isEnabled() && (at->focusPolicy() & Qt::TabFocus) &&
                        at->focusProxy() == nullptr;
      if (stop)
        order << (at->parentWidget() && at->parentWidget()->objectName().startsWith("Grp") &&
                          at->objectName().startsWith(QLatin1String("Txt"))
                      ? at->parentWidget()->objectName().mid(3) + u'.' + at->objectName()
                      : at->objectName());
      at = at->nextInFocusChain();
    } while (at != Child<QWidget>(*w, "DateStart") && order.size() < 80);
    const QStringList expected{
        "DateStart",     "Loan.TxtDueDay",     "ChkFirstDue",          "CmbMethod",      "CmbRateMode",
        "GrpFund",       "Fund.TxtLoan",       "Fund.TxtMonths",       "CmbMonths",      "CmbRateKind",
        "ChkStatement",  "LstEvents",          "BtnAddEvent",          "BtnChangeEvent", "BtnRemoveEvent",
        "GrpCommercial", "Commercial.TxtLoan", "Commercial.TxtMonths", "CmbMonths",      "CmbRateKind"};
    QCOMPARE(order.mid(0, expected.size()), expected);
    const int calc = order.indexOf("BtnCalc");
    QVERIFY(calc > expected.size());
    QCOMPARE(order.mid(calc, 8), (QStringList{"BtnCalc", "BtnOpen", "BtnSave", "BtnSaveAs", "BtnRates",
                                              "BtnClose", "DateAsOf", "TxtPaidPeriods"}));
    QCOMPARE(order.last(), QStringLiteral("LVLedger"));
  }

  // Any part may have any kind of rate in a file: the window shows and
  // writes it back as it was, the parts in their order of kind.
  void keepsAnyRateOfAnyPart() {
    Loan loan = CombinedLoan();
    std::swap(loan.parts[0].rate, loan.parts[1].rate);
    loan.parts[0].events = {Event::Spread(D("2023-09-25"), -10)};
    loan.parts[1].events = {};
    loan.dueDay = 20;
    loan.firstDue = D("2021-07-20");
    loan.method = jorvane::ledger::Method::EqualPrincipal;
    loan.mode = jorvane::ledger::RateMode::NextPeriod;
    loan.parts[0].rate.initial = jorvane::ledger::Rate{48000};
    loan.parts[0].rate.cycleMonths = 3;
    loan.parts[0].rate.reprice = jorvane::ledger::RepriceOrigin::Anniversary;
    loan.parts[0].rate.term = jorvane::ledger::LprTerm::OneYear;
    auto w = Window(loan);
    QVERIFY2(shown_.isEmpty(), qPrintable(shown_.join('\n')));
    QCOMPARE(Child<QComboBox>(*Box(*w, "GrpFund"), "CmbRateKind")->currentText(),
             QStringLiteral("LPR + 加点"));
    QCOMPARE(Child<QComboBox>(*Box(*w, "GrpCommercial"), "CmbRateKind")->currentText(),
             QStringLiteral("公积金"));
    const std::optional<Loan> read = w->ReadLoan();
    QVERIFY(read.has_value());
    QCOMPARE(*read, loan);
  }
};

JORVANE_QTEST_MAIN(TestFrmLedger)
#include "test_frm_ledger.moc"
