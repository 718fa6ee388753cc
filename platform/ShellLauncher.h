#pragma once
// Hands a web address to the desktop, which opens it in the user's browser.
// Callers ignore the result; a launch that fails changes nothing.

#include <functional>

class QString;
class QWidget;

namespace jorvane::platform {

// Asks the desktop to perform `verb` ("open", or empty for the default
// action) on `address`. `owner` is the window the page is opened for; it may
// be null. Returns 0 when the desktop accepted the address, -1 otherwise.
int OpenWithShell(QWidget* owner, const QString& verb, const QString& address);

// Replaces what OpenWithShell does (tests count calls or make it fail or
// throw). An empty function restores the desktop launcher. Not for use while
// another thread may be launching.
using Launcher = std::function<int(QWidget* owner, const QString& verb, const QString& address)>;
void SetLauncher(Launcher launcher);

}  // namespace jorvane::platform
