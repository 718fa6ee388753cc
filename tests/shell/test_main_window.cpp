// The main window driven through its named controls: its stored layout as
// built, the hosted calculator panel, placement, the title-bar buttons, the
// move area and the home-page links.
//
#include <QTest>

#include <QFontInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QWindow>

#include "assets/WebAddresses.h"
#include "calc/FrmGjjLayout.h"
#include "calc/UFrmGjj.h"
#include "platform/ErrorHandler.h"
#include "platform/ImageControl.h"
#include "platform/Label.h"
#include "platform/ShellLauncher.h"
#include "shell/Application.h"
#include "shell/FrmMainLayout.h"
#include "shell/Startup.h"
#include "shell/UFrmMain.h"
#include "shell/UMyImage.h"
#include "tests/support/QtTestMain.h"
#include "tests/support/StandIns.h"

using jorvane::platform::ImageControl;
using jorvane::platform::Label;
using jorvane::shell::FrmMain;
using jorvane::shell::kFrmMainLayout;
using jorvane::shell::kFrmMainLayoutCount;
using jorvane::shell::MainControlKind;
using jorvane::shell::MainControlLayout;
using jorvane::shell::TFrmMain;
using jorvane::shell::TMyImage;

namespace {

struct Launch {
  QWidget* owner;
  QString verb;
  QString address;
};

QImage Pixels(const QPixmap& pixmap) { return pixmap.toImage().convertToFormat(QImage::Format_RGB32); }

QPoint Centre(const QWidget* w) { return w->rect().center(); }

// Mouse input goes through the window system's path, so that Qt routes it
// (to the control under the pointer, or to the one holding the mouse) as it
// would a real pointer's: given at the widget's point in its window.
struct WindowPoint {
  QWindow* window;
  QPoint pos;
};
WindowPoint InWindow(QWidget* widget, QPoint pos) {
  QWindow* window = widget->window()->windowHandle();
  QTEST_ASSERT(window);
  return {window, window->mapFromGlobal(widget->mapToGlobal(pos))};
}
void PointerClick(QWidget* widget, Qt::MouseButton button, QPoint pos) {
  const WindowPoint at = InWindow(widget, pos);
  QTest::mouseClick(at.window, button, {}, at.pos);
}
void PointerPress(QWidget* widget, Qt::MouseButton button, QPoint pos) {
  const WindowPoint at = InWindow(widget, pos);
  QTest::mousePress(at.window, button, {}, at.pos);
}
void PointerRelease(QWidget* widget, Qt::MouseButton button, QPoint pos) {
  const WindowPoint at = InWindow(widget, pos);
  QTest::mouseRelease(at.window, button, {}, at.pos);
}
void PointerMove(QWidget* widget, QPoint pos) {
  const WindowPoint at = InWindow(widget, pos);
  QTest::mouseMove(at.window, at.pos);
}

}  // namespace

class TestMainWindow : public QObject {
  Q_OBJECT

  QList<Launch> launches_;
  QStringList shown_;  // what the general error handler would have shown
  jorvane::testsupport::StandIns standIns_;

 private slots:
  void init() {
    launches_.clear();
    shown_.clear();
    standIns_
        .Launches([this](QWidget* owner, const QString& verb, const QString& address) {
          launches_.append({owner, verb, address});
          return 0;
        })
        .Errors([this](const QString&, const QString& text) { shown_.append(text); });
  }
  void cleanup() { standIns_.Restore(); }

