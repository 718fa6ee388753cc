/*
 * Queues the answer to a modal file dialog before open() blocks, so that the dialog's own event
 * loop runs it.
 */
#include "tests/support/FileDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QTimer>

namespace jorvane::testsupport {

FileChoice ChooseFile(const QString& path, const std::function<void()>& open) {
  FileChoice choice;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    choice.dialog = dialog->objectName();
    // value(0) gives an empty path when nothing is selected, which leaves offered empty instead of
    // failing.
    choice.offered = QFileInfo(dialog->selectedFiles().value(0)).fileName();
    dialog->setDirectory(QFileInfo(path).absolutePath());
    dialog->selectFile(path);
    QMetaObject::invokeMethod(dialog, "accept");  // as the dialog's Save button does
  });
  open();
  return choice;
}

}  // namespace jorvane::testsupport
