// The plan's and the combined loan's entries on the panel table's menu, on a
// real X server (Xvfb, the xcb platform): the menu opened by real key and
// button events that xdotool sends through the X server, the entry chosen
// with the arrow keys or clicked, and the window it opens on view, for the
// row the menu was opened on; and 我的贷款… on the prepayment dialog's own
// table, its window taking typed keys while the dialog is up.

#include <QTest>

#include <QAbstractItemModel>
#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

#include <memory>

#include "calc/UFrmGjj.h"
#include "dialogs/UFrmCombined.h"
#include "dialogs/UFrmPlan.h"
#include "dialogs/UFrmPrepay.h"
#include "loanview/UFrmLedger.h"
#include "schedule/ScheduleActions.h"
#include "schedule/ScheduleView.h"
#include "tests/support/GuardTimes.h"
#include "tests/support/NamedChild.h"
#include "tests/support/PanelInput.h"
#include "tests/support/QtTestMain.h"
#include "tests/support/Xdotool.h"

using jorvane::calc::TFrmGjj;
using jorvane::dialogs::TFrmPlan;
using jorvane::testsupport::Child;
using jorvane::testsupport::Xdotool;

class TestDialogEntriesX11 : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
      QFAIL("runs on an X server: xvfb-run with QT_QPA_PLATFORM=xcb");
  }

  void opensFromTheMenu_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QStringList>("open");    // xdotool, after the pointer is on the row
    QTest::addColumn<QStringList>("choose");  // xdotool keys; empty: a click on the entry
    QTest::addColumn<QString>("month");       // in the plan's form
    QTest::newRow("plan, Menu key") << "ActPlan" << QStringList{"key", "Menu"}
                                    << QStringList{"key", "Up", "Up", "Up", "Return"} << "5";
    QTest::newRow("plan, right button") << "ActPlan" << QStringList{"click", "3"} << QStringList{} << "8";
    QTest::newRow("combined, Shift+F10")
        << "ActCombined" << QStringList{"key", "shift+F10"} << QStringList{"key", "Up", "Up", "Return"} << "";
    QTest::newRow("combined, right button")
        << "ActCombined" << QStringList{"click", "3"} << QStringList{} << "";
  }
  void opensFromTheMenu() {
    QFETCH(QString, entry);
    QFETCH(QStringList, open);
    QFETCH(QStringList, choose);
    QFETCH(QString, month);
    TFrmGjj p;
    p.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p));
    jorvane::testsupport::Calculate(p, "50", "240", "3.25");
    const QString window = QString::number(p.winId());
    QVERIFY(Xdotool({"windowfocus", "--sync", window}));
    QTRY_COMPARE(QApplication::activeWindow(), &p);

    // The current row is month 5; the pointer rests on month 8.
    jorvane::schedule::ScheduleView* table = p.LVMakvora;
    table->setFocus();
    table->setCurrentIndex(table->model()->index(4, 0));
    const QPoint pointer =
        table->viewport()->mapTo(&p, table->visualRect(table->model()->index(7, 1)).center());
    QVERIFY(Xdotool(
        {"mousemove", "--window", window, QString::number(pointer.x()), QString::number(pointer.y())}));

    // The window the entry opens, seen from inside its own event loop.
    QString title, shownMonth;
    bool onView = false;
    QTimer watch;
    connect(&watch, &QTimer::timeout, this, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal == nullptr || modal == &p || !modal->isVisible()) return;
      title = modal->objectName();
      onView = modal->windowHandle() != nullptr && modal->windowHandle()->isExposed();
      if (auto* plan = qobject_cast<TFrmPlan*>(modal))
        shownMonth = Child<QLineEdit>(*plan, "TxtEventMonth")->text();
      if (onView) modal->close();
    });
    watch.start(20);

    QMenu* menu = p.ScheduleMenu()->Menu();
    QVERIFY(Xdotool(open));
    QTRY_VERIFY(menu->isVisible());
    auto* action = p.findChild<QAction*>(entry);
    QVERIFY(action && action->isEnabled());
    if (choose.isEmpty()) {
      const QPoint at = menu->mapToGlobal(menu->actionGeometry(action).center());
      QVERIFY(Xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"}));
    } else {
      QVERIFY(Xdotool(choose));
    }
    QTRY_VERIFY(!title.isEmpty());
    QCOMPARE(title, entry == "ActPlan" ? QString("FrmPlan") : QString("FrmCombined"));
    QVERIFY(onView);
    QCOMPARE(shownMonth, month);
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
  }

  // Shift+F10 on the dialog's table, Up to the last entry, Return: the loan
  // window opens over the dialog and the keys xdotool types reach its field.
  void loanWindowFromThePrepaymentTable() {
    TFrmGjj p;
    p.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p));
    jorvane::testsupport::Calculate(p, "50", "240", "3.25");
    p.LVMakvora->setCurrentIndex(p.LVMakvora->model()->index(35, 0));
    QString typed;
    bool modal = false;
    QTimer::singleShot(0, &p, [&] {
      auto* d = qobject_cast<jorvane::dialogs::TFrmPrepay*>(QApplication::activeModalWidget());
      QVERIFY(d != nullptr);
      const auto closing = qScopeGuard([d] { d->close(); });
      QVERIFY(QTest::qWaitForWindowExposed(d));
      Child<QLineEdit>(*d, "TxtAmount")->setText("10");
      QTest::mouseClick(Child<QPushButton>(*d, "BtnCalc"), Qt::LeftButton);
      auto* table = Child<jorvane::schedule::ScheduleView>(*d, "LVPrepay");
      QVERIFY(Xdotool({"windowfocus", "--sync", QString::number(d->winId())}));
      QTRY_COMPARE(QApplication::activeWindow(), d);
      table->setFocus();
      table->setCurrentIndex(table->model()->index(0, 0));
      QVERIFY(Xdotool({"key", "shift+F10"}));
      QTRY_VERIFY(d->ScheduleMenu()->Menu()->isVisible());
      QVERIFY(Xdotool({"key", "Up", "Return"}));
      QTRY_VERIFY(d->findChild<jorvane::loanview::TFrmLedger*>() != nullptr);
      // Deleted, not closed: closing would ask of the change typed below.
      const std::unique_ptr<jorvane::loanview::TFrmLedger> w(d->findChild<jorvane::loanview::TFrmLedger*>());
      QVERIFY(QTest::qWaitForWindowExposed(w.get()));
      modal = w->isModal();
      QVERIFY(Xdotool({"windowfocus", "--sync", QString::number(w->winId())}));
      QTRY_COMPARE(QApplication::activeWindow(), w.get());
      auto* loan = Child<QLineEdit>(*Child<QGroupBox>(*w, "GrpFund"), "TxtLoan");
      loan->setFocus();
      loan->selectAll();
      QVERIFY(Xdotool({"type", "--delay", "30", "62.5"}));
      QTRY_COMPARE(loan->text(), QString("62.5"));
      typed = loan->text();
    });
    p.findChild<QAction*>("ActPrepay")->trigger();
    QVERIFY(modal);
    QCOMPARE(typed, QString("62.5"));
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
  }
};

JORVANE_QTEST_MAIN(TestDialogEntriesX11)
#include "test_dialog_entries_x11.moc"
