#include "shell/Application.h"

#include "platform/ErrorHandler.h"

namespace jorvane::shell {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(QStringLiteral("Jorvane"));
  setApplicationDisplayName(QStringLiteral("Jorvane"));
  setApplicationVersion(QStringLiteral("1.0.0.0"));
}

bool Application::notify(QObject* receiver, QEvent* event) {
  bool handled = false;
  platform::Guarded([&] { handled = QApplication::notify(receiver, event); });
  return handled;
}

}  // namespace jorvane::shell
