// A program that leaks on purpose, for test_lsan_suppressions: the leak
// suppressions must never hide a leak of ours, also when its stack runs
// through Qt (every test's does: Qt Test calls its slots).
//   leak_helper none   frees what it allocates; LeakSanitizer must stay silent
//   leak_helper ours   loses blocks allocated in LeakFromOurCode, called from
//                      Qt's event loop
#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

volatile char sink;

// Not inlined, so that the report names it.
[[gnu::noinline]] void LeakFromOurCode() {
  for (int i = 0; i < 4; ++i) {
    char* block = new char[4096];
    std::memset(block, i, 4096);
    sink = block[i];  // used, then lost
  }
}

[[gnu::noinline]] void AllocateAndFree() {
  auto block = std::make_unique<char[]>(4096);
  std::memset(block.get(), 1, 4096);
  sink = block[1];
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2 || (std::strcmp(argv[1], "none") != 0 && std::strcmp(argv[1], "ours") != 0)) {
    std::fprintf(stderr, "usage: leak_helper none|ours\n");
    return 2;
  }
  const bool leak = std::strcmp(argv[1], "ours") == 0;
  QTimer::singleShot(0, &app, [&] {
    if (leak) {
      LeakFromOurCode();
    } else {
      AllocateAndFree();
    }
    app.quit();
  });
  return app.exec();
}
