/*
 * Tries the documents folder before home, testing that it is a directory because
 * writableLocation() may name one that does not exist.
 */
#include "platform/SaveFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace jorvane::platform {

QString SaveFolder() {
  if (qEnvironmentVariableIsEmpty("HOME")) return QDir::currentPath();
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
  return QDir::homePath();
}

}  // namespace jorvane::platform
