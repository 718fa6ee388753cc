#pragma once
// Start-up and shut-down of the program:
//
//   jorvane::shell::Application app(argc, argv);
//   jorvane::shell::PrepareApplication(app);
//   jorvane::shell::CreateMainWindow(startUpdateCheck);
//   return jorvane::shell::RunMainWindow();

#include <QStringList>

#include <functional>

class QApplication;
class QString;
namespace jorvane::shell {

class TFrmMain;

// The Windows faces the layouts name, mapped to installed faces with the same
// Chinese glyphs: "宋体" and "新宋体" to a Song face, "楷体" to a Kai face,
// "MS Sans Serif" to a sans face.
void InstallFontSubstitutions();

// Qt's own texts (the buttons of the message boxes, the file and print
// dialogs) in Simplified Chinese, whatever the locale, as the rest of the
// program; its own texts are not Qt's and stay as they are.
void InstallQtTranslations(QApplication& app);

// What start-up says when the system has no face for the program's Chinese
// texts (in English too, which any font shows); empty when it has.
QString MissingFontsNotice();

// Fonts, Qt's translations, the message boxes' icons, the application icon
// (the taskbar's and every window's) and the name the desktop knows the
// program by. Says once, in the error handler's box, when the Chinese fonts
// are missing.
void PrepareApplication(QApplication& app);

// Creates FrmMain, hidden, with the calculator panel inside. Its first show
// calls `startUpdateCheck` (may be empty).
TFrmMain* CreateMainWindow(std::function<void()> startUpdateCheck);

// Opens each loan file named in `files` (the program's arguments, Qt's own
// taken out) in a loan window over FrmMain once the event loop runs; a file
// that does not read is named in a box and opens nothing.
void OpenLoanFilesLater(const QStringList& files);
// Shows FrmMain, runs the event loop until the program is told to end,
// destroys FrmMain and returns the loop's exit code.
int RunMainWindow();

}  // namespace jorvane::shell
