#pragma once
// A window's control found by its object name, as a user's tools find it:
// the windows keep their controls to themselves.
//
//   Child<QLineEdit>(d, "TxtNewEnd")->text()

#include <QByteArray>
#include <QWidget>
#include <QtGlobal>

namespace jorvane::testsupport {

// The descendant of `window` named `name`, of type T; a test that names a
// control the window lacks stops at once, saying which.
template <typename T>
T* Child(const QWidget& window, const char* name) {
  T* child = window.findChild<T*>(QString::fromLatin1(name));
  if (child == nullptr) qFatal("%s has no %s of that type", qPrintable(window.objectName()), name);
  return child;
}

}  // namespace jorvane::testsupport
