#include "platform/ImageList.h"

#include <QPainter>

namespace jorvane::platform {

ImageList::ImageList(QSize size) : size_(size) {}

int ImageList::Add(const QPixmap& picture) {
  if (picture.isNull() || size_.isEmpty()) return -1;
  const qreal dpr = picture.devicePixelRatio();
  const QSize logical = picture.deviceIndependentSize().toSize();
  if (logical.height() != size_.height() || logical.width() % size_.width() != 0) {
    return -1;
  }

  const int first = Count();
  const int count = logical.width() / size_.width();
  const QSize device_size(qRound(size_.width() * dpr), qRound(size_.height() * dpr));
  for (int i = 0; i < count; ++i) {
    QPixmap image = picture.copy(QRect(QPoint(i * device_size.width(), 0), device_size));
    image.setDevicePixelRatio(dpr);
    images_.append(image);
  }
  return first;
}

QPixmap ImageList::Draw(int index) const {
  const bool valid = index >= 0 && index < Count();
  const qreal dpr = valid ? images_[index].devicePixelRatio() : 1.0;
  QPixmap result(qRound(size_.width() * dpr), qRound(size_.height() * dpr));
  result.setDevicePixelRatio(dpr);
  result.fill(Qt::white);
  if (valid) {
    QPainter painter(&result);
    painter.drawPixmap(QPointF(0, 0), images_[index]);
  }
  return result;
}

}  // namespace jorvane::platform
