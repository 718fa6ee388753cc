#pragma once
// The image control with a mouse-leave event, for the title-bar buttons that
// change their look under the pointer.

#include <functional>

#include "platform/ImageControl.h"

namespace jorvane::shell {

class TMyImage : public platform::ImageControl {
  Q_OBJECT

 public:
  using ImageControl::ImageControl;

  // A plain notification: the handler receives the control itself.
  using TNotifyEvent = std::function<void(QObject* sender)>;

  // Called once each time the pointer has left the control.
  TNotifyEvent OnMouseLeave;

 protected:
  void MouseLeaveNotification() override;
};

}  // namespace jorvane::shell
