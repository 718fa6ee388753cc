#pragma once
// How the command line's messages show an argument it was given, which may
// hold anything: never raw control characters or ill-formed bytes, which a
// terminal would act on or garble. Qt-free.

#include <string>
#include <string_view>

namespace jorvane::cli {

// A text of the command line as a message shows it: control characters
// (U+0000..U+001F, U+007F..U+009F) and the bytes of ill-formed UTF-8
// sequences (numeric/Utf8.h) as \xNN, one for each byte; the rest as given.
// Longer than 64 characters (code points and such bytes), it is cut after 64
// with "…".
//   "\x1B[2J" (ESC [ 2 J, which clears a terminal) -> the text \x1B[2J
std::string Echo(std::string_view text);
// The same, whole: for texts that must be shown in full (a file's name, a
// message that quotes a loan file's key).
std::string Escape(std::string_view text);

}  // namespace jorvane::cli
