// Preloaded (LD_PRELOAD) into an export by test_schedule_export: opening a
// folder for a nameless file (O_TMPFILE) fails as it does on FUSE
// filesystems (sshfs, ntfs-3g, GVFS), so QSaveFile writes a named temporary
// file instead. Every other open goes through unchanged.

#include <dlfcn.h>
#include <fcntl.h>

#include <cerrno>
#include <cstdarg>

namespace {

using Open = int (*)(const char*, int, ...);

bool Nameless(int flags) { return (flags & O_TMPFILE) == O_TMPFILE; }

int Forward(const char* name, const char* path, int flags, int mode) {
  static_assert(sizeof(void*) == sizeof(Open));
  const auto next = reinterpret_cast<Open>(::dlsym(RTLD_NEXT, name));
  if (next == nullptr) {
    errno = ENOSYS;
    return -1;
  }
  return next(path, flags, mode);
}

int OpenOrRefuse(const char* name, const char* path, int flags, int mode) {
  if (Nameless(flags)) {
    errno = EOPNOTSUPP;
    return -1;
  }
  return Forward(name, path, flags, mode);
}

}  // namespace

extern "C" int open(const char* path, int flags, ...) {
  int mode = 0;
  if ((flags & O_CREAT) != 0 || Nameless(flags)) {  // only then is a mode passed
    va_list args;
    va_start(args, flags);
    mode = va_arg(args, int);
    va_end(args);
  }
  return OpenOrRefuse("open", path, flags, mode);
}

extern "C" int open64(const char* path, int flags, ...) {
  int mode = 0;
  if ((flags & O_CREAT) != 0 || Nameless(flags)) {  // only then is a mode passed
    va_list args;
    va_start(args, flags);
    mode = va_arg(args, int);
    va_end(args);
  }
  return OpenOrRefuse("open64", path, flags, mode);
}