  void windowSettings() {
    TFrmMain w;
    QCOMPARE(w.size(), QSize(933, 577));
    QCOMPARE(w.minimumSize(), w.maximumSize());  // the user cannot resize it
    QVERIFY(w.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(w.isWindow());
    QVERIFY(!w.isVisible());
    // The taskbar lists this window itself, under the application's title.
    QCOMPARE(w.windowTitle(), QStringLiteral("Jorvane"));
    QVERIFY(!w.windowIcon().isNull());
    QCOMPARE(w.palette().color(QPalette::Window), QColor(Qt::white));
    QVERIFY(w.autoFillBackground());
    QCOMPARE(w.font().pixelSize(), 11);
  }

  void controls_data() {
    QTest::addColumn<int>("row");
    for (int i = 0; i < kFrmMainLayoutCount; ++i) QTest::newRow(kFrmMainLayout[i].name) << i;
  }
  void controls() {
    QFETCH(int, row);
    const MainControlLayout& c = kFrmMainLayout[row];
    TFrmMain w;
    auto* control = w.findChild<QWidget*>(QLatin1String(c.name), Qt::FindDirectChildrenOnly);
    QVERIFY(control != nullptr);

    // Stacked in layout order: each control lies above those before it.
    QWidgetList stack;
    for (QObject* child : w.children())
      if (auto* widget = qobject_cast<QWidget*>(child)) stack.append(widget);
    QCOMPARE(stack.indexOf(control), row);

    switch (c.kind) {
      case MainControlKind::Image:
      case MainControlKind::MyImage: {
        auto* image = qobject_cast<ImageControl*>(control);
        QVERIFY(image != nullptr);
        QCOMPARE(qobject_cast<TMyImage*>(control) != nullptr, c.kind == MainControlKind::MyImage);
        QVERIFY(!image->Picture().isNull());
        QCOMPARE(image->AutoSize(), c.autoSize);
        QCOMPARE(image->Stretch(), c.stretch);
        QCOMPARE(image->Center(), c.center);
        // The artwork is made to the stored sizes, so self-sizing changes nothing.
        QCOMPARE(image->geometry(), c.geometry);
        break;
      }
      case MainControlKind::Label: {
        auto* label = qobject_cast<Label*>(control);
        QVERIFY(label != nullptr);
        QCOMPARE(label->text(), QString::fromUtf8(c.text));
        QVERIFY(!label->autoFillBackground());  // transparent over the artwork
        const jorvane::shell::FontStyle font = jorvane::shell::FontOf(c.font);
        QCOMPARE(label->font().family(), QString::fromUtf8(font.face));
        QCOMPARE(label->font().pixelSize(), font.pixels);
        QCOMPARE(label->font().bold(), font.bold);
        const QColor text =
            font.color != 0 ? QColor::fromRgba(font.color) : w.palette().color(QPalette::WindowText);
        QCOMPARE(label->palette().color(QPalette::WindowText), text);
        QCOMPARE(label->cursor().shape(), c.handCursor ? Qt::PointingHandCursor : Qt::ArrowCursor);
        QCOMPARE(label->pos(), c.geometry.topLeft());
        // A self-sizing label takes the size of its text; the others keep theirs.
        QCOMPARE(label->size(), c.autoSize ? label->sizeHint() : c.geometry.size());
        break;
      }
      case MainControlKind::Panel:
        QCOMPARE(control->geometry(), c.geometry);
        QCOMPARE(control, w.Panel1);
        break;
    }
  }

  // What the table alone cannot vouch for: the pieces fit together.
  void layoutFitsTogether() {
    TFrmMain w;
    QCOMPARE(w.Image1->geometry(), QRect(0, 0, 933, 121));
    QCOMPARE(w.Image3->geometry().top(), w.Image1->geometry().bottom() + 1);
    QCOMPARE(w.Image2->geometry().top(), w.Image3->geometry().bottom() + 1);
    QCOMPARE(w.Image2->geometry().bottom(), w.height() - 1);
    // 4 pixels of the client background around the panel, 8 on the right.
    const QRect client = w.Image3->geometry(), panel = w.Panel1->geometry();
    QCOMPARE(panel.left() - client.left(), 4);
    QCOMPARE(panel.top() - client.top(), 4);
    QCOMPARE(client.bottom() - panel.bottom(), 4);
    QCOMPARE(client.right() - panel.right(), 8);
    QCOMPARE(w.BtnClose->geometry().right(), w.width() - 1);
    QCOMPARE(w.BtnClose->geometry().top(), 0);
    QCOMPARE(w.BtnClose->geometry().left() - w.BtnMini->geometry().right(), 2);  // one pixel apart
    QCOMPARE(w.ImageList1.Count(), 4);
    QCOMPARE(w.ImageList1.Size(), QSize(30, 30));
    // "Jorvane2016" is seen in the banner title and at the start of the footer line only.
    QCOMPARE(w.Label1->text(), QStringLiteral("Jorvane2016"));
    QVERIFY(w.Label2->text().startsWith(QStringLiteral("Jorvane2016  v1.0  ")));
    QCOMPARE(w.Label6->text(), QString::fromLatin1(jorvane::assets::kProductHost));
    QVERIFY(!w.windowTitle().contains(QStringLiteral("2016")));
  }

  void fontsMapToInstalledFaces_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("family");
    QTest::newRow("楷体") << "Label1"
                          << "AR PL UKai CN";
    QTest::newRow("MS Sans Serif") << "Label3"
                                   << "WenQuanYi Zen Hei";
    QTest::newRow("新宋体") << "Label6"
                            << "AR PL UMing CN";
    QTest::newRow("window font") << "Label2"
                                 << "WenQuanYi Zen Hei";
  }
  void fontsMapToInstalledFaces() {
    QFETCH(QString, control);
    QFETCH(QString, family);
    TFrmMain w;
    auto* label = w.findChild<QLabel*>(control);
    QCOMPARE(QFontInfo(label->font()).family(), family);
  }

