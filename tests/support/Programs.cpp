#include "tests/support/Programs.h"

#include "tests/support/GuardTimes.h"

#include <QDebug>
#include <QProcess>

namespace jorvane::testsupport {

QByteArray Output(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(kToolGuardMs) || process.exitStatus() != QProcess::NormalExit ||
      process.exitCode() != 0) {
    qWarning() << program << arguments << process.readAllStandardError();
    return {};
  }
  return process.readAllStandardOutput();
}

}  // namespace jorvane::testsupport
