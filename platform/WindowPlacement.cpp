#include "platform/WindowPlacement.h"

#include <QApplication>
#include <QMargins>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace jorvane::platform {

namespace {

QMargins Frame(const QWidget* w) {
  const QRect outer = w->frameGeometry();
  const QRect inner = w->geometry();
  return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
          outer.bottom() - inner.bottom()};
}

bool Framed(const QWidget* w) {
  return (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog) &&
         !w->windowFlags().testFlag(Qt::FramelessWindowHint);
}

// The manager's frame around `window`: its own once it has been on view;
// before, that of another framed window of ours on view (the manager frames
// them alike), else room for a manager's title bar and borders (openbox's
// title is 20 pixels high, xfwm4's 29 with 5-pixel borders).
QMargins FrameAround(const QWidget* window) {
  if (!Framed(window)) return {};
  if (const QMargins own = Frame(window); !own.isNull()) return own;
  for (const QWidget* other : QApplication::topLevelWidgets()) {
    if (other == window || !other->isVisible() || !Framed(other)) continue;
    if (const QMargins frame = Frame(other); !frame.isNull()) return frame;
  }
  return {5, std::max(30, window->style()->pixelMetric(QStyle::PM_TitleBarHeight)), 5, 5};
}

}  // namespace

void PlaceOver(QWidget* window, const QWidget* anchor) {
  if (window == nullptr || anchor == nullptr) return;
  const QScreen* screen = anchor->screen();
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  const QMargins frame = FrameAround(window);
  const QSize room = area.size().shrunkBy(frame);
  const QSize fits = room.boundedTo(window->size());
  if (fits != window->size()) window->resize(fits);

  QRect placed = QRect(QPoint(0, 0), window->size()).marginsAdded(frame);
  placed.moveCenter(QRect(anchor->mapToGlobal(QPoint(0, 0)), anchor->size()).center());
  const int left =
      std::clamp(placed.left(), area.left(), std::max(area.left(), area.right() + 1 - placed.width()));
  const int top =
      std::clamp(placed.top(), area.top(), std::max(area.top(), area.bottom() + 1 - placed.height()));
  // The place is the frame's, as the managers take it from a window that
  // has its native window already (given before, xfwm4 adds the frame to
  // it once more).
  window->winId();
  window->move(left, top);
}

}  // namespace jorvane::platform
