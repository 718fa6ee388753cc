// libFuzzer target for the HTTP response reader: the bytes come from the
// network, so no response may crash it, make it keep more than its limits, or
// read differently depending on how the socket happened to split it.
//
// Input: 4 control bytes, then the response.
//   bytes 0-1  split point of the two-piece feed (little endian, modulo the length + 1)
//   byte  2    filler count: that many times 512 copies of byte 3 are appended,
//              so bodies past the 64 KiB limit are reachable with small inputs
//   byte  3    filler byte; also picks the framing of the well-formed response
//              built around the input (see CheckWellFormed)
// Every response is fed three ways - whole, in two pieces, byte by byte (the
// filler in pieces of 1000, which keeps a run fast) - and then closed; the
// outcomes before and after the close must be the same.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>

#include "update/HttpResponseReader.h"

using jorvane::update::HttpResponseReader;
using jorvane::update::kDiscardWaitMs;
using jorvane::update::kMaxBodyBytes;
using Progress = HttpResponseReader::Progress;
using Failure = HttpResponseReader::Failure;
using Next = HttpResponseReader::Next;

namespace {

[[noreturn]] void Violated(const char* what, const char* how) {
  std::fprintf(stderr, "property violated (%s feed): %s\n", how, what);
  std::abort();
}

#define CHECK(cond, how)               \
  do {                                 \
    if (!(cond)) Violated(#cond, how); \
  } while (0)

// The body is looked at in place, not copied: at up to 64 KiB per reader the
// copies would cost more than the reading.
struct Snapshot {
  Progress progress;
  Failure why;
  Next next;
  int waitMs;
  int status;
  const std::string* body;
  std::size_t consumed;
};

Snapshot Take(const HttpResponseReader& r, std::size_t consumed) {
  return {r.Reached(), r.Why(), r.WhatNext(), r.WaitMs(), r.StatusCode(), &r.Body(), consumed};
}

// What holds of any reader at any moment.
void CheckState(const HttpResponseReader& r, const char* how) {
  CHECK(r.Body().size() <= kMaxBodyBytes, how);
  CHECK((r.WhatNext() == Next::Stop) == (r.Reached() != Progress::NeedMore), how);
  CHECK(r.WaitMs() == (r.WhatNext() == Next::DiscardBody ? kDiscardWaitMs : -1), how);
  switch (r.Reached()) {
    case Progress::NeedMore: CHECK(r.Why() == Failure::None, how); break;
    case Progress::Done:
      CHECK(r.Why() == Failure::None, how);
      CHECK(r.StatusCode() >= 200 && r.StatusCode() <= 299, how);
      break;
    case Progress::Failed:
      CHECK(r.Why() != Failure::None, how);
      CHECK(r.Body().empty(), how);
      break;
  }
  // A body is only kept once a final status is known.
  if (!r.Body().empty()) CHECK(r.StatusCode() >= 200, how);
}

// Feeds `response` the way the client does, one byte at a time up to
// `bytewiseEnd` and then in pieces of `piece`; stops at the first piece that
// ends the response. Returns the state before the close.
Snapshot FeedPieces(HttpResponseReader& r, std::string_view response, std::size_t bytewiseEnd,
                    std::size_t piece, const char* how) {
  std::size_t consumed = 0;
  for (std::size_t at = 0; at < response.size() && r.Reached() == Progress::NeedMore;) {
    const std::string_view bytes = response.substr(at, at < bytewiseEnd ? 1 : piece);
    const HttpResponseReader::Step step = r.Feed(bytes);
    CHECK(step.progress == r.Reached(), how);
    CHECK(step.consumed <= bytes.size(), how);
    CHECK(step.progress != Progress::NeedMore || step.consumed == bytes.size(), how);
    consumed += step.consumed;
    at += bytes.size();
    CheckState(r, how);
  }
  return Take(r, consumed);
}

void Close(HttpResponseReader& r, const char* how) {
  const Progress before = r.Reached();
  const Progress p = r.FeedEnd();
  CHECK(p != Progress::NeedMore && p == r.Reached(), how);
  CHECK(before == Progress::NeedMore || p == before, how);
  CheckState(r, how);
  // Once over, the reader consumes nothing and repeats its outcome.
  const Failure why = r.Why();
  const std::size_t bodyHash = std::hash<std::string_view>{}(r.Body());
  const HttpResponseReader::Step again = r.Feed("HTTP/1.1 200 OK\r\n\r\n");
  CHECK(again.consumed == 0 && again.progress == p, how);
  CHECK(r.FeedEnd() == p && r.Why() == why, how);
  CHECK(std::hash<std::string_view>{}(r.Body()) == bodyHash, how);
}

void CheckSame(const Snapshot& a, const Snapshot& b, const char* how) {
  CHECK(a.progress == b.progress, how);
  CHECK(a.why == b.why, how);
  CHECK(a.next == b.next, how);
  CHECK(a.waitMs == b.waitMs, how);
  CHECK(a.status == b.status, how);
  CHECK(*a.body == *b.body, how);
  // Where a failing feed stopped inside its piece is not part of the outcome.
  if (a.progress != Progress::Failed) CHECK(a.consumed == b.consumed, how);
}

// A well-formed response carrying `payload` as its body reads back as exactly
// that body, whatever its framing and line ends. `style` picks them.
void CheckWellFormed(std::string_view payload, std::uint8_t style) {
  const char* eol = style & 1 ? "\n" : "\r\n";
  std::string response;
  if (style & 2) response += std::string("HTTP/1.1 100 Continue") + eol + eol;
  response += std::string("HTTP/1.1 200 OK") + eol + "Server: fuzz" + eol;
  const int framing = (style >> 2) % 3;
  if (framing == 0) {
    response += "content-length: " + std::to_string(payload.size()) + eol + eol;
    response += payload;
  } else if (framing == 1) {
    response += std::string("Transfer-Encoding: gzip, Chunked") + eol + eol;
    const std::size_t chunk = 1 + (style >> 4) * 37;
    char size[32];
    for (std::size_t at = 0; at < payload.size(); at += chunk) {
      const std::string_view piece = payload.substr(at, chunk);
      std::snprintf(size, sizeof size, style & 0x10 ? "%zX" : "%zx;ext=1", piece.size());
      response += size;
      response += eol;
      response += piece;
      response += eol;
    }
    response += std::string("0") + eol + "X-Trailer: t" + eol + eol;
  } else {
    response += eol;
    response += payload;
  }
  HttpResponseReader r;
  const HttpResponseReader::Step step = r.Feed(response);
  if (step.progress == Progress::NeedMore) r.FeedEnd();
  CHECK(r.Reached() == Progress::Done, "well-formed");
  CHECK(r.Body() == payload, "well-formed");
  CHECK(r.StatusCode() == 200, "well-formed");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  static std::string response;  // reused: a fresh 130 KiB buffer per run costs more than the run
  response.assign(reinterpret_cast<const char*>(data) + 4, size - 4);
  response.append(std::size_t{data[2]} * 512, static_cast<char>(data[3]));
  const std::size_t split = (data[0] | std::size_t{data[1]} << 8) % (response.size() + 1);

  HttpResponseReader whole;
  const Snapshot wholeOpen = FeedPieces(whole, response, 0, response.size() + 1, "whole");

  HttpResponseReader two;
  Snapshot twoOpen;
  {
    std::size_t consumed = 0;
    const HttpResponseReader::Step first = two.Feed(std::string_view(response).substr(0, split));
    consumed += first.consumed;
    CheckState(two, "two-piece");
    if (first.progress == Progress::NeedMore) {
      CHECK(first.consumed == split, "two-piece");
      consumed += two.Feed(std::string_view(response).substr(split)).consumed;
      CheckState(two, "two-piece");
    }
    twoOpen = Take(two, consumed);
  }

  HttpResponseReader bytewise;
  const Snapshot bytewiseOpen = FeedPieces(bytewise, response, size - 4, 1000, "byte-by-byte");

  CheckSame(wholeOpen, twoOpen, "two-piece");
  CheckSame(wholeOpen, bytewiseOpen, "byte-by-byte");

  Close(whole, "whole");
  Close(two, "two-piece");
  Close(bytewise, "byte-by-byte");
  const Snapshot wholeEnd = Take(whole, 0), twoEnd = Take(two, 0), bytewiseEnd = Take(bytewise, 0);
  CheckSame(wholeEnd, twoEnd, "two-piece, closed");
  CheckSame(wholeEnd, bytewiseEnd, "byte-by-byte, closed");

  CheckWellFormed(std::string_view(reinterpret_cast<const char*>(data) + 4, size - 4), data[3]);
  return 0;
}
