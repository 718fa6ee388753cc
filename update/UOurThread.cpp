#include "update/UOurThread.h"

#include "platform/ShellLauncher.h"
#include "update/UAutoUpdate.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <utility>

namespace jorvane::update {
namespace {

// Whether workers may still hand work to the user-interface thread, and the
// signal for answers coming back. Never destroyed: a worker abandoned at exit
// may still be waiting on it while static objects are torn down.
struct Gate {
  std::mutex mutex;
  std::condition_variable answered;
  bool open = true;
};

Gate& TheGate() {
  static Gate* const gate = new Gate;
  return *gate;
}

void CloseGate() {
  Gate& gate = TheGate();
  const std::lock_guard lock(gate.mutex);
  gate.open = false;
}

// Closes the gate when the application is asked to quit. Quitting closes
// every window first, our boxes too, and the answer that closing gives must
// not send a worker on while the application is torn down.
class QuitWatcher : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Quit && watched == QCoreApplication::instance()) CloseGate();
    return false;
  }
};

// On the user-interface thread, once. A quit through QCoreApplication::exit()
// skips the Quit event but not aboutToQuit; without an event loop, the
// application's destruction is the last moment.
void WatchForQuit() {
  static bool watching = false;
  if (watching) return;
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr) return;
  watching = true;
  app->installEventFilter(new QuitWatcher(app));
  QObject::connect(app, &QCoreApplication::aboutToQuit, [] { CloseGate(); });
  qAddPostRoutine(CloseGate);
}

// Never returns.
[[noreturn]] void WaitForProcessEnd(std::unique_lock<std::mutex>& lock) {
  for (;;) TheGate().answered.wait(lock);
}

BoxPresenter& Presenter() {
  static BoxPresenter presenter;
  return presenter;
}

// On the user-interface thread.
void Present(const UpdateBox& box, const std::function<void(int)>& reply) {
  if (const BoxPresenter& presenter = Presenter()) {
    reply(presenter(box));
    return;
  }
  auto* dialog = new QMessageBox(box.icon, box.caption, box.text, box.buttons);
  dialog->setWindowModality(Qt::NonModal);
  // The box must not keep the application alive once the main window closes.
  dialog->setAttribute(Qt::WA_QuitOnClose, false);
  QObject::connect(dialog, &QDialog::finished, dialog, [dialog, reply] {
    reply(dialog->standardButton(dialog->clickedButton()));
    dialog->deleteLater();
  });
  dialog->show();
  dialog->raise();
  dialog->activateWindow();
}

// The cause of a failed thread start, which Qt only reports as a warning
// "QThread::start: Thread creation error (<cause>)". User-interface thread.
QString& StartFailure() {
  static QString cause;
  return cause;
}
QtMessageHandler previousHandler = nullptr;

void CatchStartFailure(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  static const QString prefix = QStringLiteral("QThread::start: Thread creation error");
  if (message.startsWith(prefix)) {
    QString cause = message.mid(prefix.size()).trimmed();
    if (cause.startsWith(u'(') && cause.endsWith(u')')) cause = cause.mid(1, cause.size() - 2);
    StartFailure() = cause;
    return;
  }
  if (previousHandler != nullptr) previousHandler(type, context, message);
}

}  // namespace

void SetBoxPresenter(BoxPresenter presenter) { Presenter() = std::move(presenter); }

UpdateBox QuestionBox() {
  return {QStringLiteral("Pellimor"), QStringLiteral("贷款利率调整、软件更新，去官网下载最新版软件？"),
          QMessageBox::Information, QMessageBox::Yes | QMessageBox::No};
}

UpdateBox OpenFailedBox(const QString& downloadAddress) {
  return {QStringLiteral("Pellimor"),
          QStringLiteral("打开失败，请访问官网 ") + downloadAddress + QStringLiteral(" 下载。"),
          QMessageBox::Information, QMessageBox::Ok};
}

TOurThread::TOurThread(QString versionFileAddress, QString downloadAddress, double currentVersion)
    : versionFileAddress_(std::move(versionFileAddress)),
      downloadAddress_(std::move(downloadAddress)),
      currentVersion_(currentVersion) {
  WatchForQuit();
  StartFailure().clear();
  previousHandler = qInstallMessageHandler(CatchStartFailure);
  start();
  qInstallMessageHandler(previousHandler);
  // Not running and not finished: the thread was never created.
  if (!isRunning() && !isFinished()) {
    const QString cause = StartFailure().isEmpty() ? QStringLiteral("unknown cause") : StartFailure();
    throw std::runtime_error("Thread creation error: " + cause.toStdString());
  }
}

TOurThread::~TOurThread() = default;

void TOurThread::run() {
  Execute();
  Gate& gate = TheGate();
  std::unique_lock lock(gate.mutex);
  if (!gate.open) WaitForProcessEnd(lock);
  // The object lives on the user-interface thread and is deleted there; the
  // wait covers only the last steps of this thread's exit.
  QMetaObject::invokeMethod(
      this,
      [this] {
        wait();
        deleteLater();
      },
      Qt::QueuedConnection);
}

void TOurThread::Execute() {
  try {
    if (!TAutoUpdate::HasNewVersion(versionFileAddress_, currentVersion_)) return;
    if (Ask(QuestionBox()) != QMessageBox::Yes) return;
    if (!OpenDownloadPage()) Ask(OpenFailedBox(downloadAddress_));
  } catch (...) {
    // The check fails silently, whatever went wrong.
  }
}

int TOurThread::OnUiThread(std::function<void(std::function<void(int)> reply)> task) {
  Gate& gate = TheGate();
  const auto answer = std::make_shared<std::optional<int>>();
  std::unique_lock lock(gate.mutex);
  if (!gate.open) WaitForProcessEnd(lock);
  auto reply = [answer](int value) {
    Gate& shared = TheGate();
    const std::lock_guard held(shared.mutex);
    if (!shared.open || answer->has_value()) return;  // too late: the worker is abandoned
    *answer = value;
    shared.answered.notify_all();
  };
  QMetaObject::invokeMethod(
      this,
      [task = std::move(task), reply] {
        try {
          task(reply);
        } catch (...) {
          reply(QMessageBox::NoButton);
        }
      },
      Qt::QueuedConnection);
  // No answer comes once the application quits: then this waits for good.
  gate.answered.wait(lock, [&] { return answer->has_value(); });
  return **answer;
}

QMessageBox::StandardButton TOurThread::Ask(const UpdateBox& box) {
  return static_cast<QMessageBox::StandardButton>(
      OnUiThread([box](std::function<void(int)> reply) { Present(box, reply); }));
}

bool TOurThread::OpenDownloadPage() {
  const QString address = downloadAddress_;
  return OnUiThread([address](std::function<void(int)> reply) {
           bool opened = true;
           try {
             // The result code is of no interest: a failed launch ends the check too.
             platform::OpenWithShell(nullptr, QString(), address);
           } catch (...) {
             opened = false;
           }
           reply(opened ? 1 : 0);
         }) == 1;
}

TOurThread* StartUpdateCheck() { return new TOurThread(); }

}  // namespace jorvane::update

#include "moc_UOurThread.cpp"
