/*
 * Runs the xdotool program and reduces its outcome to true or false.
 */
#include "tests/support/Xdotool.h"

#include <QProcess>

#include "tests/support/GuardTimes.h"

namespace jorvane::testsupport {

bool Xdotool(const QStringList& arguments) {
  QProcess process;
  process.start(QStringLiteral("xdotool"), arguments);
  // A program that cannot start fails the wait.
  return process.waitForFinished(kXdotoolGuardMs) && process.exitCode() == 0;
}

}  // namespace jorvane::testsupport
