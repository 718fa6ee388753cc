// The image control: where its picture lands, how it sizes itself, and the
// order of its mouse events, driven through the window system's path so that
// mouse capture and double-click detection are Qt's own.

#include <QApplication>
#include <QPainter>
#include <QTest>
#include <QWindow>

#include <memory>

#include "platform/ImageControl.h"
#include "tests/support/QtTestMain.h"

using jorvane::platform::ImageControl;

namespace {

const QColor kHost(0x80, 0x80, 0x80);
const QColor kTopLeft(Qt::red);
const QColor kTopRight(Qt::green);
const QColor kBottomLeft(Qt::blue);

// 20 x 10 device-independent pixels in quadrants: red, green / blue, and a
// fully transparent bottom right, through which the parent must show.
QPixmap QuadrantPicture(qreal dpr) {
  const int w = qRound(20 * dpr);
  const int h = qRound(10 * dpr);
  QImage image(w, h, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.fillRect(0, 0, w / 2, h / 2, kTopLeft);
  painter.fillRect(w / 2, 0, w - w / 2, h / 2, kTopRight);
  painter.fillRect(0, h / 2, w / 2, h - h / 2, kBottomLeft);
  painter.end();
  QPixmap pixmap = QPixmap::fromImage(image);
  pixmap.setDevicePixelRatio(dpr);
  return pixmap;
}

// The colour expected at control point p when the picture covers `target`.
// With a margin, points that near an edge are not judged (an invalid colour):
// scaling blurs them.
QColor Expected(QRect target, QPoint p, qreal margin) {
  const QPointF centre = QPointF(p) + QPointF(0.5, 0.5);
  const QRectF area(target);
  const auto near = [margin](qreal a, qreal b) { return qAbs(a - b) < margin; };
  const bool near_edge = near(centre.x(), area.left()) || near(centre.x(), area.right()) ||
                         near(centre.y(), area.top()) || near(centre.y(), area.bottom());
  const qreal mid_x = area.left() + area.width() / 2;
  const qreal mid_y = area.top() + area.height() / 2;
  if (near_edge || near(centre.x(), mid_x) || near(centre.y(), mid_y)) return {};
  if (!area.contains(centre)) return kHost;
  const bool left = centre.x() < mid_x;
  const bool top = centre.y() < mid_y;
  if (top) return left ? kTopLeft : kTopRight;
  return left ? kBottomLeft : kHost;
}

class Host : public QWidget {
 public:
  Host() {
    setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, kHost);
    setPalette(palette);
    resize(400, 120);
  }
};

// Records the control's notifications as text, one entry each.
class RecordingControl : public ImageControl {
 public:
  explicit RecordingControl(QWidget* parent) : ImageControl(parent) {
    const auto modifiers_text = [](Qt::KeyboardModifiers m) {
      QString text;
      if (m & Qt::ShiftModifier) text += " shift";
      if (m & Qt::ControlModifier) text += " ctrl";
      return text;
    };
    connect(this, &ImageControl::Click, this, [this] { log << "click"; });
    connect(this, &ImageControl::MouseDown, this,
            [this, modifiers_text](Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
              log << QStringLiteral("down %1 %2,%3%4").arg(Name(b)).arg(x).arg(y).arg(modifiers_text(m));
            });
    connect(this, &ImageControl::MouseUp, this,
            [this, modifiers_text](Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
              log << QStringLiteral("up %1 %2,%3%4").arg(Name(b)).arg(x).arg(y).arg(modifiers_text(m));
            });
    connect(this, &ImageControl::MouseMove, this,
            [this](Qt::MouseButtons buttons, Qt::KeyboardModifiers, int x, int y) {
              moves << QStringLiteral("%1,%2%3").arg(x).arg(y).arg(buttons & Qt::LeftButton ? " L" : "");
            });
  }

  static QString Name(Qt::MouseButton b) {
    switch (b) {
      case Qt::LeftButton: return "L";
      case Qt::RightButton: return "R";
      case Qt::MiddleButton: return "M";
      default: return "?";
    }
  }

