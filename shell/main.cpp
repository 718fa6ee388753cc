#include <QCoreApplication>
#include <QStringList>

#include "shell/Application.h"
#include "shell/Startup.h"
#include "update/UOurThread.h"

int main(int argc, char** argv) {
  jorvane::shell::Application app(argc, argv);
  jorvane::shell::PrepareApplication(app);
  jorvane::shell::CreateMainWindow([] { jorvane::update::StartUpdateCheck(); });
  // jorvane FILE: the loan file in its window as well; with no argument the
  // program starts as it always has.
  jorvane::shell::OpenLoanFilesLater(QCoreApplication::arguments().mid(1));
  return jorvane::shell::RunMainWindow();
}
