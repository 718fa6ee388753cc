// The schedule table's context menu on a real X server (Xvfb, the xcb
// platform), opened by real key and button events that xdotool sends
// through the X server: on X the Menu key arrives both as a context-menu
// event and as a key press, and the table must still show one menu, where
// the user looks.

#include <QTest>

#include <QAbstractItemModel>
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>

#include "calc/UFrmGjj.h"
#include "schedule/ScheduleActions.h"
#include "schedule/ScheduleView.h"
#include "tests/support/GuardTimes.h"
#include "tests/support/PanelInput.h"
#include "tests/support/QtTestMain.h"
#include "tests/support/Xdotool.h"

using jorvane::calc::TFrmGjj;
using jorvane::testsupport::Xdotool;

class TestScheduleMenuX11 : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
      QFAIL("runs on an X server: xvfb-run with QT_QPA_PLATFORM=xcb");
  }

  void oneMenuWhereTheUserLooks_data() {
    QTest::addColumn<QStringList>("xdotool");  // after: windowfocus
    QTest::addColumn<bool>("atPointer");
    QTest::newRow("Menu key") << QStringList{"key", "Menu"} << false;
    QTest::newRow("Shift+F10") << QStringList{"key", "shift+F10"} << false;
    QTest::newRow("right button") << QStringList{"click", "3"} << true;
  }
  void oneMenuWhereTheUserLooks() {
    QFETCH(QStringList, xdotool);
    QFETCH(bool, atPointer);
    TFrmGjj p;
    p.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p));
    jorvane::testsupport::Calculate(p, "10", "360", "3.75");
    const QString window = QString::number(p.winId());
    QVERIFY(Xdotool({"windowfocus", "--sync", window}));
    QTRY_COMPARE(QApplication::activeWindow(), &p);

    jorvane::schedule::ScheduleView* table = p.LVMakvora;
    table->setFocus();
    table->setCurrentIndex(table->model()->index(4, 0));
    const QRect row = table->visualRect(table->model()->index(4, 1));
    const QPoint pointer = table->viewport()->mapTo(&p, row.center());
    QVERIFY(Xdotool(
        {"mousemove", "--window", window, QString::number(pointer.x()), QString::number(pointer.y())}));

    QMenu* menu = p.ScheduleMenu()->Menu();
    int shown = 0;
    connect(menu, &QMenu::aboutToShow, this, [&] { ++shown; });
    QVERIFY(Xdotool(xdotool));
    QTRY_VERIFY(menu->isVisible());
    QTest::qWait(jorvane::testsupport::kNothingMoreMs);  // a second menu would have come by now
    QCOMPARE(shown, 1);
    QVERIFY(menu->isVisible());
    // Under the pointer, or under the current row for a key.
    const QPoint corner = menu->geometry().topLeft();
    const QPoint expected = atPointer ? table->viewport()->mapToGlobal(row.center())
                                      : table->viewport()->mapToGlobal(QPoint(0, row.bottom()));
    QVERIFY2((corner - expected).manhattanLength() <= 4, qPrintable(QString("menu at %1,%2, expected %3,%4")
                                                                        .arg(corner.x())
                                                                        .arg(corner.y())
                                                                        .arg(expected.x())
                                                                        .arg(expected.y())));
    QCOMPARE(table->selectionModel()->selectedRows().size(), 1);
    QCOMPARE(table->selectionModel()->selectedRows().first().row(), 4);
    // The prepayment entry names that row's month.
    QCOMPARE(p.findChild<QAction*>("ActPrepay")->text(), QString("从第 5 期后提前还款…"));
    QVERIFY(Xdotool({"key", "Escape"}));
    QTRY_VERIFY(!menu->isVisible());
  }
};

JORVANE_QTEST_MAIN(TestScheduleMenuX11)
#include "test_schedule_menu_x11.moc"
