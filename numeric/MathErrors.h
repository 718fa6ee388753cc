#pragma once
// Errors raised by the arithmetic. Their what() is the text the user sees in
// the general error handler's box, so the wording is fixed.

#include <stdexcept>
#include <string>

namespace jorvane::numeric {

// Common base so a handler can tell arithmetic faults from anything else.
class MathError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class EZeroDivide : public MathError {
 public:
  EZeroDivide() : MathError("Floating point division by zero") {}
};

class EInvalidOp : public MathError {
 public:
  EInvalidOp() : MathError("Invalid floating point operation") {}
};

class EOverflow : public MathError {
 public:
  EOverflow() : MathError("Floating point overflow") {}
};

// A text that does not read as a number where a number was required: the
// update check's version file, or the text of a value that is not a number
// when it is rounded. The message quotes the text as given.
class EConvertError : public std::runtime_error {
 public:
  explicit EConvertError(const std::string& text)
      : std::runtime_error("'" + text + "' is not a valid floating point value") {}
};

}  // namespace jorvane::numeric
