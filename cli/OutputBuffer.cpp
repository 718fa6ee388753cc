#include "cli/OutputBuffer.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "numeric/NumberText.h"

namespace jorvane::cli {

OutputBuffer::OutputBuffer(int fd, std::size_t capacity) : fd_(fd), buffer_(capacity) {}

OutputBuffer::~OutputBuffer() {
  try {
    Flush();
  } catch (const std::system_error&) {
    // Flushed by the caller wherever an error matters.
  }
}

void OutputBuffer::Drain() {
  std::size_t done = 0;
  while (done < used_) {
    const ssize_t n = ::write(fd_, buffer_.data() + done, used_ - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      used_ = 0;
      throw std::system_error(errno, std::generic_category(), "write error");
    }
    done += static_cast<std::size_t>(n);
  }
  used_ = 0;
}

void OutputBuffer::Flush() { Drain(); }

char* OutputBuffer::Reserve(std::size_t n) {
  if (buffer_.size() - used_ < n) Drain();
  return buffer_.data() + used_;
}

void OutputBuffer::Put(std::string_view text) {
  while (!text.empty()) {
    if (used_ == buffer_.size()) Drain();
    const std::size_t n = std::min(text.size(), buffer_.size() - used_);
    std::copy_n(text.data(), n, buffer_.data() + used_);
    used_ += n;
    text.remove_prefix(n);
  }
}

void OutputBuffer::PutInt(std::int64_t value) {
  char digits[24];
  int count = 0;
  std::uint64_t v =
      value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  do {
    digits[count++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
  char* out = Reserve(static_cast<std::size_t>(count) + 1);
  std::size_t n = 0;
  if (value < 0) out[n++] = '-';
  while (count > 0) out[n++] = digits[--count];
  used_ += n;
}

void OutputBuffer::PutAmount(double amount) {
  char16_t text[numeric::kAmountTextMax];
  const std::size_t length = numeric::WriteAmountText(amount, u'.', text);
  char* out = Reserve(length);
  for (std::size_t i = 0; i < length; ++i) out[i] = static_cast<char>(text[i]);  // ASCII
  used_ += length;
}

void OutputBuffer::PutAmount(const numeric::AmountCents& cents) {
  char16_t text[numeric::kAmountTextMax];
  const std::size_t length = numeric::WriteAmountText(cents, u'.', text);
  char* out = Reserve(length);
  for (std::size_t i = 0; i < length; ++i) out[i] = static_cast<char>(text[i]);
  used_ += length;
}

}  // namespace jorvane::cli
