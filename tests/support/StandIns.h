#pragma once
// Stand-ins for what would block a test or reach outside it: the general
// error handler's box, the update check's boxes and the desktop launcher.
// Set through one object, which puts the real ones back on Restore() or when
// it goes, also when a check fails halfway through a test:
//
//   StandIns standIns_;  // members of the test class
//   QStringList shown_;
//   void init() { standIns_.Errors(shown_); }
//   void cleanup() { standIns_.Restore(); }

#include "platform/ErrorHandler.h"
#include "platform/ShellLauncher.h"
#include "update/UOurThread.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

namespace jorvane::testsupport {

class StandIns {
 public:
  StandIns() = default;
  ~StandIns() { Restore(); }
  StandIns(const StandIns&) = delete;
  StandIns& operator=(const StandIns&) = delete;

  // What the general error handler would show goes to `presenter`.
  StandIns& Errors(platform::ErrorPresenter presenter) {
    platform::SetErrorPresenter(std::move(presenter));
    restoreErrors_ = [] { platform::SetErrorPresenter({}); };
    return *this;
  }
  // ... or is added to `shown` as "title: text", which it empties first.
  StandIns& Errors(QStringList& shown) {
    shown.clear();
    return Errors([&shown](const QString& title, const QString& text) { shown << title + ": " + text; });
  }
  // Web addresses go to `launcher` instead of the desktop.
  StandIns& Launches(platform::Launcher launcher) {
    platform::SetLauncher(std::move(launcher));
    restoreLaunches_ = [] { platform::SetLauncher({}); };
    return *this;
  }
  // The update check's boxes are answered by `presenter`. Only a test that
  // calls this links the update check: the real box is put back through
  // what is kept here, not named by Restore().
  StandIns& Boxes(update::BoxPresenter presenter) {
    update::SetBoxPresenter(std::move(presenter));
    restoreBoxes_ = [] { update::SetBoxPresenter({}); };
    return *this;
  }

  // The real box, launcher and boxes again, for each that was replaced.
  void Restore() {
    for (std::function<void()>* restore : {&restoreErrors_, &restoreLaunches_, &restoreBoxes_}) {
      if (*restore) std::exchange(*restore, nullptr)();
    }
  }

 private:
  std::function<void()> restoreErrors_, restoreLaunches_, restoreBoxes_;
};

}  // namespace jorvane::testsupport