  void hostsTheCalculatorPanel() {
    TFrmMain w;
    QVERIFY(w.FrmGjj1 != nullptr);
    QCOMPARE(w.FrmGjj1->objectName(), QStringLiteral("FrmGjj1"));
    QCOMPARE(w.FrmGjj1->parentWidget(), w.Panel1);
    w.show();  // the panel fills Panel1 once laid out
    QCOMPARE(w.FrmGjj1->geometry(), QRect(0, 0, 921, 425));
    QCOMPARE(w.FrmGjj1->palette().color(QPalette::Window), QColor(Qt::white));

    // The window's own settings for this instance; neighbours keep theirs.
    auto stored = [](const char* name) {
      for (int i = 0; i < jorvane::calc::kFrmGjjLayoutCount; ++i)
        if (qstrcmp(jorvane::calc::kFrmGjjLayout[i].name, name) == 0)
          return jorvane::calc::kFrmGjjLayout[i].geometry;
      return QRect();
    };
    QCOMPARE(w.FrmGjj1->Label3->geometry(),
             QRect(stored("Label3").topLeft(), QSize(250, stored("Label3").height())));
    QCOMPARE(w.FrmGjj1->Label2->geometry(), stored("Label2"));
    QCOMPARE(w.FrmGjj1->RBtnBenJin->geometry(),
             QRect(QPoint(216, stored("RBtnBenJin").top()), stored("RBtnBenJin").size()));
    QCOMPARE(w.FrmGjj1->RBtnBenXi->geometry(), stored("RBtnBenXi"));

    // The rate-table link answers through the window's handler: once a click.
    PointerClick(w.FrmGjj1->Label4, Qt::LeftButton, QPoint(5, 5));
    QCOMPARE(launches_.size(), 1);
    QCOMPARE(launches_[0].address, QString::fromLatin1(jorvane::assets::kRateTableAddress));
    QCOMPARE(launches_[0].verb, QStringLiteral("open"));
    QCOMPARE(launches_[0].owner, w.FrmGjj1);
  }

  void centredPosition_data() {
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QPoint>("topLeft");
    QTest::newRow("1024x768") << QRect(0, 0, 1024, 768) << QPoint(45, 95);
    QTest::newRow("800x600") << QRect(0, 0, 800, 600) << QPoint(0, 11);
    QTest::newRow("narrower and lower than the window") << QRect(0, 0, 640, 480) << QPoint(0, 0);
    QTest::newRow("odd room truncates") << QRect(0, 0, 1280, 800) << QPoint(173, 111);
    QTest::newRow("screen right of another") << QRect(1920, 0, 1024, 768) << QPoint(1965, 95);
  }
  void centredPosition() {
    QFETCH(QRect, screen);
    QFETCH(QPoint, topLeft);
    QCOMPARE(jorvane::shell::CentredPosition(screen, QSize(933, 577)), topLeft);
  }