  QStringList log;    // down, up, click
  QStringList moves;  // "x,y" plus " L" while the left button is down
  int leaves = 0;

 protected:
  void MouseLeaveNotification() override { ++leaves; }
};

Qt::MouseButton ButtonNamed(const QString& name) {
  if (name == "L") return Qt::LeftButton;
  if (name == "R") return Qt::RightButton;
  return Qt::MiddleButton;
}

// A shown window with one 75 x 29 control at (20, 20).
struct Scene {
  Host host;
  RecordingControl* control = new RecordingControl(&host);

  Scene() { control->setGeometry(20, 20, 75, 29); }

  bool Show() {
    host.show();
    return QTest::qWaitForWindowExposed(&host);
  }

  // Runs steps like "press L 10,10 shift; move 200,10; release L 200,10;
  // dclick L 5,5", positions in control coordinates (outside it allowed).
  void Run(const QString& script) {
    QWindow* window = host.windowHandle();
    for (const QString& step : script.split(u';', Qt::SkipEmptyParts)) {
      QStringList words = step.simplified().split(u' ');
      const QString action = words.takeFirst();
      const Qt::MouseButton button = action == "move" ? Qt::NoButton : ButtonNamed(words.takeFirst());
      const QStringList xy = words.takeFirst().split(u',');
      const QPoint at = control->mapTo(&host, QPoint(xy[0].toInt(), xy[1].toInt()));
      Qt::KeyboardModifiers modifiers;
      if (words.contains("shift")) modifiers |= Qt::ShiftModifier;
      if (words.contains("ctrl")) modifiers |= Qt::ControlModifier;

      if (action == "press")
        QTest::mousePress(window, button, modifiers, at);
      else if (action == "release")
        QTest::mouseRelease(window, button, modifiers, at);
      else if (action == "dclick")
        QTest::mouseDClick(window, button, modifiers, at);
      else if (action == "move")
        QTest::mouseMove(window, at);
      else
        QFAIL(qPrintable("unknown step " + step));
    }
  }
};

}  // namespace

class ImageControlTest : public QObject {
  Q_OBJECT

 private slots:
  void painting_data() {
    QTest::addColumn<QSize>("controlSize");
    QTest::addColumn<qreal>("dpr");
    QTest::addColumn<bool>("autoSize");
    QTest::addColumn<bool>("stretch");
    QTest::addColumn<bool>("center");
    QTest::addColumn<bool>("transparent");
    QTest::addColumn<QSize>("expectedSize");
    QTest::addColumn<QRect>("expectedTarget");

    const QSize big(40, 30);
    QTest::newRow("unscaled from the top-left")
        << big << 1.0 << false << false << false << false << big << QRect(0, 0, 20, 10);
    QTest::newRow("larger picture cut at right and bottom")
        << QSize(12, 7) << 1.0 << false << false << false << false << QSize(12, 7) << QRect(0, 0, 20, 10);
    QTest::newRow("transparent paints only the picture")
        << big << 1.0 << false << false << false << true << big << QRect(0, 0, 20, 10);
    QTest::newRow("centred") << big << 1.0 << false << false << true << false << big << QRect(10, 10, 20, 10);
    QTest::newRow("centred, odd space rounds down")
        << QSize(43, 33) << 1.0 << false << false << true << false << QSize(43, 33) << QRect(11, 11, 20, 10);
    QTest::newRow("centred, larger picture cut on all sides")
        << QSize(12, 6) << 1.0 << false << false << true << false << QSize(12, 6) << QRect(-4, -2, 20, 10);
    QTest::newRow("stretched") << big << 1.0 << false << true << false << false << big << QRect(0, 0, 40, 30);
    QTest::newRow("stretched, centring has nothing to do")
        << big << 1.0 << false << true << true << false << big << QRect(0, 0, 40, 30);
    QTest::newRow("auto size") << big << 1.0 << true << false << false << false << QSize(20, 10)
                               << QRect(0, 0, 20, 10);
    QTest::newRow("auto size, centred")
        << big << 1.0 << true << false << true << false << QSize(20, 10) << QRect(0, 0, 20, 10);
    QTest::newRow("2x picture laid out at its nominal size")
        << big << 2.0 << false << false << false << false << big << QRect(0, 0, 20, 10);
    QTest::newRow("2x picture, auto size")
        << big << 2.0 << true << false << false << false << QSize(20, 10) << QRect(0, 0, 20, 10);
  }

