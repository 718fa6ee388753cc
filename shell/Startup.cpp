#include "shell/Startup.h"

#include <QApplication>
#include <QFont>
#include <QIcon>

#include <utility>

#include "assets/Artwork.h"
#include "shell/UFrmMain.h"

namespace jorvane::shell {

void InstallFontSubstitutions() {
  const QString song = QStringLiteral("AR PL UMing CN");
  const QString kai = QStringLiteral("AR PL UKai CN");
  const QString sans = QStringLiteral("WenQuanYi Zen Hei");
  QFont::insertSubstitutions(QStringLiteral("宋体"), {song, sans});
  QFont::insertSubstitutions(QStringLiteral("新宋体"), {song, sans});
  QFont::insertSubstitutions(QStringLiteral("楷体"), {kai, song, sans});
  QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), {sans, song});
}

void PrepareApplication(QApplication&) {
  InstallFontSubstitutions();
  QIcon icon;
  for (qreal dpr : {1.0, 2.0})
    icon.addPixmap(jorvane::assets::RenderArtwork(QString::fromLatin1(jorvane::assets::kAppIcon), dpr));
  QApplication::setWindowIcon(icon);
  // Lets the desktop match the window to the program's launcher entry.
  QGuiApplication::setDesktopFileName(QStringLiteral("com.jorvane.Jorvane"));
}

TFrmMain* CreateMainWindow(std::function<void()> startUpdateCheck) {
  FrmMain = new TFrmMain();
  FrmMain->StartUpdateCheck = std::move(startUpdateCheck);
  return FrmMain;
}

int RunMainWindow() {
  FrmMain->show();
  const int code = QApplication::exec();
  delete FrmMain;
  FrmMain = nullptr;
  return code;
}

}  // namespace jorvane::shell
