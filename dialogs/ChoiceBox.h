#pragma once
// A plain box holding radio buttons (the two choices of a prepayment, 调整方式);
// a screen reader sees it as a group named by its accessible name. Nothing
// here changes what is seen.

#include <QWidget>

namespace jorvane::dialogs {

class ChoiceBox : public QWidget {
  Q_OBJECT

 public:
  using QWidget::QWidget;
};

// Registers the group's interface with Qt's accessibility factory; safe to
// call more than once, and called before any box is made.
void InstallChoiceBoxAccessible();

}  // namespace jorvane::dialogs
