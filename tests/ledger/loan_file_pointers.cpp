// Reads loan files from standard input, one after another, each ended by a
// NUL byte (which no JSON text holds), and prints a line for each: "read", or
// the JSON pointer its refusal names in brackets, then the message.
#include <iostream>
#include <iterator>
#include <string>

#include "ledger/LoanFile.h"
#include "ledger/Refused.h"

int main() {
  std::ios::sync_with_stdio(false);
  const std::string input{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
  std::size_t from = 0;
  while (from < input.size()) {
    std::size_t end = input.find('\0', from);
    if (end == std::string::npos) end = input.size();
    try {
      jorvane::ledger::ReadLoanFile(std::string_view(input).substr(from, end - from));
      std::cout << "read\n";
    } catch (const jorvane::ledger::Refused& refused) {
      std::cout << "[" << refused.Field() << "] " << refused.what() << "\n";
    }
    from = end + 1;
  }
  return 0;
}