  void painting() {
    QFETCH(QSize, controlSize);
    QFETCH(qreal, dpr);
    QFETCH(bool, autoSize);
    QFETCH(bool, stretch);
    QFETCH(bool, center);
    QFETCH(bool, transparent);
    QFETCH(QSize, expectedSize);
    QFETCH(QRect, expectedTarget);

    Host host;
    auto* control = new ImageControl(&host);
    control->setGeometry(QRect(QPoint(30, 20), controlSize));
    control->SetAutoSize(autoSize);
    control->SetStretch(stretch);
    control->SetCenter(center);
    control->SetTransparent(transparent);
    control->SetPicture(QuadrantPicture(dpr));

    QCOMPARE(control->size(), expectedSize);
    QCOMPARE(control->pos(), QPoint(30, 20));
    const QImage shot = host.grab(control->geometry()).toImage();
    QCOMPARE(shot.size(), expectedSize);
    int judged = 0;
    for (int y = 0; y < shot.height(); ++y) {
      for (int x = 0; x < shot.width(); ++x) {
        const QColor want = Expected(expectedTarget, {x, y}, stretch ? 1.0 : 0.0);
        if (!want.isValid()) continue;
        ++judged;
        const QColor got = shot.pixelColor(x, y);
        // Smooth scaling may round a channel by a step or two.
        const int slack = stretch ? 3 : 0;
        if (qAbs(got.red() - want.red()) > slack || qAbs(got.green() - want.green()) > slack ||
            qAbs(got.blue() - want.blue()) > slack) {
          QFAIL(qPrintable(QStringLiteral("pixel %1,%2 is %3, want %4")
                               .arg(x)
                               .arg(y)
                               .arg(shot.pixelColor(x, y).name(), want.name())));
        }
      }
    }
    QVERIFY2(judged > shot.width() * shot.height() / 3, "too few pixels judged");
  }

  void autoSizeFollowsOnlyNonEmptyPictures() {
    Host host;
    ImageControl control(&host);
    control.setGeometry(0, 0, 75, 29);
    control.SetAutoSize(true);
    control.SetPicture(QPixmap());
    QCOMPARE(control.size(), QSize(75, 29));  // nothing to size to

    QPixmap square(30, 30);
    square.fill(Qt::white);
    control.SetPicture(square);
    QCOMPARE(control.size(), QSize(30, 30));

    // The image swap: clear, then a new picture; clearing keeps the size.
    control.ClearPicture();
    QCOMPARE(control.size(), QSize(30, 30));
    QVERIFY(control.Picture().isNull());

    // Switched on later, it sizes to the picture already there.
    ImageControl late(&host);
    late.setGeometry(0, 0, 5, 5);
    late.SetPicture(square);
    QCOMPARE(late.size(), QSize(5, 5));
    late.SetAutoSize(true);
    QCOMPARE(late.size(), QSize(30, 30));
  }

