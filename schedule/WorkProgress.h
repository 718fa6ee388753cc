#pragma once
// The progress of long work from a window (a calculation, an export, a
// print): after 300 ms a modal dialog shows how far it has got, with "取消";
// while it shows, the window keeps painting. Quick work finishes before it
// would appear. One for all, so that every long wait looks and cancels alike.

#include <QElapsedTimer>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>

class QProgressDialog;
class QWidget;

namespace jorvane::schedule {

class WorkProgress {
 public:
  // The dialog says `label` and is named `objectName`.
  WorkProgress(QWidget* owner, QString label, QString objectName);
  ~WorkProgress();

  // Reports `done` of `total` steps; false once the user cancelled or the
  // window was closed (the program is ending), when the work should stop.
  bool Step(std::int64_t done, std::int64_t total);

  bool Cancelled() const { return cancelled_; }
  bool WindowClosed() const { return windowClosed_; }

 private:
  QPointer<QWidget> owner_;
  QString label_;
  QString objectName_;
  QElapsedTimer clock_;
  std::unique_ptr<QProgressDialog> dialog_;
  bool windowShown_ = false;
  bool cancelled_ = false;
  bool windowClosed_ = false;
};

}  // namespace jorvane::schedule
