#include "shell/UMyImage.h"

namespace jorvane::shell {

void TMyImage::MouseLeaveNotification() {
  ImageControl::MouseLeaveNotification();
  if (OnMouseLeave) OnMouseLeave(this);
}

}  // namespace jorvane::shell

#include "moc_UMyImage.cpp"
