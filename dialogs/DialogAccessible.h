#pragma once
// What the windows opened from the schedule table's menu tell a screen
// reader, alike in each: fields named by a text or by their caption (which
// the name follows when the program rewrites it), the message under a field
// its description, and a line out of the keyboard's reach announced when it
// appears. Nothing here changes what is seen.

#include <QString>

#include <utility>
#include <vector>
#include "platform/Label.h"

class QLineEdit;
class QWidget;

namespace jorvane::dialogs {

struct AccessibleWindow {
  std::vector<std::pair<QWidget*, QString>> names;
  // Fields named by their captions, kept so as the captions change.
  std::vector<std::pair<QLineEdit*, platform::Label*>> captioned;
  // Error messages and the fields they are of.
  std::vector<std::pair<platform::Label*, QLineEdit*>> errors;
  // Lines announced as alerts when they get a text.
  std::vector<platform::Label*> announced;
};

// Registers the interfaces the windows' controls need (the panel's and the
// group of choices) with Qt's accessibility factory; safe to call more than
// once. Qt keeps the first interface it made for an object, so each window
// calls this before it makes a control.
void InstallAccessible();

void MakeAccessible(const AccessibleWindow& window);

}  // namespace jorvane::dialogs
