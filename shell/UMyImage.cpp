#include "shell/UMyImage.h"

void TMyImage::MouseLeaveNotification() {
  ImageControl::MouseLeaveNotification();
  if (OnMouseLeave) OnMouseLeave(this);
}

#include "moc_UMyImage.cpp"
