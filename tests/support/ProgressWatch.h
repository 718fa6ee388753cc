#pragma once
// Long tasks show a progress dialog and wait in its event loop; a test meets
// the dialog by watching for it while the task runs.

#include <QString>

#include <functional>

class QObject;
class QProgressDialog;

namespace jorvane::testsupport {

// Runs `task` while checking every 20 ms whether the progress dialog named
// `name` below `owner` is on view; `onShown` is given the dialog each time it
// is. True when the dialog was seen.
bool WatchProgress(QObject* owner, const QString& name, const std::function<void(QProgressDialog&)>& onShown,
                   const std::function<void()>& task);

// The usual `onShown`: the user's cancel.
void CancelProgress(QProgressDialog& dialog);

}  // namespace jorvane::testsupport
