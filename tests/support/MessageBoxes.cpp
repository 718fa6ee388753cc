/*
 * Searches Qt's top-level widgets for a message box.
 */
#include "tests/support/MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>

namespace jorvane::testsupport {

QMessageBox* VisibleMessageBox() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    // Hidden boxes are listed too, hence the isVisible() test.
    if (auto* box = qobject_cast<QMessageBox*>(widget); box != nullptr && box->isVisible()) return box;
  }
  return nullptr;
}

}  // namespace jorvane::testsupport
