#include "platform/ImageControl.h"

#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace jorvane::platform {

namespace {

QPoint Where(const QMouseEvent* event) { return event->position().toPoint(); }

}  // namespace

ImageControl::ImageControl(QWidget* parent) : QWidget(parent) {
  // Mouse-move handlers run on hover too, not only while a button is held.
  setMouseTracking(true);
}

void ImageControl::SetPicture(const QPixmap& picture) {
  picture_ = picture;
  PictureChanged();
}

void ImageControl::SetAutoSize(bool on) {
  auto_size_ = on;
  PictureChanged();
}

void ImageControl::SetStretch(bool on) {
  stretch_ = on;
  update();
}

void ImageControl::SetCenter(bool on) {
  center_ = on;
  update();
}

void ImageControl::SetTransparent(bool on) { transparent_ = on; }

void ImageControl::PictureChanged() {
  if (auto_size_ && !picture_.isNull()) {
    resize(picture_.deviceIndependentSize().toSize());
  }
  updateGeometry();
  update();
}

QRect ImageControl::PictureRect() const {
  if (picture_.isNull()) return {};
  const QSize size = stretch_ ? this->size() : picture_.deviceIndependentSize().toSize();
  QPoint origin(0, 0);
  if (center_) {
    // Integer halves truncated toward zero, as the layouts were made with.
    origin = QPoint((width() - size.width()) / 2, (height() - size.height()) / 2);
  }
  return {origin, size};
}

QSize ImageControl::sizeHint() const {
  return picture_.isNull() ? QWidget::sizeHint() : picture_.deviceIndependentSize().toSize();
}

bool ImageControl::Clickable() const {
  return isSignalConnected(QMetaMethod::fromSignal(&ImageControl::Click));
}

void ImageControl::PerformClick() { emit Click(); }

void ImageControl::paintEvent(QPaintEvent*) {
  if (picture_.isNull()) return;
  QPainter painter(this);
  if (stretch_) painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawPixmap(QRectF(PictureRect()), picture_, QRectF(picture_.rect()));
}

void ImageControl::mousePressEvent(QMouseEvent* event) {
  // Should the second press of a double click ever reach us, the double-click
  // event that follows it stands for that press.
  if (event->flags().testFlag(Qt::MouseEventCreatedDoubleClick)) {
    event->accept();
    return;
  }
  Press(event, true);
}

void ImageControl::mouseDoubleClickEvent(QMouseEvent* event) {
  // A press like any other, but its release is no second click.
  Press(event, false);
}

void ImageControl::Press(QMouseEvent* event, bool arms_click) {
  event->accept();
  if (event->button() == Qt::LeftButton) click_armed_ = arms_click;
  const QPoint at = Where(event);
  emit MouseDown(event->button(), event->modifiers(), at.x(), at.y());
}

void ImageControl::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  const QPoint at = Where(event);
  if (event->button() == Qt::LeftButton && click_armed_) {
    click_armed_ = false;
    if (rect().contains(at)) {
      // A click handler may close the window and delete this control.
      const QPointer<ImageControl> alive(this);
      emit Click();
      if (!alive) return;
    }
  }
  emit MouseUp(event->button(), event->modifiers(), at.x(), at.y());
}

void ImageControl::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
  const QPoint at = Where(event);
  emit MouseMove(event->buttons(), event->modifiers(), at.x(), at.y());
}

void ImageControl::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  MouseLeaveNotification();
}

}  // namespace jorvane::platform

#include "moc_ImageControl.cpp"
