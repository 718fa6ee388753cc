#pragma once
// The general error handler: where every error raised while an event is
// handled ends. It shows the error's message in a modal box titled "Jorvane"
// with an OK button and the stop icon; the event loop then goes on.
//
// Exceptions must never unwind through Qt's own frames, so every entry from
// Qt into our handlers runs inside Guarded().

#include <exception>
#include <functional>
#include <utility>

class QString;

namespace jorvane::platform {

// An error that ends the handler without any message (the toolkit's "abort").
class SilentAbort : public std::exception {
 public:
  const char* what() const noexcept override { return "Operation aborted"; }
};

// The box text for a message: a full stop is appended when the message is not
// empty and its last character sorts after "." (any non-ASCII character does).
//   "Floating point overflow" -> "Floating point overflow."
//   "Done." -> "Done.";  "(x)" -> "(x)";  "" -> ""
QString ErrorBoxText(const QString& message);

// Shows `error` as told above (or drops it, for SilentAbort). Ends any mouse
// grab first so the box can be answered.
void HandleError(const std::exception& error);
void HandleUnknownError();

// A failure the program words itself in full (a file that could not be
// written, and why): the same box, the text exactly as given.
void ShowFailure(const QString& text);

// Tests see what the handler would show instead of a blocking box: the
// presenter receives the title and the text. An empty function restores the
// message box.
using ErrorPresenter = std::function<void(const QString& title, const QString& text)>;
void SetErrorPresenter(ErrorPresenter presenter);

// Runs `f`; whatever it throws goes to the general error handler.
template <typename F>
void Guarded(F&& f) noexcept {
  try {
    std::forward<F>(f)();
  } catch (const std::exception& e) {
    HandleError(e);
  } catch (...) {
    HandleUnknownError();
  }
}

}  // namespace jorvane::platform
