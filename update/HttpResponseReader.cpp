/*
 * Parses one HTTP response as a push-driven state machine that keeps its whole position in
 * members, so input may be split anywhere. Feed gathers bytes into line_ in the line states and
 * hands each finished line to OnLine, whose handlers choose the next state; in the body states it
 * passes whole runs to TakeBody. OnHeadersEnd settles both the framing and the verdict: a bad
 * status is parked in failAfterBody_ until the body has gone by. Only Fail and BodyComplete end
 * the exchange, and after that Feed and FeedEnd change nothing.
 */
#include "update/HttpResponseReader.h"

#include <algorithm>
#include <optional>

namespace jorvane::update {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

bool ContainsNoCase(std::string_view text, std::string_view word) {
  return std::search(text.begin(), text.end(), word.begin(), word.end(),
                     [](char x, char y) { return Lower(x) == Lower(y); }) != text.end();
}

// Decimal digits only, at least one. Values past the body limit are all
// equally too large, so reading stops there and no width can overflow.
enum class Number { Bad, TooLarge, Ok };
Number ReadDecimalLength(std::string_view text, std::uint64_t& value) {
  if (text.empty()) return Number::Bad;
  value = 0;
  bool tooLarge = false;
  for (char c : text) {
    // Digits past the limit are still checked, so "70000x" is Bad, not TooLarge. Skipping the
    // arithmetic there keeps value at 655369 or less.
    if (c < '0' || c > '9') return Number::Bad;
    if (!tooLarge) {
      value = value * 10 + static_cast<unsigned>(c - '0');
      tooLarge = value > kMaxBodyBytes;
    }
  }
  return tooLarge ? Number::TooLarge : Number::Ok;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

HttpResponseReader::Next HttpResponseReader::WhatNext() const {
  if (progress_ != Progress::NeedMore) return Next::Stop;
  switch (state_) {
    case State::StatusLine:
    case State::HeaderLine: return Next::ReadHead;
    default: break;
  }
  // failAfterBody_ is set only at the end of the final headers, so testing it after the head
  // states is enough. It outranks the framing, which puts a 404 body that runs to the close under
  // the discard wait too.
  if (failAfterBody_ != Failure::None) return Next::DiscardBody;
  return state_ == State::BodyToClose ? Next::ReadBodyToClose : Next::ReadBody;
}

void HttpResponseReader::Fail(Failure why) {
  // A response already known to fail keeps that reason, however its body ends.
  failure_ = failAfterBody_ != Failure::None ? failAfterBody_ : why;
  progress_ = Progress::Failed;
  state_ = State::Finished;
  body_.clear();
}

bool HttpResponseReader::TakeLineByte(char c) {
  if (c == '\n') {
    if (!line_.empty() && line_.back() == '\r') line_.pop_back();
    return true;
  }
  if (line_.size() == kMaxLineBytes) {
    Fail(Failure::LineTooLong);
    return false;
  }
  line_.push_back(c);
  return false;
}

HttpResponseReader::Step HttpResponseReader::Feed(std::string_view bytes) {
  std::size_t used = 0;
  while (used < bytes.size() && progress_ == Progress::NeedMore) {
    switch (state_) {
      case State::StatusLine:
      case State::HeaderLine:
      case State::ChunkSize:
      case State::ChunkDataEnd:
      case State::Trailer:
        if (TakeLineByte(bytes[used++])) {
          // OnLine and its handlers work on a view into line_, so the buffer may be cleared only
          // afterwards; each line state then starts with an empty buffer.
          OnLine();
          line_.clear();
        }
        break;
      case State::LengthBody:
      case State::ChunkData: {
        const std::size_t n =
            static_cast<std::size_t>(std::min<std::uint64_t>(remaining_, bytes.size() - used));
        // This break leaves only the switch; Fail has already moved progress_, which ends the
        // loop, and the refused piece is not counted in used.
        if (!TakeBody(bytes.substr(used, n))) break;
        used += n;
        remaining_ -= n;
        // Checked as soon as bytes are taken, so a length body is done at its last byte without
        // waiting for another call. Both states are entered with remaining_ above zero, so n is at
        // least 1.
        if (remaining_ == 0) {
          if (state_ == State::LengthBody) {
            BodyComplete();
          } else {
            state_ = State::ChunkDataEnd;
          }
        }
        break;
      }
      case State::BodyToClose: {
        const std::string_view rest = bytes.substr(used);
        if (!TakeBody(rest)) break;
        used = bytes.size();
        break;
      }
      case State::Finished: break;
    }
  }
  return {used, progress_};
}

HttpResponseReader::Progress HttpResponseReader::FeedEnd() {
  if (progress_ != Progress::NeedMore) return progress_;
  switch (state_) {
    case State::StatusLine:
    case State::HeaderLine: Fail(Failure::HeadersCutOff); break;
    case State::BodyToClose:
    case State::Trailer: BodyComplete(); break;
    default: Fail(Failure::BodyCutOff); break;
  }
  return progress_;
}

void HttpResponseReader::OnLine() {
  const std::string_view line = line_;
  switch (state_) {
    case State::StatusLine: OnStatusLine(line); break;
    case State::HeaderLine:
      if (line.empty()) {
        OnHeadersEnd();
      } else {
        OnHeaderLine(line);
      }
      break;
    case State::ChunkSize: OnChunkSizeLine(line); break;
    case State::ChunkDataEnd:
      if (line.empty()) {
        state_ = State::ChunkSize;
      } else {
        // A chunk of size 2 followed by "abc" leaves "c" before the LF and lands here.
        Fail(Failure::BadChunk);
      }
      break;
    case State::Trailer:
      // Trailer fields are of no use here; the empty line ends the body.
      if (line.empty()) BodyComplete();
      break;
    default: break;
  }
}

void HttpResponseReader::OnStatusLine(std::string_view line) {
  const std::size_t firstSpace = line.find(' ');
  if (firstSpace == std::string_view::npos) {
    Fail(Failure::NoStatusCode);
    return;
  }
  std::string_view word = line.substr(firstSpace + 1);
  word = word.substr(0, word.find(' '));
  // Nine digits at most keep the sum below within int: 999999999 fits in 32 bits, ten digits may
  // not.
  if (word.empty() || word.size() > 9 ||
      !std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    Fail(Failure::NoStatusCode);
    return;
  }
  int code = 0;
  for (char c : word) code = code * 10 + (c - '0');
  status_ = code;
  // A 100 response may have left its own header values behind; the final response must start
  // without them.
  haveLength_ = false;
  lengthText_.clear();
  chunked_ = false;
  location_ = false;
  state_ = State::HeaderLine;
}

void HttpResponseReader::OnHeaderLine(std::string_view line) {
  const std::size_t colon = line.find(':');
  if (colon == std::string_view::npos) return;  // not a field; nothing to learn from it
  const std::string_view name = TrimBlanks(line.substr(0, colon));
  const std::string_view value = TrimBlanks(line.substr(colon + 1));
  if (EqualsNoCase(name, "Content-Length")) {
    if (!haveLength_) {
      haveLength_ = true;
      // Copied, since value points into line_, which Feed clears next. An empty value still counts
      // as the header and later reads as Bad.
      lengthText_.assign(value);
    }
  } else if (EqualsNoCase(name, "Transfer-Encoding")) {
    chunked_ = chunked_ || ContainsNoCase(value, "chunked");
  } else if (EqualsNoCase(name, "Location")) {
    location_ = location_ || !value.empty();
  }
}

void HttpResponseReader::OnHeadersEnd() {
  if (status_ == 100) {  // an interim answer: the real one follows
    state_ = State::StatusLine;
    status_ = -1;
    return;
  }
  if ((status_ >= 300 && status_ <= 399 && status_ != 304) || location_) {
    failAfterBody_ = Failure::Redirect;
  } else if (status_ < 200 || status_ > 299) {
    failAfterBody_ = Failure::Status;
  }
  if ((status_ >= 100 && status_ <= 199) || status_ == 204 || status_ == 304) {
    // Comes before the length is read, so a malformed Content-Length on a 204 is ignored. With
    // failAfterBody_ set, as for 304, this ends in failure.
    BodyComplete();
    return;
  }
  std::uint64_t length = 0;
  if (haveLength_) {
    switch (ReadDecimalLength(lengthText_, length)) {
      case Number::Bad: Fail(Failure::BadLength); return;
      case Number::TooLarge: Fail(Failure::BodyTooLarge); return;
      case Number::Ok: break;
    }
  }
  // Zero must not enter LengthBody, which acts only when a byte arrives and would keep waiting on
  // an open connection. It falls through so that chunked coding can still apply.
  if (length > 0) {
    remaining_ = length;
    state_ = State::LengthBody;
  } else if (chunked_) {
    state_ = State::ChunkSize;
  } else if (haveLength_) {
    BodyComplete();
  } else {
    state_ = State::BodyToClose;
  }
}

void HttpResponseReader::OnChunkSizeLine(std::string_view line) {
  // chunk-size [blanks] [";" extensions]
  std::size_t i = 0;
  std::uint64_t size = 0;
  bool tooLarge = false;
  for (; i < line.size() && HexValue(line[i]) >= 0; ++i) {
    if (!tooLarge) {
      size = size * 16 + static_cast<unsigned>(HexValue(line[i]));
      tooLarge = size > kMaxBodyBytes;
    }
  }
  if (i == 0) {
    Fail(Failure::BadChunk);
    return;
  }
  const std::string_view rest = TrimBlanks(line.substr(i));
  if (!rest.empty() && rest.front() != ';') {
    Fail(Failure::BadChunk);
    return;
  }
  // tooLarge is tested first; otherwise both terms are at most 65536 and the sum cannot overflow.
  // Syntax was judged earlier, so "10001x" is BadChunk.
  if (tooLarge || bodySize_ + size > kMaxBodyBytes) {
    Fail(Failure::BodyTooLarge);
    return;
  }
  if (size == 0) {
    state_ = State::Trailer;
  } else {
    remaining_ = size;
    state_ = State::ChunkData;
  }
}

bool HttpResponseReader::TakeBody(std::string_view bytes) {
  // bodySize_ never exceeds the limit, so the subtraction cannot wrap. Announced sizes were
  // checked earlier, so in effect this stops a body read to the close.
  if (bytes.size() > kMaxBodyBytes - bodySize_) {
    Fail(Failure::BodyTooLarge);
    return false;
  }
  bodySize_ += bytes.size();
  if (failAfterBody_ == Failure::None) body_.append(bytes);
  return true;
}

void HttpResponseReader::BodyComplete() {
  if (failAfterBody_ != Failure::None) {
    Fail(failAfterBody_);
    return;
  }
  progress_ = Progress::Done;
  state_ = State::Finished;
}

}  // namespace jorvane::update
