#pragma once
// Output gathered in a fixed buffer and handed to a file descriptor with
// write(2) whenever it fills: constant memory whatever the length, and few
// system calls for millions of rows.
//
//   OutputBuffer out(STDOUT_FILENO);
//   out.Put("期次,偿还本息\n");
//   out.PutAmount(16800.602222);   // "16800.60"
//   out.Flush();                   // also on destruction (errors then ignored)

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "numeric/AmountCents.h"

namespace jorvane::cli {

class OutputBuffer {
 public:
  explicit OutputBuffer(int fd, std::size_t capacity = std::size_t{1} << 16);
  ~OutputBuffer();
  OutputBuffer(const OutputBuffer&) = delete;
  OutputBuffer& operator=(const OutputBuffer&) = delete;

  void Put(std::string_view text);
  void Put(char c) {
    if (used_ == buffer_.size()) Drain();
    buffer_[used_++] = c;
  }
  void PutInt(std::int64_t value);
  // The amount text ('.' as separator), as the panel shows it.
  void PutAmount(double amount);
  void PutAmount(const numeric::AmountCents& cents);
  // Throws std::system_error when the descriptor does not take the bytes.
  void Flush();

 private:
  void Drain();
  // Room for `n` more bytes, draining first when needed.
  char* Reserve(std::size_t n);

  int fd_;
  std::vector<char> buffer_;
  std::size_t used_ = 0;
};

}  // namespace jorvane::cli
