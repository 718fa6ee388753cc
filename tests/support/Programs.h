#pragma once
// Running the real programs that read what we write (python3's csv module,
// poppler's pdftotext and pdfinfo).

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace jorvane::testsupport {

// Runs `program` to its end (at most kToolGuardMs) and gives what it printed
// on standard output; empty, with a warning that names it and shows its
// standard error, when it failed or did not finish.
QByteArray Output(const QString& program, const QStringList& arguments);

}  // namespace jorvane::testsupport
