// libFuzzer target for the loan file, the ledger's outside input: any bytes
// are read or refused (Refused, never another exception, a crash or UB), and
// a loan that reads is written the one way it reads back:
// Read(Write(loan)) == loan, and Write of that gives the same bytes again.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ledger/LoanFile.h"
#include "ledger/Refused.h"

using namespace jorvane::ledger;

namespace {

[[noreturn]] void Violated(const char* what, const std::string& written) {
  std::fprintf(stderr, "property violated: %s\n  written:\n%s\n", what, written.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Loan loan;
  try {
    loan = ReadLoanFile(bytes);
  } catch (const Refused&) {
    return 0;
  }
  const std::string written = WriteLoanFile(loan);
  Loan again;
  try {
    again = ReadLoanFile(written);
  } catch (const Refused& refused) {
    Violated(refused.what(), written);
  }
  if (!(again == loan)) Violated("Read(Write(loan)) != loan", written);
  if (WriteLoanFile(again) != written) Violated("Write(Read(Write(loan))) != Write(loan)", written);
  return 0;
}
