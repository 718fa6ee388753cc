#pragma once
// Incremental reader of one HTTP/1.1 response, for the update check's GET.
//
// The reader does no I/O. The client feeds it whatever the socket delivered,
// in any split, and the reader says how far it got:
//
//   HttpResponseReader reader;
//   for (;;) {
//     wait up to reader.WaitMs() for the socket (-1: no limit);
//     if the wait ran out: the exchange failed;
//     if the peer closed:  progress = reader.FeedEnd();
//     else                 progress = reader.Feed(piece).progress;
//     if (progress != NeedMore) break;
//   }
//   Done: reader.Body() is the body.  Failed: reader.Why() says why.
//
// Feeding a response byte by byte gives the same outcome as feeding it whole.
//
// The rules, in the order the reader applies them:
//
//  - The status line and the header lines end at LF; a CR just before the LF
//    is dropped. Header names compare case-insensitively; blanks around names
//    and values are dropped.
//  - The status code is the second word of the status line (words are split
//    at single spaces), made of decimal digits only.
//      "HTTP/1.1 200 OK"  -> 200      "HTTP/1.1 200" -> 200
//      "HTTP/1.1"         -> fails    "HTTP/1.1  200 OK" -> fails (empty word)
//      "HTTP/1.1 +200 OK" -> fails    "HTTP/1.1 2OO OK"  -> fails
//  - Headers run up to the first empty line; a close before it fails.
//  - A 100 response is set aside with its headers, as often as it comes.
//  - A redirect (300-399 but not 304) or a non-empty "Location" header on any
//    status fails, and so does every other status outside 200-299 - but only
//    after the body has been read and thrown away, each piece awaited for at
//    most kDiscardWaitMs. 1xx, 204 and 304 carry no body.
//  - 204 is done at the end of its headers, with an empty body.
//  - Otherwise the body is framed by the first rule that applies:
//      "Content-Length" > 0              -> exactly that many bytes
//      "Transfer-Encoding" has "chunked" -> chunked coding (any letter case)
//      "Content-Length" 0                -> empty
//      neither                           -> everything up to the close
//    Only the first "Content-Length" header counts.
//
// What a well-meaning client may find odd (our own choices):
//  - A body cut short by the close (before its length, or inside a chunk)
//    fails. A close after the last chunk but before the end of its trailers
//    is a complete body.
//  - Bytes after the end of a complete response are left unconsumed.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace jorvane::update {

// Longest status, header or chunk-size line, counted in bytes before its LF
// (a CR before the LF counts). 16384 bytes and an LF pass; a 16385th byte
// before the LF fails at once, so a server that never sends LF cannot make
// the reader keep more than this.
//   "X: " + 16379 x 'a' + "\r\n"   -> 16384 bytes before LF, passes
//   "X: " + 16380 x 'a' + "\r\n"   -> 16385 bytes before LF, fails
inline constexpr std::size_t kMaxLineBytes = 16384;

// Largest body kept, and largest that may be announced. The version file
// holds a few bytes; nothing near this is ever legitimate, and an announced
// length is never used to size a buffer before its bytes have arrived.
//   "Content-Length: 65536" + 65536 bytes   -> done
//   "Content-Length: 65537"                 -> fails at the end of the headers
//   chunks "8000" + "8000" (2 x 32768)      -> done (65536 in total)
//   chunks "8000" + "8000" + "1"            -> fails at the third size line
//   chunk size "10001" (65537)              -> fails at its size line
//   no framing, 65537th byte before close   -> fails at that byte
// A body that is only being thrown away is held to the same limit.
inline constexpr std::size_t kMaxBodyBytes = 64 * 1024;

// How long to wait for each piece of a body that is read only to be thrown
// away. When a wait runs out the exchange fails; the client keeps the time.
//   404 with "Content-Length: 100", 3 bytes, then silence
//     -> fails 2000 ms after the 3 bytes
//   404 with "Content-Length: 6", "abc", 1500 ms, "def"
//     -> fails as "def" arrives (each wait is shorter than 2000 ms)
inline constexpr int kDiscardWaitMs = 2000;

class HttpResponseReader {
 public:
  enum class Progress { NeedMore, Done, Failed };

  enum class Failure {
    None,
    LineTooLong,    // a line over kMaxLineBytes
    NoStatusCode,   // no decimal second word in the status line
    HeadersCutOff,  // closed before the empty line ending the headers
    Redirect,       // 3xx but 304, or a non-empty "Location"
    Status,         // any other final status outside 200-299
    BadLength,      // "Content-Length" not a plain decimal number
    BadChunk,       // malformed chunk-size line, or no line end after a chunk
    BodyTooLarge,   // over kMaxBodyBytes, announced or received
    BodyCutOff,     // closed before the body's end
  };

  // What the client is to do next.
  enum class Next {
    ReadHead,         // status line and headers: wait without limit
    ReadBody,         // a body of known end: wait without limit
    ReadBodyToClose,  // the body ends when the server closes: wait without limit
    DiscardBody,      // then fail: wait kDiscardWaitMs per piece at most
    Stop,             // Done or Failed
  };

  struct Step {
    std::size_t consumed;  // bytes used; all of them unless the response ended
    Progress progress;
  };

  // Takes the next bytes of the response.
  //   "HTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\n2xyz" -> {39, Done}, body "2"
  //   "HTTP/1.1 200 OK\r\nConte"                          -> {22, NeedMore}
  // After Done or Failed it consumes nothing and repeats the outcome.
  Step Feed(std::string_view bytes);

  // The server closed the connection. Never returns NeedMore.
  //   after "HTTP/1.1 200 OK\r\n\r\n2"               -> Done, body "2"
  //   after "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\n2" -> Failed, BodyCutOff
  Progress FeedEnd();

  Progress Reached() const { return progress_; }
  Failure Why() const { return failure_; }
  Next WhatNext() const;
  // kDiscardWaitMs while throwing a body away, else -1 (no limit).
  int WaitMs() const { return WhatNext() == Next::DiscardBody ? kDiscardWaitMs : -1; }
  // The final status code once the headers are read; -1 before.
  int StatusCode() const { return status_; }
  const std::string& Body() const { return body_; }

 private:
  enum class State {
    StatusLine,
    HeaderLine,
    LengthBody,
    ChunkSize,
    ChunkData,
    ChunkDataEnd,
    Trailer,
    BodyToClose,
    Finished,
  };

  // Appends one byte to the line being read; true when the line is complete.
  bool TakeLineByte(char c);
  void OnLine();
  void OnStatusLine(std::string_view line);
  void OnHeaderLine(std::string_view line);
  void OnHeadersEnd();
  void OnChunkSizeLine(std::string_view line);
  // Body bytes: kept or counted. False after a failure.
  bool TakeBody(std::string_view bytes);
  void BodyComplete();
  void Fail(Failure why);

  State state_ = State::StatusLine;
  Progress progress_ = Progress::NeedMore;
  Failure failure_ = Failure::None;
  std::string line_;
  int status_ = -1;
  // Of the current header block.
  bool haveLength_ = false;
  std::string lengthText_;
  bool chunked_ = false;
  bool location_ = false;
  // Set when the response fails once its body has been thrown away.
  Failure failAfterBody_ = Failure::None;
  std::uint64_t remaining_ = 0;  // of the length body or the current chunk
  std::uint64_t bodySize_ = 0;   // received so far, kept or not
  std::string body_;
};

}  // namespace jorvane::update
