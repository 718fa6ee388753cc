#pragma once
// The main window: borderless and dressed in artwork, with the banner as its
// move area, minimise and close image buttons, the home-page links and the
// calculator panel in the middle.
//
// Every entry from Qt into a handler runs inside the general error handler's
// guard.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <functional>

#include "calc/UFrmGjj.h"
#include "platform/ImageControl.h"
#include "platform/ImageList.h"
#include "platform/Label.h"

namespace jorvane::shell {

class TMyImage;

// Where a window of `window` size goes when it is centred on `screen` (the
// whole screen, taskbar included): half the room left over on each axis,
// truncated, and never before the screen's own left or top edge.
QPoint CentredPosition(const QRect& screen, const QSize& window);

class TFrmMain : public QWidget {
  Q_OBJECT

 public:
  explicit TFrmMain(QWidget* parent = nullptr);
  ~TFrmMain() override;

  // The controls, named as in the layout (objectName() is the same).
  jorvane::platform::ImageControl *Image1, *Image2, *Image3;
  QWidget* Panel1;
  TMyImage *BtnClose, *BtnMini;
  // The buttons' looks: minimise normal, hover; close normal, hover.
  jorvane::platform::ImageList ImageList1;
  calc::TFrmGjj* FrmGjj1;
  jorvane::platform::Label* Label1;
  jorvane::platform::ImageControl* Image4;
  jorvane::platform::Label *Label2, *Label3, *Label4, *Label5, *Label6, *Label7;

  // What the first show starts before the window is placed: the update check.
  // Start-up sets it; left empty, the first show starts nothing.
  std::function<void()> StartUpdateCheck;

 public slots:
  void Panel1MouseDown();
  void BtnCloseClick();
  void BtnCloseMouseMove();
  void BtnCloseMouseLeave();
  void BtnMiniMouseLeave();
  void BtnMiniMouseMove();
  void BtnMiniClick();
  void Label6Click();
  void FrmGjj1Label4Click();
  void FormShow();

 public:
  // The first show runs FormShow, then centres the window on the primary
  // screen, both before the window is mapped.
  void setVisible(bool visible) override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void BuildLayout();
  void HostCalculatorPanel();
  void BindEvents();
  void ShowButtonImage(TMyImage* button, int index);
  void FollowPointer();
  void StopFollowing();

  bool shownOnce_ = false;
  // The window follows the pointer itself where the window system offers no
  // move of its own; the press it started from:
  bool following_ = false;
  QPoint pressGlobal_;
  QPoint pressWindowPos_;
};

// The one main window; set by start-up, destroyed at shut-down.
extern TFrmMain* FrmMain;

}  // namespace jorvane::shell
