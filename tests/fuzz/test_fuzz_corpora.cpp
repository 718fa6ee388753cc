// The fuzz targets' properties in every test run, not only in the clang
// fuzzing stage: each saved input of fuzz/corpus/<target>/ goes through its
// target's checks, which abort on a violated property. The targets are
// compiled in with their entry points renamed (see CMakeLists.txt).
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int FuzzNumberText(const std::uint8_t* data, std::size_t size);
extern "C" int FuzzHttpReader(const std::uint8_t* data, std::size_t size);
extern "C" int FuzzLoanFile(const std::uint8_t* data, std::size_t size);

namespace {

using Target = int (*)(const std::uint8_t*, std::size_t);

// Feeds every file of the corpus folder; returns how many there were.
int Replay(const char* name, Target target) {
  const std::filesystem::path folder = std::filesystem::path(JORVANE_FUZZ_CORPUS) / name;
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    SCOPED_TRACE(entry.path().string());
    EXPECT_EQ(target(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
    ++files;
  }
  return files;
}

TEST(FuzzCorpora, NumberTextProperties) { EXPECT_GT(Replay("fuzz_number_text", FuzzNumberText), 0); }
TEST(FuzzCorpora, HttpReaderProperties) { EXPECT_GT(Replay("fuzz_http_reader", FuzzHttpReader), 0); }
TEST(FuzzCorpora, LoanFileProperties) { EXPECT_GT(Replay("fuzz_loan_file", FuzzLoanFile), 0); }

}  // namespace
