#include "forms/ChoiceTabStop.h"

#include <QRadioButton>

namespace jorvane::forms {

void KeepTabStopOnChecked(QRadioButton* first, QRadioButton* second) {
  const auto update = [first, second] {
    for (QRadioButton* b : {first, second})
      b->setFocusPolicy(b->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
  };
  update();
  // Exclusive buttons: one toggles whenever the other does.
  QObject::connect(first, &QRadioButton::toggled, first, update);
}

}  // namespace jorvane::forms
