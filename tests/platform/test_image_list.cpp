// The image list: which pictures it takes, and what Draw hands back.

#include <QGuiApplication>
#include <QPainter>
#include <QTest>

#include "platform/ImageList.h"
#include "tests/support/QtTestMain.h"

using jorvane::platform::ImageList;

namespace {

const QColor kColours[] = {QColor(200, 30, 30), QColor(30, 160, 60), QColor(40, 70, 220),
                           QColor(230, 200, 20)};
const QColor kMarker(Qt::black);

// n images of w x h side by side, image k in kColours[k] with a one-pixel
// black marker at its own top-left corner, so a strip cut at the wrong place
// shows. Drawn at dpr: the marker is one device pixel.
QPixmap Strip(int n, int w, int h, qreal dpr = 1) {
  const int dw = qRound(w * dpr);
  const int dh = qRound(h * dpr);
  QImage image(dw * n, dh, QImage::Format_ARGB32);
  for (int k = 0; k < n; ++k) {
    for (int y = 0; y < dh; ++y)
      for (int x = 0; x < dw; ++x) image.setPixelColor(k * dw + x, y, kColours[k % 4]);
    image.setPixelColor(k * dw, 0, kMarker);
  }
  QPixmap pixmap = QPixmap::fromImage(image);
  pixmap.setDevicePixelRatio(dpr);
  return pixmap;
}

}  // namespace

class ImageListTest : public QObject {
  Q_OBJECT

 private slots:
  void add_data() {
    QTest::addColumn<QPixmap>("picture");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("count");

    QTest::newRow("one image") << Strip(1, 30, 30) << 0 << 1;
    QTest::newRow("a strip of four") << Strip(4, 30, 30) << 0 << 4;
    QTest::newRow("2x image") << Strip(1, 30, 30, 2) << 0 << 1;
    QTest::newRow("2x strip") << Strip(4, 30, 30, 2) << 0 << 4;
    QTest::newRow("wrong height") << Strip(1, 30, 29) << -1 << 0;
    QTest::newRow("width not a multiple") << Strip(1, 45, 30) << -1 << 0;
    QTest::newRow("twice the size at 1x") << Strip(1, 60, 60) << -1 << 0;
    QTest::newRow("empty picture") << QPixmap() << -1 << 0;
  }

  void add() {
    QFETCH(QPixmap, picture);
    QFETCH(int, index);
    QFETCH(int, count);

    ImageList list(30, 30);
    QCOMPARE(list.Add(picture), index);
    QCOMPARE(list.Count(), count);
    // Later additions are numbered after what is there.
    QCOMPARE(list.Add(Strip(2, 30, 30)), count);
    QCOMPARE(list.Count(), count + 2);
  }

  void draw_data() {
    QTest::addColumn<qreal>("dpr");
    QTest::addColumn<int>("index");
    for (qreal dpr : {1.0, 2.0})
      for (int k = 0; k < 4; ++k) QTest::addRow("image %d at %gx", k, dpr) << dpr << k;
  }

  void draw() {
    QFETCH(qreal, dpr);
    QFETCH(int, index);

    ImageList list(75, 29);
    QCOMPARE(list.Add(Strip(4, 75, 29, dpr)), 0);
    const QPixmap drawn = list.Draw(index);

    QCOMPARE(drawn.deviceIndependentSize().toSize(), QSize(75, 29));
    QCOMPARE(drawn.devicePixelRatio(), dpr);
    const QImage image = drawn.toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(image.size(), QSize(qRound(75 * dpr), qRound(29 * dpr)));
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QColor want = x == 0 && y == 0 ? kMarker : kColours[index];
        const QColor got = image.pixelColor(x, y);
        if (got != want)
          QFAIL(qPrintable(QStringLiteral("pixel %1,%2 is %3").arg(x).arg(y).arg(got.name(QColor::HexArgb))));
      }
    }
  }

  void drawIsOpaque_data() {
    QTest::addColumn<int>("index");
    QTest::newRow("translucent image") << 0;
    QTest::newRow("index below the list") << -1;
    QTest::newRow("index past the list") << 1;
  }

  void drawIsOpaque() {
    QFETCH(int, index);
    // Left half clear, right half half-transparent black.
    QImage image(30, 30, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter(&image).fillRect(15, 0, 15, 30, QColor(0, 0, 0, 128));
    ImageList list(30, 30);
    QCOMPARE(list.Add(QPixmap::fromImage(image)), 0);

    const QImage drawn = list.Draw(index).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(drawn.size(), QSize(30, 30));
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 30; ++x) QCOMPARE(qAlpha(drawn.pixel(x, y)), 255);
    QCOMPARE(drawn.pixelColor(3, 3), QColor(Qt::white));
    // Composed over white: mid grey where the image was half-covering.
    const QColor right = drawn.pixelColor(25, 3);
    const int want = index == 0 ? 127 : 255;
    QVERIFY2(qAbs(right.red() - want) <= 1 && right.red() == right.green() && right.green() == right.blue(),
             qPrintable(right.name()));
  }

  void drawGivesAFreshPicture() {
    ImageList list(30, 30);
    list.Add(Strip(2, 30, 30));
    QPixmap first = list.Draw(0);
    QPainter(&first).fillRect(0, 0, 30, 30, Qt::magenta);
    QCOMPARE(list.Draw(0).toImage().pixelColor(10, 10), kColours[0]);
  }
};

JORVANE_QTEST_MAIN(ImageListTest)
#include "test_image_list.moc"
