/*
 * Performs one blocking HTTP GET over a fresh IPv4 socket and hands back the body, or nothing at
 * the first step that fails. HttpGet fixes the order: split the address, resolve the host,
 * connect, send the request, then feed received pieces to an HttpResponseReader until it reports
 * done or failed. The reader also sets how long each wait may last. No state outlives a call, and
 * the socket is closed on every return path.
 */
#include "update/HttpClient.h"

#include "update/HttpResponseReader.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace jorvane::update {
namespace {

// Folds only `text`, and only A to Z, so `prefix` must be given in lower case. The size test comes
// first because std::equal would otherwise read past the end of a shorter text.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char p, char t) {
           return p == ((t >= 'A' && t <= 'Z') ? static_cast<char>(t - 'A' + 'a') : t);
         });
}

// Sole owner of one descriptor; a copy would close the same number twice. When creation fails fd()
// is negative, which the caller has to check.
class Socket {
 public:
  Socket() : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {}
  ~Socket() {
    if (fd_ >= 0) ::close(fd_);
  }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

// The first IPv4 address of `host`.
std::optional<in_addr> Resolve(const std::string& host) {
  in_addr address{};
  if (StartsWithNoCase(host, "localhost") && host.size() == 9) {
    address.s_addr = htonl(INADDR_LOOPBACK);
    return address;
  }
  if (::inet_pton(AF_INET, host.c_str(), &address) == 1) return address;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr) return std::nullopt;
  // The AF_INET hint is what makes this cast valid. The address is copied out before the list is
  // freed.
  address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
  ::freeaddrinfo(found);
  return address;
}

bool Connect(int fd, in_addr host, std::uint16_t port) {
  sockaddr_in peer{};
  peer.sin_family = AF_INET;
  peer.sin_port = htons(port);
  peer.sin_addr = host;
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) == 0) return true;
  if (errno != EINTR) return false;
  // Interrupted: the attempt goes on in the background; wait for its end.
  pollfd p{fd, POLLOUT, 0};
  int polled;
  do {
    polled = ::poll(&p, 1, -1);
  } while (polled < 0 && errno == EINTR);
  // Being writable only says that the attempt has ended; SO_ERROR says whether it succeeded.
  int error = 0;
  socklen_t size = sizeof error;
  return polled == 1 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
}

// A single send may take just part of the bytes, so the rest is offered again. MSG_NOSIGNAL turns
// a connection closed by the peer into an error return instead of a SIGPIPE that would end the
// program.
bool SendAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

}  // namespace

std::optional<HttpAddress> ParseHttpAddress(std::string_view address) {
  constexpr std::string_view kScheme = "http://";
  if (!StartsWithNoCase(address, kScheme)) return std::nullopt;
  address.remove_prefix(kScheme.size());
  address = address.substr(0, address.find('#'));
  // npos is the largest value, so the minimum picks whichever mark exists, or npos if neither
  // does.
  const std::size_t authorityEnd = std::min(address.find('/'), address.find('?'));
  const std::string_view authority = address.substr(0, authorityEnd);
  const std::string_view target =
      authorityEnd == std::string_view::npos ? std::string_view() : address.substr(authorityEnd);

  HttpAddress result;
  const std::size_t colon = authority.find(':');
  result.host.assign(authority.substr(0, colon));
  if (result.host.empty()) return std::nullopt;
  if (colon != std::string_view::npos) {
    const std::string_view digits = authority.substr(colon + 1);
    if (!digits.empty()) {
      unsigned port = 0;
      for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        port = port * 10 + static_cast<unsigned>(c - '0');
        // Tested after each digit, so a long row of digits cannot overflow: the value before the
        // next step is at most 65535.
        if (port > 65535) return std::nullopt;
      }
      if (port == 0) return std::nullopt;
      result.port = static_cast<std::uint16_t>(port);
    }
  }
  result.target = (target.empty() || target.front() != '/') ? "/" + std::string(target) : std::string(target);
  return result;
}

std::string BuildRequest(const HttpAddress& address) {
  std::string host = address.host;
  if (address.port != 80) host += ":" + std::to_string(address.port);
  return "GET " + address.target +
         " HTTP/1.1\r\n"
         "Content-Type: text/html\r\n"
         "Host: " +
         host +
         "\r\n"
         "Accept: text/html, */*\r\n"
         "User-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n"
         "\r\n";
}

std::optional<std::string> HttpGet(std::string_view text) {
  const std::optional<HttpAddress> address = ParseHttpAddress(text);
  if (!address) return std::nullopt;
  const std::optional<in_addr> host = Resolve(address->host);
  if (!host) return std::nullopt;
  Socket socket;
  if (socket.fd() < 0 || !Connect(socket.fd(), *host, address->port)) return std::nullopt;
  if (!SendAll(socket.fd(), BuildRequest(*address))) return std::nullopt;

  HttpResponseReader reader;
  char buffer[4096];
  for (;;) {
    pollfd p{socket.fd(), POLLIN, 0};
    // Asked anew for each piece, since the limit depends on what the reader has seen so far.
    const int polled = ::poll(&p, 1, reader.WaitMs());
    if (polled < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (polled == 0) return std::nullopt;  // a discarded body's piece did not come in time
    const ssize_t got = ::recv(socket.fd(), buffer, sizeof buffer, 0);
    HttpResponseReader::Progress progress;
    if (got < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      return std::nullopt;
    }
    // Zero bytes mean the peer has closed its side; the reader decides whether that completes the
    // response or cuts it short.
    if (got == 0) {
      progress = reader.FeedEnd();
    } else {
      progress = reader.Feed(std::string_view(buffer, static_cast<std::size_t>(got))).progress;
    }
    if (progress == HttpResponseReader::Progress::Done) return reader.Body();
    if (progress == HttpResponseReader::Progress::Failed) return std::nullopt;
  }
}

}  // namespace jorvane::update
