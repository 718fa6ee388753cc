#pragma once
// Answering the program's file dialog as a user does: the name it offers is
// read, another file is picked, and Save is pressed.

#include <QString>

#include <functional>

namespace jorvane::testsupport {

struct FileChoice {
  QString dialog;   // the dialog's object name; empty when none opened
  QString offered;  // the file name it offered
};

// Runs `open`, which opens a modal file dialog; that dialog is answered with
// `path` on the next turn of the event loop.
FileChoice ChooseFile(const QString& path, const std::function<void()>& open);

}  // namespace jorvane::testsupport
