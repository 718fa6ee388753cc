#pragma once
// The classic desktop label: a caption that can size itself to its text and
// that reports clicks and mouse presses (QLabel reports neither).

#include <QLabel>

namespace jorvane::platform {

class Label : public QLabel {
  Q_OBJECT

 public:
  explicit Label(QWidget* parent = nullptr);

  // Sizes the label to its text on every SetCaption(); a fixed label keeps
  // its size.
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool on);

  // A label whose click does something (a handler is bound to Click) is a
  // link; the others are captions.
  bool Clickable() const;
  // What a left click on the label does, without the mouse: emits Click.
  void PerformClick();

 signals:
  // Left button pressed and released over the label.
  void Click();
  // Any button going down on the label.
  void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
  // The program wrote a caption through SetCaption().
  void CaptionChanged(const QString& text);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool autoSize_ = false;
  bool clickArmed_ = false;
};

// Writes a caption the way the classic label does: a self-sizing label takes
// the size of its new text at once. Works on any QLabel.
void SetCaption(QLabel* label, const QString& text);

}  // namespace jorvane::platform
