// Closes its stand-in main window while an update worker is still busy, then
// returns from main like the program does.
//   update_exit_helper fetching  - the server has the request and stays silent
//   update_exit_helper asking    - the question box is open, unanswered
// Prints "<stage> when the main window closed" just before closing it; a
// launch (which must not happen) prints "launched" on stderr.

#include "tests/support/MessageBoxes.h"
#include "tests/support/ScriptedServer.h"
#include "tests/support/StandIns.h"
#include "update/UOurThread.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <sys/socket.h>

#include <cstdio>
#include <cstring>

using jorvane::testsupport::ListenOnLoopback;
using jorvane::testsupport::PollRequest;
using jorvane::testsupport::VisibleMessageBox;

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const bool asking = argc > 1 && std::strcmp(argv[1], "asking") == 0;
  jorvane::testsupport::StandIns standIns;
  standIns.Launches([](QWidget*, const QString&, const QString&) {
    std::fputs("launched\n", stderr);
    return 0;
  });

  quint16 port = 0;
  const int listener = ListenOnLoopback(port);
  if (listener < 0) return 2;

  QWidget mainWindow;
  mainWindow.show();
  new jorvane::update::TOurThread(QStringLiteral("http://127.0.0.1:%1/inc.txt").arg(port),
                                  QStringLiteral("http://dl.example.invalid"), 1.0);

  int client = -1;
  QByteArray request;
  bool answered = false;
  auto closeMainWindow = [&](const char* stage) {
    std::printf("%s when the main window closed\n", stage);
    std::fflush(stdout);
    mainWindow.close();
  };
  QTimer poller;
  QObject::connect(&poller, &QTimer::timeout, [&] {
    if (!answered) {
      if (!PollRequest(listener, client, request)) return;
      if (!asking) {
        poller.stop();
        closeMainWindow("fetching");  // the connection stays open and silent
        return;
      }
      const char response[] = "HTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\n2";
      ::send(client, response, sizeof response - 1, MSG_NOSIGNAL);
      answered = true;
      return;
    }
    if (VisibleMessageBox() != nullptr) {
      poller.stop();
      closeMainWindow("asking");
    }
  });
  poller.start(10);
  return app.exec();
}
