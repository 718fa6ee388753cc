#include "shell/Startup.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QProxyStyle>
#include <QStringList>
#include <QTimer>
#include <QTranslator>

#include <utility>

#include "assets/Artwork.h"
#include "loanview/LedgerEntry.h"
#include "platform/ErrorHandler.h"
#include "platform/FontCoverage.h"
#include "shell/UFrmMain.h"

namespace jorvane::shell {
namespace {

// The message boxes' signs as scalable pictures: the style's own are small
// bitmaps, blurred when a high-density screen scales them up.
class BoxIconStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;

  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override {
    switch (icon) {
      case SP_MessageBoxCritical: return QIcon(QString::fromLatin1(jorvane::assets::kBoxStop));
      case SP_MessageBoxInformation: return QIcon(QString::fromLatin1(jorvane::assets::kBoxInformation));
      default: return QProxyStyle::standardIcon(icon, option, widget);
    }
  }
};

}  // namespace

void InstallFontSubstitutions() {
  const QString song = QStringLiteral("AR PL UMing CN");
  const QString kai = QStringLiteral("AR PL UKai CN");
  const QString sans = QStringLiteral("WenQuanYi Zen Hei");
  QFont::insertSubstitutions(QStringLiteral("宋体"), {song, sans});
  QFont::insertSubstitutions(QStringLiteral("新宋体"), {song, sans});
  QFont::insertSubstitutions(QStringLiteral("楷体"), {kai, song, sans});
  QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), {sans, song});
}

void InstallQtTranslations(QApplication& app) {
  auto* translator = new QTranslator(&app);
  if (translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(translator);
  else
    delete translator;
}

QString MissingFontsNotice() {
  // The faces the windows ask for, with words of every window.
  const QString missing = platform::MissingCharacters(QStringLiteral("公积金贷款计算器还款计划利率"),
                                                      QFont(QStringLiteral("宋体")));
  if (missing.isEmpty()) return {};
  return QStringLiteral(
             "This system has no Chinese fonts: the program's texts show as boxes, and PDF files cannot be "
             "exported. Install the packages %1.\n\n"
             "系统中没有中文字体：程序中的文字无法显示，也不能导出 PDF 文件。请安装 %1 软件包。")
      .arg(QLatin1String(platform::kChineseFontPackages));
}

void PrepareApplication(QApplication& app) {
  InstallFontSubstitutions();
  InstallQtTranslations(app);
  QApplication::setStyle(new BoxIconStyle(QApplication::style()->name()));
  QIcon icon;
  for (qreal dpr : {1.0, 2.0})
    icon.addPixmap(jorvane::assets::RenderArtwork(QString::fromLatin1(jorvane::assets::kAppIcon), dpr));
  QApplication::setWindowIcon(icon);
  // Lets the desktop match the window to the program's launcher entry.
  QGuiApplication::setDesktopFileName(QStringLiteral("com.jorvane.Jorvane"));
  const QString notice = MissingFontsNotice();
  if (!notice.isEmpty()) platform::ShowFailure(notice);
}

TFrmMain* CreateMainWindow(std::function<void()> startUpdateCheck) {
  FrmMain = new TFrmMain();
  FrmMain->StartUpdateCheck = std::move(startUpdateCheck);
  return FrmMain;
}

void OpenLoanFilesLater(const QStringList& files) {
  for (const QString& file : files) {
    QTimer::singleShot(0, FrmMain, [file] {
      jorvane::platform::Guarded([&] { jorvane::loanview::OpenLoanFile(file, FrmMain); });
    });
  }
}

int RunMainWindow() {
  FrmMain->show();
  const int code = QApplication::exec();
  delete FrmMain;
  FrmMain = nullptr;
  return code;
}

}  // namespace jorvane::shell
