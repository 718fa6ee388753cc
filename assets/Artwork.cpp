#include "assets/Artwork.h"

#include <QPainter>
#include <QSvgRenderer>

namespace jorvane::assets {

QPixmap RenderArtwork(const QString& path, qreal dpr) {
  QSvgRenderer renderer(path);
  if (!renderer.isValid() || dpr <= 0) return {};
  const QSize nominal = renderer.defaultSize();
  if (nominal.isEmpty()) return {};

  QPixmap pixmap(qRound(nominal.width() * dpr), qRound(nominal.height() * dpr));
  pixmap.fill(Qt::transparent);
  {
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(QPointF(0, 0), pixmap.size()));
  }
  pixmap.setDevicePixelRatio(dpr);
  return pixmap;
}

}  // namespace jorvane::assets
