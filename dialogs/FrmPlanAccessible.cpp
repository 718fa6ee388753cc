#include "dialogs/FrmPlanAccessible.h"

#include "forms/FieldAccessible.h"

namespace jorvane::calc {

void InstallPlanAccessible() {
  InstallFieldAccessible();
  InstallChoiceBoxAccessible();
}

}  // namespace jorvane::calc
