#pragma once
// Meeting the modal window an action opens: the action's call waits in the
// window's own event loop, so the test looks at the window from a timer of
// that loop, then closes it.
//
//   InModal<TFrmPlan>([&] { act->trigger(); }, [&](TFrmPlan& w) { ... });

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace jorvane::testsupport {

// Runs `open`; once a modal window of type Window is up, `inside` is given it
// on the next turn of its event loop and the window is closed. True when such
// a window opened. The timer goes with the call, so a window that never opens
// leaves nothing behind for a later test.
template <typename Window>
bool InModal(const std::function<void()>& open, const std::function<void(Window&)>& inside) {
  bool seen = false;
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    auto* w = qobject_cast<Window*>(QApplication::activeModalWidget());
    if (w == nullptr) return;
    seen = true;
    inside(*w);
    w->close();
  });
  timer.start(0);
  open();
  return seen;
}

}  // namespace jorvane::testsupport
