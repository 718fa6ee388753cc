// Renders the application icon SVG into the square PNG sizes the hicolor
// icon theme expects, so the PNGs never drift from the artwork:
//   render_icon <icon.svg> <output root> <file name> <size>...
// writes <output root>/<size>x<size>/apps/<file name> for every size.
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: %s <icon.svg> <output root> <file name> <size>...\n", argv[0]);
    return 2;
  }
  QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
  if (!renderer.isValid()) {
    std::fprintf(stderr, "render_icon: cannot read %s\n", argv[1]);
    return 1;
  }
  // A non-square drawing would be squashed into the square icon.
  const QSizeF box = renderer.viewBoxF().size();
  if (box.isEmpty() || !qFuzzyCompare(box.width(), box.height())) {
    std::fprintf(stderr, "render_icon: %s is not square\n", argv[1]);
    return 1;
  }
  const QDir root(QString::fromLocal8Bit(argv[2]));
  const QString fileName = QString::fromLocal8Bit(argv[3]);
  for (int i = 4; i < argc; ++i) {
    bool ok = false;
    const int size = QByteArray(argv[i]).toInt(&ok);
    if (!ok || size <= 0 || size > 4096) {
      std::fprintf(stderr, "render_icon: bad size %s\n", argv[i]);
      return 2;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
      QPainter painter(&image);
      painter.setRenderHint(QPainter::Antialiasing);
      painter.setRenderHint(QPainter::SmoothPixmapTransform);
      renderer.render(&painter, QRectF(0, 0, size, size));
    }
    const QString dir = QStringLiteral("%1x%1/apps").arg(size);
    if (!root.mkpath(dir)) {
      std::fprintf(stderr, "render_icon: cannot create %s\n", qPrintable(root.filePath(dir)));
      return 1;
    }
    const QString path = root.filePath(dir + QLatin1Char('/') + fileName);
    if (!image.save(path, "PNG")) {
      std::fprintf(stderr, "render_icon: cannot write %s\n", qPrintable(path));
      return 1;
    }
  }
  return 0;
}
