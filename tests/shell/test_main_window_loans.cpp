// Closing the main window with a loan window open: the loan window asks of
// its changes not saved first, and 取消 there keeps the program running.

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "ledger/Loan.h"
#include "loanview/LedgerEntry.h"
#include "loanview/UFrmLedger.h"
#include "shell/UFrmMain.h"
#include "tests/support/NamedChild.h"
#include "tests/support/QtTestMain.h"

using jorvane::shell::TFrmMain;
using jorvane::testsupport::Child;

namespace {

jorvane::ledger::Loan FundLoan() {
  jorvane::ledger::Loan loan;
  loan.start = *jorvane::ledger::Date::Parse("2024-03-10");
  jorvane::ledger::Part part;
  part.kind = jorvane::ledger::PartKind::Fund, part.loan = 30'000'000, part.months = 120;
  part.rate.annual = jorvane::ledger::Rate{31000};
  loan.parts = {part};
  return loan;
}

// Clicks `button` on the box on view once it is up; what the box said.
void Answer(const QString& button, QString& said) {
  QTimer::singleShot(0, [button, &said] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    said = box->text();
    for (QAbstractButton* b : box->buttons()) {
      if (b->text() == button) b->click();
    }
  });
}

}  // namespace

class TestMainWindowLoans : public QObject {
  Q_OBJECT

 private slots:
  void closingAsksTheLoanWindowsFirst() {
    TFrmMain main;
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    jorvane::loanview::TFrmLedger* loan = jorvane::loanview::ShowLedgerWindow(FundLoan(), &main);
    QVERIFY(QTest::qWaitForWindowExposed(loan));
    auto* amount = Child<QLineEdit>(*Child<QGroupBox>(*loan, "GrpFund"), "TxtLoan");
    amount->selectAll();
    QTest::keyClicks(amount, "40");
    QString said;
    Answer(QStringLiteral("取消"), said);
    QVERIFY(!main.close());
    QCOMPARE(said, QStringLiteral("保存对\"我的贷款\"的修改吗？"));
    QVERIFY(main.isVisible());
    QVERIFY(loan->isVisible());
    said.clear();
    Answer(QStringLiteral("不保存"), said);
    QVERIFY(main.close());
    QVERIFY(!said.isEmpty());
  }

  // Without changes nothing is asked.
  void closingWithoutChangesAsksNothing() {
    TFrmMain main;
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    jorvane::loanview::ShowLedgerWindow(FundLoan(), &main);
    QString said;
    Answer(QStringLiteral("取消"), said);
    QVERIFY(main.close());
    QCoreApplication::processEvents();
    QCOMPARE(said, QString());
  }
};

JORVANE_QTEST_MAIN(TestMainWindowLoans)
#include "test_main_window_loans.moc"
