#pragma once
// Dates of the ledger's tests by their texts.

#include <optional>
#include <stdexcept>
#include <string>

#include "ledger/Date.h"

namespace jorvane::ledger::testing {

// The date a test writes as YYYY-MM-DD; a mistyped one fails loudly.
inline Date D(const char* text) {
  const auto date = Date::Parse(text);
  if (!date) throw std::invalid_argument(std::string("not a date: ") + text);
  return *date;
}

inline std::string Shown(const std::optional<Date>& date) { return date ? date->Text() : "none"; }

}  // namespace jorvane::ledger::testing
