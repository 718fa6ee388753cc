#pragma once
// A one-connection HTTP server on 127.0.0.1 that plays a fixed script, for
// the tests of the update check (alone and in the main window). It records
// the request it received and whether the client hung up by itself. Beside
// it, the loopback sockets and HTTP texts those tests build around it.

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QString>

#include <atomic>
#include <thread>

namespace jorvane::testsupport {

class ScriptedServer {
 public:
  struct Step {
    enum Kind { Send, Pause, Close, WaitForHangUp } kind;
    QByteArray bytes;
    int ms = 0;
  };
  using Script = QList<Step>;

  static Step Send(const QByteArray& bytes) { return {Step::Send, bytes, 0}; }
  static Step Pause(int ms) { return {Step::Pause, {}, ms}; }
  static Step Close() { return {Step::Close, {}, 0}; }
  // Sends nothing more and waits for the client to give up.
  static Step WaitForHangUp() { return {Step::WaitForHangUp, {}, 0}; }

  // Starts listening at once; serves the first connection with `script`.
  explicit ScriptedServer(Script script);
  ~ScriptedServer();
  ScriptedServer(const ScriptedServer&) = delete;
  ScriptedServer& operator=(const ScriptedServer&) = delete;

  quint16 Port() const { return port_; }
  QString Address(const QString& host = QStringLiteral("127.0.0.1")) const;

  // Waits until the connection is over (at most kServerGuardMs).
  void Finish();
  // After Finish(): what the client sent before the response, empty when no
  // client came; and whether it closed the connection itself.
  QByteArray Request() const { return request_; }
  bool ClientHungUp() const { return hungUp_; }

 private:
  void Serve(Script script);

  int listener_ = -1;
  quint16 port_ = 0;
  QByteArray request_;
  bool hungUp_ = false;
  std::thread thread_;
};

// A listening TCP socket on 127.0.0.1 at a port the system picks, written to
// `port`; -1 when that fails.
int ListenOnLoopback(quint16& port);

// Without blocking: accepts the first connection on `listener` into `client`
// (-1 until then) and adds what it has sent to `request`. True once the
// request's header block is complete.
bool PollRequest(int listener, int& client, QByteArray& request);

// A local port with nothing listening on it: connecting there is refused.
quint16 ClosedPort();

// Whether something accepts connections on the local `port`.
bool Accepts(quint16 port);

// A response head: the status line and headers, then the empty line.
QByteArray Head(const QByteArray& statusAndHeaders);

// "HTTP/1.1 200 OK" with a Content-Length and `body`.
QByteArray OkResponse(const QByteArray& body);

// The exact request the update check must send for http://<hostPort>/inc.txt.
QByteArray ExpectedRequest(const QByteArray& hostPort);

}  // namespace jorvane::testsupport

Q_DECLARE_METATYPE(jorvane::testsupport::ScriptedServer::Script)
