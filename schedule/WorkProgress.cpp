#include "schedule/WorkProgress.h"

#include <QCoreApplication>
#include <QProgressDialog>
#include <QWidget>

#include <utility>

namespace jorvane::schedule {

namespace {
constexpr int kShowAfterMs = 300;
constexpr int kSteps = 1000;
}  // namespace

WorkProgress::WorkProgress(QWidget* owner, QString label, QString objectName)
    : owner_(owner), label_(std::move(label)), objectName_(std::move(objectName)) {
  clock_.start();
  windowShown_ = owner != nullptr && owner->window()->isVisible();
}

WorkProgress::~WorkProgress() = default;

bool WorkProgress::Step(std::int64_t done, std::int64_t total) {
  if (cancelled_ || windowClosed_) return false;
  if (!dialog_) {
    if (clock_.elapsed() < kShowAfterMs) return true;
    dialog_ = std::make_unique<QProgressDialog>(label_, QStringLiteral("取消"), 0, kSteps, owner_);
    dialog_->setObjectName(objectName_);
    dialog_->setWindowTitle(QStringLiteral("Jorvane"));
    dialog_->setWindowModality(Qt::ApplicationModal);
    dialog_->setMinimumDuration(0);
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->show();
  }
  dialog_->setValue(total > 0 ? static_cast<int>(done * kSteps / total) : 0);
  QCoreApplication::processEvents();
  // Closing the window ends the program: stop at once rather than finish.
  if (windowShown_ && (!owner_ || !owner_->window()->isVisible())) windowClosed_ = true;
  if (dialog_->wasCanceled()) cancelled_ = true;
  return !cancelled_ && !windowClosed_;
}

}  // namespace jorvane::schedule
