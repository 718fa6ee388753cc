// The artwork resources: all present in a program that links only the
// artwork library, each at its nominal size, opaque where the windows need
// it, and each looking like the role it is named for.

#include <QDir>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include "assets/Artwork.h"
#include "tests/support/QtTestMain.h"

namespace art = jorvane::assets;

namespace {

struct Entry {
  const char* path;
  QSize size;
  bool opaque;  // no transparent pixel anywhere
};

const Entry kEntries[] = {
    {art::kBanner, {933, 121}, true},           {art::kFooter, {933, 23}, true},
    {art::kClientBackground, {933, 439}, true}, {art::kMinimiseInitial, {30, 30}, true},
    {art::kCloseInitial, {30, 30}, true},       {art::kMinimiseNormal, {30, 30}, true},
    {art::kMinimiseHover, {30, 30}, true},      {art::kCloseNormal, {30, 30}, true},
    {art::kCloseHover, {30, 30}, true},         {art::kCalcStored, {75, 29}, true},
    {art::kResetStored, {75, 29}, true},        {art::kCalcNormal, {75, 29}, true},
    {art::kCalcPressed, {75, 29}, true},        {art::kResetNormal, {75, 29}, true},
    {art::kResetPressed, {75, 29}, true},       {art::kTitleIcon, {25, 25}, false},
    {art::kWindowIcon, {128, 128}, false},      {art::kAppIcon, {128, 128}, false},
    {art::kBoxStop, {32, 32}, false},           {art::kBoxInformation, {32, 32}, false},
};

enum class Tone { White, PaleBlue, Blue, LightBlue, DarkBlue, Red, Yellow, Orange, Clear };

bool Looks(const QColor& c, Tone tone) {
  const int r = c.red(), g = c.green(), b = c.blue();
  const bool solid = c.alpha() == 255;
  switch (tone) {
    case Tone::White: return solid && r > 245 && g > 245 && b > 245;
    case Tone::PaleBlue: return solid && b > r + 20 && b >= g && c.lightness() > 200;
    case Tone::Blue: return solid && b > r + 60 && b > g;
    case Tone::LightBlue: return Looks(c, Tone::Blue) && c.lightness() >= 150;
    case Tone::DarkBlue: return Looks(c, Tone::Blue) && c.lightness() < 150;
    case Tone::Red: return solid && r > 180 && g < 120 && b < 120;
    case Tone::Yellow: return solid && r > 220 && g > 190 && b < 170;
    case Tone::Orange: return solid && r > 220 && g > 110 && g < 190 && b < 120;
    case Tone::Clear: return c.alpha() == 0;
  }
  return false;
}

QImage Render(const char* path) {
  return art::RenderArtwork(path).toImage().convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

Q_DECLARE_METATYPE(Tone)

class ArtworkTest : public QObject {
  Q_OBJECT

 private slots:
  void everyResourceIsListed() {
    QSet<QString> listed;
    for (const Entry& e : kEntries) listed.insert(QString::fromLatin1(e.path));
    QSet<QString> present;
    for (const QString& name : QDir(":/artwork").entryList(QDir::Files)) present.insert(":/artwork/" + name);
    QCOMPARE(present, listed);
  }

  void rendersAtNominalSize_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("opaque");
    QTest::addColumn<qreal>("dpr");
    for (const Entry& e : kEntries) {
      for (qreal dpr : {1.0, 2.0}) {
        QTest::addRow("%s at %gx", e.path, dpr) << QString::fromLatin1(e.path) << e.size << e.opaque << dpr;
      }
    }
  }

  void rendersAtNominalSize() {
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QFETCH(bool, opaque);
    QFETCH(qreal, dpr);

    const QPixmap pixmap = art::RenderArtwork(path, dpr);
    QVERIFY2(!pixmap.isNull(), "resource missing or not a valid SVG");
    QCOMPARE(pixmap.deviceIndependentSize().toSize(), size);
    QCOMPARE(pixmap.size(), size * dpr);

    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    int clear = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (qAlpha(image.pixel(x, y)) != 255) ++clear;
    if (opaque) {
      QCOMPARE(clear, 0);
    } else {
      // Icons are round or rounded: their corners let the background through.
      QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
      QCOMPARE(qAlpha(image.pixel(image.width() - 1, image.height() - 1)), 0);
    }
  }

  void missingResourceGivesNullPixmap() {
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no-such\\.svg"));
    QVERIFY(art::RenderArtwork(":/artwork/no-such.svg").isNull());
  }

  // The first pictures of the buttons match the list images they stand for.
  void initialPicturesMatchTheirListImages_data() {
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QString>("listed");
    QTest::newRow("minimise") << art::kMinimiseInitial << art::kMinimiseNormal;
    QTest::newRow("close") << art::kCloseInitial << art::kCloseNormal;
    QTest::newRow("calculate") << art::kCalcStored << art::kCalcNormal;
    QTest::newRow("reset") << art::kResetStored << art::kResetNormal;
  }

  void initialPicturesMatchTheirListImages() {
    QFETCH(QString, initial);
    QFETCH(QString, listed);
    QCOMPARE(Render(qPrintable(initial)), Render(qPrintable(listed)));
  }

  void looks_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<Tone>("tone");

    const auto row = [](const char* what, const char* path, QPoint at, Tone tone) {
      QTest::newRow(what) << QString::fromLatin1(path) << at << tone;
    };
    row("banner: pale blue", art::kBanner, {300, 60}, Tone::PaleBlue);
    row("footer: blue", art::kFooter, {400, 11}, Tone::Blue);
    row("client: white inside", art::kClientBackground, {466, 200}, Tone::White);
    row("client: blue line left", art::kClientBackground, {0, 200}, Tone::Blue);
    row("client: white next to it", art::kClientBackground, {1, 200}, Tone::White);
    row("client: blue line right", art::kClientBackground, {932, 438}, Tone::Blue);
    row("client: white before it", art::kClientBackground, {931, 0}, Tone::White);
    row("minimise: light blue ground", art::kMinimiseNormal, {3, 3}, Tone::LightBlue);
    row("minimise: white bar", art::kMinimiseNormal, {15, 17}, Tone::White);
    row("minimise: no cross", art::kMinimiseNormal, {11, 11}, Tone::LightBlue);
    row("minimise hover: darker blue", art::kMinimiseHover, {3, 3}, Tone::DarkBlue);
    row("minimise hover: white bar", art::kMinimiseHover, {15, 17}, Tone::White);
    row("close: light blue ground", art::kCloseNormal, {3, 3}, Tone::LightBlue);
    row("close: white cross", art::kCloseNormal, {15, 15}, Tone::White);
    row("close: cross arm", art::kCloseNormal, {11, 11}, Tone::White);
    row("close hover: red ground", art::kCloseHover, {3, 3}, Tone::Red);
    row("close hover: white cross", art::kCloseHover, {15, 15}, Tone::White);
    row("calculate: yellow", art::kCalcNormal, {6, 14}, Tone::Yellow);
    row("calculate: white corner", art::kCalcNormal, {0, 0}, Tone::White);
    row("calculate pressed: orange", art::kCalcPressed, {6, 14}, Tone::Orange);
    row("calculate pressed: white corner", art::kCalcPressed, {74, 28}, Tone::White);
    row("reset: yellow", art::kResetNormal, {68, 14}, Tone::Yellow);
    row("reset pressed: orange", art::kResetPressed, {68, 14}, Tone::Orange);
    row("title icon: orange coin", art::kTitleIcon, {5, 12}, Tone::Orange);
    row("title icon: clear corner", art::kTitleIcon, {1, 1}, Tone::Clear);
    row("app icon: orange coin", art::kAppIcon, {20, 64}, Tone::Orange);
    row("stop sign: red", art::kBoxStop, {5, 16}, Tone::Red);
    row("stop sign: white cross", art::kBoxStop, {16, 16}, Tone::White);
    row("information sign: blue", art::kBoxInformation, {5, 16}, Tone::Blue);
    row("information sign: white stem", art::kBoxInformation, {16, 20}, Tone::White);
  }

