#include "tests/support/ProgressWatch.h"

#include <QProgressDialog>
#include <QTimer>

namespace jorvane::testsupport {

bool WatchProgress(QObject* owner, const QString& name, const std::function<void(QProgressDialog&)>& onShown,
                   const std::function<void()>& task) {
  bool seen = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, owner, [&] {
    if (auto* dialog = owner->findChild<QProgressDialog*>(name); dialog != nullptr && dialog->isVisible()) {
      seen = true;
      onShown(*dialog);
    }
  });
  poll.start(20);
  task();
  poll.stop();
  return seen;
}

void CancelProgress(QProgressDialog& dialog) { dialog.cancel(); }

}  // namespace jorvane::testsupport
