#include "shell/Application.h"

int main(int argc, char** argv) {
  jorvane::shell::Application app(argc, argv);
  return 0;
}
