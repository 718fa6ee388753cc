#include "cli/LoanFileInput.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "cli/Arguments.h"
#include "cli/Echo.h"
#include "ledger/LoanFile.h"

namespace jorvane::cli {
namespace {

[[noreturn]] void Unreadable(const std::string& path, const std::string& why) {
  throw UsageError(FileShown(path) + ": " + why);
}

// Closes the descriptor it opened, whatever leaves the scope.
struct Descriptor {
  int fd;
  bool own;
  ~Descriptor() {
    if (own) ::close(fd);
  }
};

}  // namespace

std::string FileShown(const std::string& path) { return path == "-" ? "standard input" : Escape(path); }

std::string ReadLoanFileBytes(const std::string& path) {
  const bool standardInput = path == "-";
  const Descriptor file{standardInput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC),
                        !standardInput};
  if (file.fd < 0) Unreadable(path, std::strerror(errno));
  struct stat status {};
  if (::fstat(file.fd, &status) != 0) Unreadable(path, std::strerror(errno));
  if (S_ISDIR(status.st_mode)) Unreadable(path, std::strerror(EISDIR));

  constexpr std::size_t kLimit = ledger::kLoanFileMaxBytes;
  std::string bytes(kLimit + 1, '\0');
  std::size_t used = 0;
  while (used < bytes.size()) {
    const ssize_t n = ::read(file.fd, bytes.data() + used, bytes.size() - used);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Unreadable(path, std::strerror(errno));
    if (n == 0) break;
    used += static_cast<std::size_t>(n);
  }
  if (used > kLimit) Unreadable(path, "larger than a loan file can be (1 MiB)");
  bytes.resize(used);
  return bytes;
}

}  // namespace jorvane::cli
