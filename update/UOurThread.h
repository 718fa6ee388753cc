#pragma once
// The background update check: a worker thread that asks TAutoUpdate whether
// a newer version is published and, if so, offers the download page.
//
// The worker talks to the user through the user-interface thread: it hands
// each box over and waits for the answer while the user-interface thread goes
// on. The boxes are non-modal and have no owner, so the main window stays
// usable (a calculation can be made) while one is open; the download page is
// opened from the user-interface thread too.
//
// Lifetime: a worker starts as it is created, is never waited for and never
// stopped, and deletes itself (on the user-interface thread) when its run has
// ended. Closing the application never waits for it. Once the application is
// asked to quit (its Quit event, which also closes the open boxes; else
// aboutToQuit; else its destruction), workers hand nothing more to the
// user-interface thread: a box closed after that gives no answer, and a
// worker that would go on - or is still waiting for the server - waits until
// the process ends. Its object is deliberately leaked then, since a running
// QThread must not be destroyed; nothing is opened and no Qt object is
// touched while the application is torn down. Two corners are accepted: a
// server that answers in the very moment of exit still has its few bytes
// read as a number, and should a quit ever be refused (no window of this
// program refuses to close), running workers stay parked for good.

#include "assets/WebAddresses.h"

#include <QMessageBox>
#include <QString>
#include <QThread>

#include <functional>

namespace jorvane::update {

// One of the worker's boxes, as the user would see it.
struct UpdateBox {
  QString caption;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
};

// Tests answer the boxes in place of the user: the presenter runs on the
// user-interface thread and returns the button pressed. An empty function
// restores the real box. Set it on the user-interface thread only.
using BoxPresenter = std::function<QMessageBox::StandardButton(const UpdateBox& box)>;
void SetBoxPresenter(BoxPresenter presenter);

// The two boxes; `downloadAddress` goes into the failure text.
UpdateBox QuestionBox();
UpdateBox OpenFailedBox(const QString& downloadAddress);

class TOurThread final : public QThread {
  Q_OBJECT

 public:
  // Creates the worker already running. Heap only (new); it deletes itself.
  // Create it on the user-interface thread. Throws std::runtime_error
  // "Thread creation error: <cause>" when the system refuses the thread.
  explicit TOurThread(QString versionFileAddress = QString::fromLatin1(assets::kVersionFileAddress),
                      QString downloadAddress = QString::fromLatin1(assets::kDownloadAddress),
                      double currentVersion = 1.0);

 protected:
  void run() override;

 private:
  ~TOurThread() override;

  // One check: fetch, compare, ask, open, report. Ends silently on any error.
  void Execute();
  // Runs `task` on the user-interface thread, which calls the reply it is
  // given once, then or later; waits for that reply.
  int OnUiThread(std::function<void(std::function<void(int)> reply)> task);
  QMessageBox::StandardButton Ask(const UpdateBox& box);
  // False when the launcher raised an error.
  bool OpenDownloadPage();

  const QString versionFileAddress_;
  const QString downloadAddress_;
  const double currentVersion_;
};

// What the main window's show handler calls: starts one check in the
// background and returns at once. The returned worker deletes itself; keep
// it, if at all, in a QPointer.
TOurThread* StartUpdateCheck();

}  // namespace jorvane::update
