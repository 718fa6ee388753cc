// Started by test_shell_app: runs the program's start-up with an update check
// aimed at a local server that takes the request and never answers, then
// closes the main window with its close button, as the user would. Prints
// "closed while the update check waits" just before the close.

#include <QTimer>

#include <cstdio>

#include "shell/Application.h"
#include "shell/Startup.h"
#include "shell/UFrmMain.h"
#include "tests/support/ScriptedServer.h"
#include "update/UOurThread.h"

using jorvane::shell::FrmMain;
using jorvane::testsupport::ListenOnLoopback;
using jorvane::testsupport::PollRequest;

int main(int argc, char** argv) {
  jorvane::shell::Application app(argc, argv);
  jorvane::shell::PrepareApplication(app);

  quint16 port = 0;
  const int listener = ListenOnLoopback(port);
  if (listener < 0) return 2;
  const QString versionFile = QStringLiteral("http://127.0.0.1:%1/inc.txt").arg(port);

  jorvane::shell::CreateMainWindow([versionFile] {
    new jorvane::update::TOurThread(versionFile, QStringLiteral("http://dl.example.invalid"), 1.0);
  });

  int client = -1;
  QByteArray request;
  QTimer poller;
  QObject::connect(&poller, &QTimer::timeout, [&] {
    if (!PollRequest(listener, client, request)) return;
    poller.stop();
    std::puts("closed while the update check waits");
    std::fflush(stdout);
    FrmMain->BtnCloseClick();  // the connection stays open and silent
  });
  poller.start(10);
  return jorvane::shell::RunMainWindow();
}
