#include "tests/support/ScriptedServer.h"

#include "tests/support/GuardTimes.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <stdexcept>

namespace jorvane::testsupport {
namespace {

// Waits for `fd` to be readable; false on timeout.
bool Readable(int fd, int ms) {
  pollfd p{fd, POLLIN, 0};
  int polled;
  do {
    polled = ::poll(&p, 1, ms);
  } while (polled < 0 && errno == EINTR);
  return polled == 1;
}

}  // namespace

int ListenOnLoopback(quint16& port) {
  const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
      ::listen(listener, 4) != 0 ||
      ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    if (listener >= 0) ::close(listener);
    return -1;
  }
  port = ntohs(address.sin_port);
  return listener;
}

bool PollRequest(int listener, int& client, QByteArray& request) {
  if (client < 0) {
    pollfd p{listener, POLLIN, 0};
    if (::poll(&p, 1, 0) == 1) client = ::accept(listener, nullptr, nullptr);
    if (client < 0) return false;
  }
  if (!request.contains("\r\n\r\n")) {
    char buffer[1024];
    const ssize_t got = ::recv(client, buffer, sizeof buffer, MSG_DONTWAIT);
    if (got > 0) request.append(buffer, got);
  }
  return request.contains("\r\n\r\n");
}

ScriptedServer::ScriptedServer(Script script) {
  listener_ = ListenOnLoopback(port_);
  if (listener_ < 0) throw std::runtime_error("scripted server: cannot listen");
  thread_ = std::thread([this, script = std::move(script)] { Serve(script); });
}

ScriptedServer::~ScriptedServer() {
  Finish();
  ::close(listener_);
}

QString ScriptedServer::Address(const QString& host) const {
  return QStringLiteral("http://%1:%2/inc.txt").arg(host).arg(port_);
}

void ScriptedServer::Finish() {
  // A client that was coming has been accepted by now; this ends the wait
  // for one that never came.
  ::shutdown(listener_, SHUT_RDWR);
  if (thread_.joinable()) thread_.join();
}

void ScriptedServer::Serve(Script script) {
  if (!Readable(listener_, kServerGuardMs)) return;
  const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
  if (client < 0) return;

  char buffer[4096];
  while (!request_.contains("\r\n\r\n") && Readable(client, kServerGuardMs)) {
    const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
    if (got <= 0) break;
    request_.append(buffer, got);
  }

  // Whatever the client sends after its request, or its hang-up, ends the wait.
  auto awaitHangUp = [&] {
    while (Readable(client, kServerGuardMs)) {
      const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
      if (got == 0 || (got < 0 && errno == ECONNRESET)) {
        hungUp_ = true;
        return;
      }
      if (got < 0) return;
    }
  };

  bool closed = false;
  for (const Step& step : script) {
    if (step.kind == Step::Send) {
      const char* data = step.bytes.constData();
      qsizetype left = step.bytes.size();
      while (left > 0) {
        const ssize_t sent = ::send(client, data, static_cast<size_t>(left), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) break;  // the client is gone: the rest cannot arrive
        data += sent;
        left -= sent;
      }
    } else if (step.kind == Step::Pause) {
      std::this_thread::sleep_for(std::chrono::milliseconds(step.ms));
    } else if (step.kind == Step::WaitForHangUp) {
      awaitHangUp();
    } else {
      closed = true;
      break;
    }
  }
  if (!closed && !hungUp_) awaitHangUp();
  if (closed) {
    // The client can only see the end after our close; let it finish first.
    ::shutdown(client, SHUT_WR);
    awaitHangUp();
  }
  ::close(client);
}

quint16 ClosedPort() {
  // A port the system hands out is free; closed again, nothing listens there.
  quint16 port = 0;
  const int listener = ListenOnLoopback(port);
  if (listener < 0) throw std::runtime_error("no free local port");
  ::close(listener);
  return port;
}

bool Accepts(quint16 port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  const bool connected = fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  if (fd >= 0) ::close(fd);
  return connected;
}

QByteArray Head(const QByteArray& statusAndHeaders) { return statusAndHeaders + "\r\n\r\n"; }

QByteArray OkResponse(const QByteArray& body) {
  return Head("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size())) + body;
}

QByteArray ExpectedRequest(const QByteArray& hostPort) {
  return "GET /inc.txt HTTP/1.1\r\n"
         "Content-Type: text/html\r\n"
         "Host: " +
         hostPort +
         "\r\n"
         "Accept: text/html, */*\r\n"
         "User-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n"
         "\r\n";
}

}  // namespace jorvane::testsupport
