#pragma once
// The update check's HTTP client: one blocking GET on the calling thread.
//
// Plain http only (there is no TLS layer), no proxy, no redirects, one TCP
// connection that is closed when the call returns. The request is always the
// same six lines, sent in one write:
//
//   GET /inc.txt HTTP/1.1
//   Content-Type: text/html
//   Host: www.jorvane.com
//   Accept: text/html, */*
//   User-Agent: Mozilla/3.0 (compatible; Indy Library)
//   (empty line)
//
// Waits: connecting lasts as long as the operating system's own attempt; a
// successful response is read without a time limit; the body of a failing
// one is awaited kDiscardWaitMs per piece (see HttpResponseReader.h).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace jorvane::update {

// What the request needs of an address.
struct HttpAddress {
  std::string host;  // as written
  std::uint16_t port = 80;
  std::string target;  // path, document and query as written
};

// "http://host[:port][path][?query][#fragment]", the scheme in any letter
// case. The target is what follows the authority, up to a "#", with "/" put
// in front when the path is empty. The fragment is never sent.
//   "http://www.jorvane.com/inc.txt"  -> "www.jorvane.com", 80, "/inc.txt"
//   "http://h:8080/a%20b?x=1&y#top"   -> "h", 8080, "/a%20b?x=1&y"
//   "HTTP://h"                        -> "h", 80, "/"
//   "http://h:/x"                     -> "h", 80, "/x" (no digits: default)
//   "https://h/", "ftp://h/", "h/x", "http:///x", "http://h:0/",
//   "http://h:65536/", "http://h:8o/" -> no address
std::optional<HttpAddress> ParseHttpAddress(std::string_view address);

// The request bytes for `address` (the "Host" value carries ":port" unless
// the port is 80).
std::string BuildRequest(const HttpAddress& address);

// GETs `address`; the body when the response counts as a success, nothing on
// any failure (address, name lookup, connection, protocol, status, limits).
std::optional<std::string> HttpGet(std::string_view address);

}  // namespace jorvane::update
