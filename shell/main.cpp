#include "shell/Application.h"
#include "shell/Startup.h"
#include "update/UOurThread.h"

int main(int argc, char** argv) {
  jorvane::shell::Application app(argc, argv);
  jorvane::shell::PrepareApplication(app);
  jorvane::shell::CreateMainWindow([] { jorvane::update::StartUpdateCheck(); });
  return jorvane::shell::RunMainWindow();
}
