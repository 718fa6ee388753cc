#pragma once
// A widget that shows one picture, with the settings and mouse events of the
// classic desktop image control that the windows' layouts were made for.

#include <QPixmap>
#include <QWidget>

namespace jorvane::platform {

class ImageControl : public QWidget {
  Q_OBJECT

 public:
  explicit ImageControl(QWidget* parent = nullptr);

  // The picture may be empty (a null pixmap). A pixmap's device-pixel ratio
  // is honoured: a 2x picture is laid out at half its pixel size.
  const QPixmap& Picture() const { return picture_; }
  void SetPicture(const QPixmap& picture);
  void ClearPicture() { SetPicture(QPixmap()); }

  // Sizes the control to a non-empty picture, now and on every change of
  // picture; an empty picture leaves the size alone.
  bool AutoSize() const { return auto_size_; }
  void SetAutoSize(bool on);

  // Scales the picture to the whole control.
  bool Stretch() const { return stretch_; }
  void SetStretch(bool on);

  // Centres an unstretched picture; a picture larger than the control is
  // centred too, so both of its sides are cut.
  bool Center() const { return center_; }
  void SetCenter(bool on);

  // Kept for the layouts' sake. The control never fills a background of its
  // own, whatever this says: where the picture does not reach, or is
  // translucent, the parent shows. (An icon with alpha on the banner relies
  // on that without being marked Transparent.)
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool on);

  // Where the picture lands within the control, in control coordinates.
  QRect PictureRect() const;

  QSize sizeHint() const override;

  // A control whose click does something (a handler is bound to Click) is a
  // button; the others are pictures.
  bool Clickable() const;
  // What a left click on the control does, without the mouse: emits Click.
  void PerformClick();

 signals:
  // Left button released over the control after a left press on it. Comes
  // before MouseUp of the same release. A double click's second press does
  // not lead to a second Click.
  void Click();
  // Any button. x and y are in control coordinates; after a press the
  // control keeps receiving the mouse until the last button is up, so they
  // may lie outside it.
  void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
  void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
  // Over the control, or anywhere while it holds the mouse after a press.
  void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int x, int y);

 protected:
  // Called once each time the pointer has left the control. Does nothing
  // here; a derived control that publishes a mouse-leave event overrides it.
  virtual void MouseLeaveNotification() {}

  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void Press(QMouseEvent* event, bool arms_click);
  void PictureChanged();

  QPixmap picture_;
  bool auto_size_ = false;
  bool stretch_ = false;
  bool center_ = false;
  bool transparent_ = false;
  // A left press on the control that its release may turn into a click.
  bool click_armed_ = false;
};

}  // namespace jorvane::platform
