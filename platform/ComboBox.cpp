#include "platform/ComboBox.h"

namespace jorvane::platform {

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent) {
  // Qt emits activated() for user input only, but also when the user picks
  // the item that is already selected.
  connect(this, &QComboBox::activated, this, [this](int index) {
    if (index != before_) emit Change();
    before_ = index;
  });
}

void ComboBox::showPopup() {
  before_ = currentIndex();
  QComboBox::showPopup();
}

void ComboBox::keyPressEvent(QKeyEvent* event) {
  before_ = currentIndex();
  QComboBox::keyPressEvent(event);
}

void ComboBox::wheelEvent(QWheelEvent* event) {
  before_ = currentIndex();
  QComboBox::wheelEvent(event);
}

}  // namespace jorvane::platform

#include "moc_ComboBox.cpp"
