// Where the windows land under a real window manager (wm_session.sh: Xvfb
// with openbox or xfwm4, the xcb platform), read back from the X server with
// xdotool: the main window centred, what opens from it over or under what it
// belongs to, and a drag of the banner moving the window by the pointer's
// travel. Qt's own idea of a window's place must be the X server's, or every
// popup and dialog placed from it lands off by the difference.

#include <QTest>

#include <QAbstractItemView>
#include <QAction>
#include <QFileDialog>
#include <QMenu>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QWindow>

#include "calc/UFrmGjj.h"
#include "charts/ChartEntry.h"
#include "charts/UFrmChart.h"
#include "platform/ComboBox.h"
#include "platform/ImageControl.h"
#include "schedule/ScheduleActions.h"
#include "schedule/ScheduleView.h"
#include "shell/Startup.h"
#include "shell/UFrmMain.h"
#include "tests/support/GuardTimes.h"
#include "tests/support/ModalWindows.h"
#include "tests/support/PanelInput.h"
#include "tests/support/QtTestMain.h"

using jorvane::shell::TFrmMain;

namespace {

QString XdotoolOutput(const QStringList& arguments, bool* ok = nullptr) {
  QProcess process;
  process.start(QStringLiteral("xdotool"), arguments);
  const bool done = process.waitForFinished(jorvane::testsupport::kXdotoolGuardMs) && process.exitCode() == 0;
  if (ok != nullptr) *ok = done;
  return QString::fromLatin1(process.readAllStandardOutput());
}

bool Xdotool(const QStringList& arguments) {
  bool ok = false;
  XdotoolOutput(arguments, &ok);
  return ok;
}

// The window's client area as the X server has it, in root coordinates;
// null when it is not mapped.
QRect XGeometry(const QWidget* window) {
  bool ok = false;
  const QString out =
      XdotoolOutput({"getwindowgeometry", "--shell", QString::number(window->window()->winId())}, &ok);
  if (!ok) return {};
  QRect r;
  for (const QString& line : out.split(u'\n')) {
    const QString value = line.section(u'=', 1);
    if (line.startsWith(QLatin1String("X="))) r.moveLeft(value.toInt());
    if (line.startsWith(QLatin1String("Y="))) r.moveTop(value.toInt());
    if (line.startsWith(QLatin1String("WIDTH="))) r.setWidth(value.toInt());
    if (line.startsWith(QLatin1String("HEIGHT="))) r.setHeight(value.toInt());
  }
  return r;
}

// The window with the manager's frame around it (_NET_FRAME_EXTENTS, read
// by xprop), in root coordinates.
QRect XFrame(const QWidget* window) {
  QProcess process;
  process.start(QStringLiteral("xprop"),
                {"-id", QString::number(window->window()->winId()), "_NET_FRAME_EXTENTS"});
  if (!process.waitForFinished(jorvane::testsupport::kXdotoolGuardMs)) return {};
  // _NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom
  const QStringList e = QString::fromLatin1(process.readAllStandardOutput()).section(u'=', 1).split(u',');
  const QRect client = XGeometry(window);
  if (e.size() != 4) return client;
  return client.adjusted(-e[0].trimmed().toInt(), -e[2].trimmed().toInt(), e[1].trimmed().toInt(),
                         e[3].trimmed().toInt());
}

QString Text(QPoint p) { return QStringLiteral("%1,%2").arg(p.x()).arg(p.y()); }
QString Text(const QRect& r) {
  return QStringLiteral("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

// Where the X server has `window` and where Qt believes it is.
QString Places(const QWidget* window) {
  return QStringLiteral("X server: %1, Qt: %2")
      .arg(Text(XGeometry(window)), Text(QRect(window->mapToGlobal(QPoint(0, 0)), window->size())));
}

// Where `point` of `widget` is on the screen, by the X server's place of its
// window (not by Qt's idea of it).
QPoint OnScreen(const QWidget* widget, QPoint point) {
  return XGeometry(widget->window()).topLeft() + widget->mapTo(widget->window(), point);
}

// A window of ours on view, mapped by the manager. (Qt may count a framed
// window's place as its frame's, so only the X server's is compared.)
bool Mapped(const QWidget* window) {
  return window->windowHandle() != nullptr && window->windowHandle()->isExposed() &&
         !XGeometry(window).isEmpty();
}

}  // namespace

class TestWindowPlacementWm : public QObject {
  Q_OBJECT

  TFrmMain* main_ = nullptr;

  bool Activate(QWidget* window) {
    return Xdotool({"windowactivate", "--sync", QString::number(window->winId())}) &&
           QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
  }

  // `window` (a dialog or one of our windows) lies over `owner`: its centre
  // at the owner's, but for the manager's title bar, and all of it inside
  // the screen's available area, the manager's frame too.
  void CheckOver(const QWidget* window, const QRect& owner) {
    QTRY_VERIFY2(Mapped(window), qPrintable(Places(window)));
    const QRect x = XGeometry(window);
    const QPoint off = x.center() - owner.center();
    QVERIFY2(qAbs(off.x()) <= 8 && qAbs(off.y()) <= 40,
             qPrintable(QStringLiteral("%1 at %2 over %3").arg(window->objectName(), Text(x), Text(owner))));
    const QRect available = window->screen()->availableGeometry();
    QVERIFY2(available.contains(XFrame(window)),
             qPrintable(Text(XFrame(window)) + QStringLiteral(" outside ") + Text(available)));
  }

 private slots:
  void initTestCase() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
      QFAIL("runs under a window manager on an X server: wm_session.sh");
    // Qt's own file dialog, the one a desktop without a portal gets.
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    main_ = jorvane::shell::CreateMainWindow({});
    main_->show();

    QVERIFY(QTest::qWaitForWindowExposed(main_));

    jorvane::testsupport::Calculate(*main_->FrmGjj1, "50", "240", "3.25");
  }
  void cleanupTestCase() {
    delete main_;
    main_ = nullptr;
  }

  void mainWindowCentred() {
    const QPoint centred =
        jorvane::shell::CentredPosition(QGuiApplication::primaryScreen()->geometry(), main_->size());
    QTRY_COMPARE(XGeometry(main_), QRect(centred, main_->size()));
    QTRY_COMPARE(main_->mapToGlobal(QPoint(0, 0)), centred);
  }

  // Pressed on the banner and dragged, the window follows the pointer
  // exactly, the first drag as every later one.
  void dragByTheBanner() {
    QVERIFY(Activate(main_));
    int presses = 0;
    connect(main_->Image1, &jorvane::platform::ImageControl::MouseDown, this, [&] { ++presses; });
    for (const QPoint travel : {QPoint(-90, -50), QPoint(60, 35)}) {
      const QPoint start = XGeometry(main_).topLeft();
      const QPoint grip = OnScreen(main_->Image1, QPoint(450, 20));
      // The pointer comes onto the banner from the panel, as a hand brings it.
      const QPoint away = OnScreen(main_->FrmGjj1, main_->FrmGjj1->rect().center());
      QVERIFY(Xdotool({"mousemove", QString::number(away.x()), QString::number(away.y()), "mousemove",
                       QString::number(grip.x()), QString::number(grip.y())}));
      const int before = presses;
      QVERIFY(Xdotool({"mousedown", "1"}));
      QTRY_COMPARE(presses, before + 1);
      // In steps, each waited for: the manager follows the pointer once its
      // move has begun, so a step it missed is taken again (by way of a
      // pixel beside it, for a motion to come).
      for (int step = 1; step <= 3; ++step) {
        const QPoint to = grip + travel * step / 3;
        const QPoint expected = start + travel * step / 3;
        bool followed = false;
        for (int attempt = 0; attempt < 20 && !followed; ++attempt) {
          QVERIFY(Xdotool({"mousemove", QString::number(to.x() + 1), QString::number(to.y()), "mousemove",
                           QString::number(to.x()), QString::number(to.y())}));
          followed = QTest::qWaitFor([&] { return XGeometry(main_).topLeft() == expected; }, 250);
        }
        QCOMPARE(XGeometry(main_).topLeft(), expected);
      }
      QVERIFY(Xdotool({"mouseup", "1"}));
      QTRY_COMPARE(main_->mapToGlobal(QPoint(0, 0)), start + travel);
      QCOMPARE(XGeometry(main_).topLeft(), start + travel);
    }
  }

  // The term presets open under their combo box, 12 at a time.
  void presetListUnderItsCombo() {
    QVERIFY(Activate(main_));
    jorvane::platform::ComboBox* combo = main_->FrmGjj1->CmbMonths;
    const QPoint at = OnScreen(combo, combo->rect().center());
    QVERIFY(Xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"}));
    QAbstractItemView* list = combo->view();
    QTRY_VERIFY(list->isVisible());
    QWidget* popup = list->window();
    QTRY_VERIFY(!XGeometry(popup).isEmpty());
    const QRect shown = XGeometry(popup);
    const QPoint under = OnScreen(combo, QPoint(0, combo->height()));
    QVERIFY2(
        (shown.topLeft() - under).manhattanLength() <= 2,
        qPrintable(QStringLiteral("list at %1, combo's bottom left at %2").arg(Text(shown), Text(under))));
    QCOMPARE(list->viewport()->height() / list->sizeHintForRow(0), 12);
    QVERIFY(list->verticalScrollBar()->isVisible());
    QVERIFY(list->verticalScrollBar()->maximum() > 0);
    QVERIFY(Xdotool({"key", "Escape"}));
    QTRY_VERIFY(!list->isVisible());
  }

  void menuKeyMenuAtTheCurrentRow() {
    QVERIFY(Activate(main_));
    jorvane::schedule::ScheduleView* table = main_->FrmGjj1->LVMakvora;
    table->setFocus();
    table->setCurrentIndex(table->model()->index(4, 0));
    const QRect row = table->visualRect(table->currentIndex());
    QMenu* menu = main_->FrmGjj1->ScheduleMenu()->Menu();
    QVERIFY(Xdotool({"key", "Menu"}));
    QTRY_VERIFY(menu->isVisible());
    QTRY_VERIFY(!XGeometry(menu).isEmpty());
    const QPoint corner = XGeometry(menu).topLeft();
    const QPoint expected = OnScreen(table->viewport(), QPoint(0, row.bottom()));
    QVERIFY2((corner - expected).manhattanLength() <= 4,
             qPrintable(QStringLiteral("menu at %1, row at %2").arg(Text(corner), Text(expected))));
    QVERIFY(Xdotool({"key", "Escape"}));
    QTRY_VERIFY(!menu->isVisible());
  }

  void dialogsOverTheMainWindow_data() {
    QTest::addColumn<QString>("action");
    QTest::newRow("prepayment") << "ActPrepay";
    QTest::newRow("plan") << "ActPlan";
    QTest::newRow("combined loan") << "ActCombined";
    QTest::newRow("CSV file") << "ActExportCsv";
  }
  void dialogsOverTheMainWindow() {
    QFETCH(QString, action);
    jorvane::schedule::ScheduleView* table = main_->FrmGjj1->LVMakvora;
    table->setCurrentIndex(table->model()->index(2, 0));
    auto* act = main_->findChild<QAction*>(action);
    QVERIFY(act && act->isEnabled());
    const QRect owner = XGeometry(main_);
    bool checked = false;
    QVERIFY(jorvane::testsupport::InModal<QDialog>([&] { act->trigger(); },
                                                   [&](QDialog& dialog) {
                                                     CheckOver(&dialog, owner);
                                                     checked = !QTest::currentTestFailed();
                                                   }));
    QVERIFY(checked);
  }

  void chartWindowOverItsTable() {
    jorvane::schedule::ScheduleView* table = main_->FrmGjj1->LVMakvora;
    auto* act = main_->findChild<QAction*>("ActChart");
    QVERIFY(act && act->isEnabled());
    act->trigger();
    auto* chart = main_->findChild<jorvane::charts::TFrmChart*>();
    QVERIFY(chart);
    QTRY_VERIFY2(Mapped(chart), qPrintable(Places(chart)));
    const QRect x = XGeometry(chart);
    const QPoint tableCentre = OnScreen(table, table->rect().center());
    QVERIFY2(x.contains(tableCentre),
             qPrintable(QStringLiteral("chart at %1, table's centre at %2").arg(Text(x), Text(tableCentre))));
    const QRect available = chart->screen()->availableGeometry();
    QVERIFY2(available.contains(XFrame(chart)),
             qPrintable(Text(XFrame(chart)) + QStringLiteral(" outside ") + Text(available)));
    chart->close();
  }
};

JORVANE_QTEST_MAIN(TestWindowPlacementWm)
#include "test_window_placement_wm.moc"
