#include "shell/FrmMainAccessible.h"

#include <QAccessibleWidget>

#include "calc/FrmGjjAccessible.h"
#include "shell/UFrmMain.h"
#include "shell/UMyImage.h"

namespace jorvane::shell {

namespace {

QAccessibleInterface* Factory(const QString& className, QObject* object) {
  if (className != QLatin1String(TFrmMain::staticMetaObject.className())) return nullptr;
  auto* window = qobject_cast<TFrmMain*>(object);
  return window ? new QAccessibleWidget(window, QAccessible::Window) : nullptr;
}

}  // namespace

void InstallAccessibleInterfaces() {
  static const bool installed = [] {
    calc::InstallAccessibleInterfaces();
    QAccessible::installFactory(Factory);
    return true;
  }();
  (void)installed;
}

void MakeAccessible(TFrmMain& w) {
  InstallAccessibleInterfaces();
  // The banner's title is the window's name, as the taskbar shows it.
  w.setAccessibleName(w.windowTitle());
  w.BtnMini->setAccessibleName(QStringLiteral("最小化"));
  w.BtnClose->setAccessibleName(QStringLiteral("关闭"));
}

}  // namespace jorvane::shell
