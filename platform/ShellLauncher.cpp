#include "platform/ShellLauncher.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

#include <utility>

namespace jorvane::platform {
namespace {

Launcher& CurrentLauncher() {
  static Launcher launcher;
  return launcher;
}

int OpenWithDesktop(QWidget*, const QString&, const QString& address) {
  // The desktop applies its default action to a web address; "open" is that
  // action, so the verb needs no further handling here.
  return QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode)) ? 0 : -1;
}

}  // namespace

int OpenWithShell(QWidget* owner, const QString& verb, const QString& address) {
  const Launcher& launcher = CurrentLauncher();
  return launcher ? launcher(owner, verb, address) : OpenWithDesktop(owner, verb, address);
}

void SetLauncher(Launcher launcher) { CurrentLauncher() = std::move(launcher); }

}  // namespace jorvane::platform
