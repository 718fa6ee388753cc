#pragma once
// A drop-down list whose Change signal, like the classic combo box's change
// event, reports only selections the user makes: every item picked with the
// mouse or stepped to with the keyboard or the wheel, but never a selection
// the program sets, nor a pick of the item already selected.

#include <QComboBox>

namespace jorvane::platform {

class ComboBox : public QComboBox {
  Q_OBJECT

 public:
  explicit ComboBox(QWidget* parent = nullptr);

  void showPopup() override;

 signals:
  void Change();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  // The selection when the user's input began; activated() compares with it.
  int before_ = -1;
};

}  // namespace jorvane::platform
