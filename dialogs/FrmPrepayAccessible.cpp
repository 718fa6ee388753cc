#include "dialogs/FrmPrepayAccessible.h"

#include "forms/FieldAccessible.h"

namespace jorvane::calc {

void InstallPrepayAccessible() {
  InstallFieldAccessible();
  InstallChoiceBoxAccessible();
}

}  // namespace jorvane::calc