  void emptyPicturePaintsNothing() {
    Host host;
    auto* control = new ImageControl(&host);
    control->setGeometry(10, 10, 20, 20);
    const QImage shot = host.grab(control->geometry()).toImage();
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x) QCOMPARE(shot.pixelColor(x, y), kHost);
  }

  void mouseEventOrder_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("left click: click before mouse up")
        << "press L 10,10; release L 10,10" << QStringList{"down L 10,10", "click", "up L 10,10"};
    QTest::newRow("released off the control: up but no click")
        << "press L 10,10; move 200,10; release L 200,10" << QStringList{"down L 10,10", "up L 200,10"};
    QTest::newRow("released just past the right edge")
        << "press L 10,10; move 75,10; release L 75,10" << QStringList{"down L 10,10", "up L 75,10"};
    QTest::newRow("out and back in before release clicks")
        << "press L 10,10; move 200,10; move 74,28; release L 74,28"
        << QStringList{"down L 10,10", "click", "up L 74,28"};
    QTest::newRow("double click: two presses, one click")
        << "dclick L 5,6" << QStringList{"down L 5,6", "click", "up L 5,6", "down L 5,6", "up L 5,6"};
    QTest::newRow("click after a double click clicks again")
        << "dclick L 5,6; press L 5,6; release L 5,6"
        << QStringList{"down L 5,6", "click",      "up L 5,6", "down L 5,6",
                       "up L 5,6",   "down L 5,6", "click",    "up L 5,6"};
    QTest::newRow("right button: down and up only")
        << "press R 10,10; release R 10,10" << QStringList{"down R 10,10", "up R 10,10"};
    QTest::newRow("middle button: down and up only")
        << "press M 3,4; release M 3,4" << QStringList{"down M 3,4", "up M 3,4"};
    QTest::newRow("right button inside a left press")
        << "press L 10,10; press R 12,10; release R 12,10; release L 12,10"
        << QStringList{"down L 10,10", "down R 12,10", "up R 12,10", "click", "up L 12,10"};
    QTest::newRow("modifiers and position reach the handlers")
        << "press L 3,4 shift; release L 7,8 shift ctrl"
        << QStringList{"down L 3,4 shift", "click", "up L 7,8 shift ctrl"};
    QTest::newRow("pressed elsewhere, released over it: nothing")
        << "press L 200,10; move 10,10; release L 10,10" << QStringList{};
  }

  void mouseEventOrder() {
    QFETCH(QString, script);
    QFETCH(QStringList, expected);
    Scene scene;
    QVERIFY(scene.Show());
    scene.Run(script);
    QCOMPARE(scene.control->log, expected);
  }

  void leftPressCapturesTheMouse() {
    Scene scene;
    QVERIFY(scene.Show());
    scene.Run("move 200,10");
    scene.control->moves.clear();

    scene.Run("move 10,10; press L 10,10; move 200,50; release L 200,50; move 250,60");
    // Hover over it, then moves off it while held, and none after release.
    QVERIFY2(scene.control->moves.contains("10,10"), qPrintable(scene.control->moves.join(" | ")));
    QCOMPARE(scene.control->moves.last(), QStringLiteral("200,50 L"));
  }

  void leaveNotification_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("leaves");

    QTest::newRow("hover in and out") << "move 10,10; move 200,10" << 1;
    QTest::newRow("moving about inside") << "move 10,10; move 30,20; move 60,5" << 0;
    QTest::newRow("twice in and out") << "move 10,10; move 200,10; move 10,10; move -10,5" << 2;
    QTest::newRow("pressed, dragged off, released")
        << "move 10,10; press L 10,10; move 200,10; move 250,10; release L 250,10" << 1;
  }

  void leaveNotification() {
    QFETCH(QString, script);
    QFETCH(int, leaves);
    Scene scene;
    QVERIFY(scene.Show());
    scene.Run("move 200,40");
    scene.control->leaves = 0;
    scene.Run(script);
    QCOMPARE(scene.control->leaves, leaves);
  }

  void clickHandlerMayDeleteTheControl() {
    Scene scene;
    QVERIFY(scene.Show());
    QPointer<ImageControl> control(scene.control);
    bool up_after_delete = false;
    connect(scene.control, &ImageControl::Click, this, [&] { delete control.data(); });
    connect(scene.control, &ImageControl::MouseUp, this, [&] { up_after_delete = true; });
    scene.Run("press L 10,10; release L 10,10");
    QVERIFY(control.isNull());
    QVERIFY(!up_after_delete);
  }
};

JORVANE_QTEST_MAIN(ImageControlTest)
#include "test_image_control.moc"
