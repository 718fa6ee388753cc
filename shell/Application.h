#pragma once
// The application object. Besides the guards at our own handlers, it catches
// whatever still escapes an event and hands it to the general error handler,
// so the event loop always goes on.

#include <QApplication>

namespace jorvane::shell {

class Application : public QApplication {
 public:
  Application(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace jorvane::shell