  // The show handler runs first, then the window is centred on the whole
  // primary screen; minimise and restore run neither again.
  void firstShowOnly() {
    TFrmMain w;
    int checks = 0;
    QPoint whereAtCheck;
    w.StartUpdateCheck = [&] {
      ++checks;
      whereAtCheck = w.pos();
    };
    w.show();
    QCOMPARE(checks, 1);
    QCOMPARE(whereAtCheck, QPoint(398, 260));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(w.pos(), jorvane::shell::CentredPosition(screen, w.size()));
    QCOMPARE(w.focusWidget(), w.FrmGjj1->TxtLoan);

    // The user drags the window away and works on the rate.
    w.move(20, 30);
    w.FrmGjj1->TxtRate->setFocus();
    w.BtnMiniClick();
    QVERIFY(!w.isMinimized());  // posted: takes effect on a later turn
    QCoreApplication::sendPostedEvents();
    QVERIFY(w.isMinimized());
    w.BtnMiniClick();  // minimised already: nothing happens
    QCoreApplication::sendPostedEvents();
    QVERIFY(w.isMinimized());

    w.showNormal();
    QCoreApplication::processEvents();
    QVERIFY(!w.isMinimized());
    QVERIFY(w.isVisible());
    QCOMPARE(checks, 1);
    QCOMPARE(w.pos(), QPoint(20, 30));
    QCOMPARE(w.focusWidget(), w.FrmGjj1->TxtRate);
    QVERIFY(shown_.isEmpty());
  }

