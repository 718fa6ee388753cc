#pragma once
// The application object. Besides the guards at our own handlers, it catches
// whatever still escapes an event and hands it to the general error handler,
// so the event loop always goes on.

#include <QApplication>

namespace jorvane::shell {

// Watches the window system's opening while the application object is made.
// Qt aborts the process when no display can be reached (an X server that is
// not there, Wayland with no compositor); this says so in one line instead,
// "jorvane: 无法打开显示 / cannot open display", and exits with status 1.
// Qt's own messages of the opening are held back meanwhile and passed on once
// it has succeeded.
class DisplayWatch {
 protected:
  DisplayWatch();
  // The display is open: Qt's messages go where they went before.
  void Opened();
};

// DisplayWatch comes first so that it is in place before QApplication opens
// the display.
class Application : private DisplayWatch, public QApplication {
 public:
  Application(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace jorvane::shell