  void looks() {
    QFETCH(QString, path);
    QFETCH(QPoint, at);
    QFETCH(Tone, tone);
    const QColor colour = Render(qPrintable(path)).pixelColor(at);
    QVERIFY2(Looks(colour, tone), qPrintable(colour.name(QColor::HexArgb)));
  }

  // The words are drawn from outlines: dark brown ink in the middle of each
  // button, and the two words differ.
  void buttonsCarryTheirWords() {
    const auto ink = [](const QImage& image) {
      int dark = 0;
      for (int y = 8; y < 22; ++y)
        for (int x = 20; x < 55; ++x)
          if (image.pixelColor(x, y).lightness() < 90) ++dark;
      return dark;
    };
    for (const char* path : {art::kCalcNormal, art::kCalcPressed, art::kResetNormal, art::kResetPressed})
      QVERIFY2(ink(Render(path)) > 40, path);
    QVERIFY(Render(art::kCalcNormal) != Render(art::kResetNormal));
  }

  void windowIconIsGreen() {
    const QColor c = Render(art::kWindowIcon).pixelColor(20, 90);
    QVERIFY2(c.green() > c.red() + 60 && c.green() > c.blue() + 40, qPrintable(c.name()));
  }
};

JORVANE_QTEST_MAIN(ArtworkTest)
#include "test_artwork.moc"