  void hoverImages_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("hover");
    QTest::addColumn<int>("normal");
    QTest::newRow("close") << "BtnClose" << 3 << 2;
    QTest::newRow("minimise") << "BtnMini" << 1 << 0;
  }
  void hoverImages() {
    QFETCH(QString, button);
    QFETCH(int, hover);
    QFETCH(int, normal);
    TFrmMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto* b = w.findChild<TMyImage*>(button);
    const QImage initial = Pixels(b->grab());

    PointerMove(b, Centre(b));
    QCOMPARE(Pixels(b->grab()), Pixels(w.ImageList1.Draw(hover)));
    QVERIFY(Pixels(b->grab()) != initial);
    QCOMPARE(b->size(), QSize(30, 30));

    PointerMove(&w, QPoint(450, 300));  // over the panel
    QCOMPARE(Pixels(b->grab()), Pixels(w.ImageList1.Draw(normal)));
    QCOMPARE(b->size(), QSize(30, 30));
    // The two looks differ, so the comparisons above tell them apart.
    QVERIFY(Pixels(w.ImageList1.Draw(hover)) != Pixels(w.ImageList1.Draw(normal)));
  }

  void leaveEventReachesItsHandler() {
    TMyImage image;
    QList<QObject*> senders;
    image.OnMouseLeave = [&](QObject* sender) { senders.append(sender); };
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&image, &leave);
    QCOMPARE(senders, QList<QObject*>{&image});
  }

  // A press on the move area makes the window follow the pointer until the
  // button is released (here without a window manager, as under offscreen).
  void pressesThatMove_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("moves");
    QTest::newRow("banner, left") << "Image1" << Qt::LeftButton << true;
    QTest::newRow("banner, right") << "Image1" << Qt::RightButton << true;
    QTest::newRow("banner, middle") << "Image1" << Qt::MiddleButton << true;
    QTest::newRow("title") << "Label1" << Qt::LeftButton << true;
    QTest::newRow("title icon") << "Image4" << Qt::LeftButton << true;
    QTest::newRow("rate line 5 years") << "Label3" << Qt::LeftButton << true;
    QTest::newRow("rate line over 5 years") << "Label4" << Qt::RightButton << true;
    QTest::newRow("rate heading") << "Label5" << Qt::LeftButton << true;
    QTest::newRow("footer line") << "Label2" << Qt::LeftButton << false;
    QTest::newRow("home page") << "Label6" << Qt::LeftButton << false;
    QTest::newRow("welcome") << "Label7" << Qt::RightButton << false;
    QTest::newRow("footer") << "Image2" << Qt::LeftButton << false;
    QTest::newRow("client background") << "Image3" << Qt::LeftButton << false;
    QTest::newRow("close button") << "BtnClose" << Qt::RightButton << false;
    QTest::newRow("minimise button") << "BtnMini" << Qt::RightButton << false;
    QTest::newRow("panel's own note line") << "FrmGjj1/Label3" << Qt::LeftButton << false;
  }
  void pressesThatMove() {
    QFETCH(QString, control);
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, moves);
    TFrmMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QWidget* target = control.startsWith(QLatin1String("FrmGjj1/"))
                          ? w.FrmGjj1->findChild<QWidget*>(control.mid(8))
                          : w.findChild<QWidget*>(control, Qt::FindDirectChildrenOnly);
    QVERIFY(target != nullptr);
    // Press where nothing lies above the control.
    QPoint at = Centre(target);
    if (control == QLatin1String("Image1")) at = QPoint(300, 100);
    if (control == QLatin1String("Image3")) at = QPoint(2, 200);
    QCOMPARE(w.childAt(target->mapTo(&w, at)), target);

    // The pointer's travel is on the screen, wherever the window goes meanwhile.
    const QPoint start = w.pos();
    const QPoint pressed = target->mapToGlobal(at);
    auto over = [&](QPoint travel) { return target->mapFromGlobal(pressed + travel); };
    PointerPress(target, button, at);
    PointerMove(target, over({-30, -20}));
    PointerMove(target, over({-50, -40}));
    PointerRelease(target, button, over({-50, -40}));
    const QPoint end = moves ? start + QPoint(-50, -40) : start;
    QCOMPARE(w.pos(), end);
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
    // After the release the window stays where it is.
    PointerMove(&w, QPoint(400, 300));
    QCOMPARE(w.pos(), end);
    QVERIFY(shown_.isEmpty());
  }

  void homePageLinks_data() {
    QTest::addColumn<QString>("link");
    QTest::newRow("footer line") << "Label2";
    QTest::newRow("host name") << "Label6";
    QTest::newRow("welcome") << "Label7";
  }
  void homePageLinks() {
    QFETCH(QString, link);
    TFrmMain w;
    w.show();
    auto* label = w.findChild<Label*>(link);
    PointerClick(label, Qt::LeftButton, QPoint(3, 3));
    QCOMPARE(launches_.size(), 1);
    QCOMPARE(launches_[0].owner, &w);
    QCOMPARE(launches_[0].verb, QStringLiteral("open"));
    QCOMPARE(launches_[0].address, QStringLiteral("http://www.jorvane.com/"));
    PointerClick(label, Qt::LeftButton, QPoint(3, 3));
    QCOMPARE(launches_.size(), 2);  // nothing is remembered between clicks

    // A launcher that raises an error: nothing is shown, nothing changes.
    standIns_.Launches(
        [](QWidget*, const QString&, const QString&) -> int { throw std::runtime_error("no browser"); });
    PointerClick(label, Qt::LeftButton, QPoint(3, 3));
    QVERIFY(shown_.isEmpty());
    QVERIFY(w.isVisible());
  }

  void startUpCreatesTheWindowHidden() {
    int checks = 0;
    TFrmMain* created = jorvane::shell::CreateMainWindow([&] { ++checks; });
    QCOMPARE(FrmMain, created);
    QVERIFY(!created->isVisible());
    QCOMPARE(checks, 0);
    created->show();
    QCOMPARE(checks, 1);
    delete created;
    QCOMPARE(FrmMain, nullptr);
  }
};

// In the program's own application, set up as the program sets it up.
static int RunMainWindow(int argc, char** argv) {
  jorvane::shell::Application app(argc, argv);
  jorvane::shell::PrepareApplication(app);
  TestMainWindow test;
  return QTest::qExec(&test, argc, argv);
}
JORVANE_QTEST_UNIT(RunMainWindow)

#include "test_main_window.moc"
