#include "shell/Application.h"

#include <QMessageLogContext>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/ErrorHandler.h"

namespace jorvane::shell {
namespace {

struct HeldMessage {
  QtMsgType type;
  QByteArray category, file, function;
  int line;
  QString text;
};

std::mutex heldMutex;
std::vector<HeldMessage> held;
QtMessageHandler previousHandler = nullptr;

void HoldOrExit(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  // The only fatal error while the application object is made is a platform
  // that could not be opened; Qt would abort after it.
  if (type == QtFatalMsg) {
    std::fputs("jorvane: 无法打开显示 / cannot open display\n", stderr);
    std::fflush(stderr);
    std::_Exit(1);
  }
  const std::lock_guard lock(heldMutex);
  held.push_back({type, context.category, context.file, context.function, context.line, text});
}

}  // namespace

DisplayWatch::DisplayWatch() { previousHandler = qInstallMessageHandler(HoldOrExit); }

void DisplayWatch::Opened() {
  qInstallMessageHandler(previousHandler);
  std::vector<HeldMessage> messages;
  {
    const std::lock_guard lock(heldMutex);
    messages = std::exchange(held, {});
  }
  for (const HeldMessage& m : messages) {
    const QMessageLogContext context(m.file.isEmpty() ? nullptr : m.file.constData(), m.line,
                                     m.function.isEmpty() ? nullptr : m.function.constData(),
                                     m.category.isEmpty() ? nullptr : m.category.constData());
    qt_message_output(m.type, context, m.text);
  }
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
  Opened();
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
