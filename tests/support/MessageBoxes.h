#pragma once
// Finding the message box the program has put on view (the update check's
// question, say), whoever made it.

class QMessageBox;

namespace jorvane::testsupport {

// The first visible top-level message box, or null when none is open.
QMessageBox* VisibleMessageBox();

}  // namespace jorvane::testsupport
