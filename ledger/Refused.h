#pragma once
// A loan the ledger will not compute, and the field that makes it so. The
// field is the loan's own key ("first_due", "months"); the reader of a loan
// file puts its place in the file in front of it.

#include <stdexcept>
#include <string>

namespace jorvane::ledger {

class Refused : public std::runtime_error {
 public:
  Refused(const std::string& field, const std::string& why)
      : std::runtime_error(field + ": " + why), field_(field) {}
  const std::string& Field() const { return field_; }

 private:
  std::string field_;
};

}  // namespace jorvane::ledger
