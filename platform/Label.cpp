#include "platform/Label.h"

#include <QMetaMethod>
#include <QMouseEvent>

namespace jorvane::platform {

Label::Label(QWidget* parent) : QLabel(parent) {}

void Label::SetAutoSize(bool on) {
  autoSize_ = on;
  if (on) adjustSize();
}

bool Label::Clickable() const { return isSignalConnected(QMetaMethod::fromSignal(&Label::Click)); }

void Label::PerformClick() { emit Click(); }

void Label::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) clickArmed_ = true;
  const QPoint p = event->position().toPoint();
  emit MouseDown(event->button(), event->modifiers(), p.x(), p.y());
  event->accept();
}

// The second press of a double click is a press like any other, but it does
// not make a second click.
void Label::mouseDoubleClickEvent(QMouseEvent* event) {
  const bool armed = clickArmed_;
  mousePressEvent(event);
  clickArmed_ = armed;
}

void Label::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const bool click = clickArmed_ && rect().contains(event->position().toPoint());
  clickArmed_ = false;
  if (click) emit Click();
}

void SetCaption(QLabel* label, const QString& text) {
  label->setText(text);
  if (auto* l = qobject_cast<Label*>(label)) {
    if (l->AutoSize()) l->adjustSize();
    emit l->CaptionChanged(text);
  }
}

}  // namespace jorvane::platform

#include "moc_Label.cpp"
