#include "shell/UFrmMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

#include "assets/Artwork.h"
#include "assets/WebAddresses.h"
#include "calc/UFrmGjj.h"
#include "loanview/LedgerEntry.h"
#include "loanview/UFrmLedger.h"
#include "platform/Controls.h"
#include "platform/ErrorHandler.h"
#include "platform/ImageControl.h"
#include "platform/Label.h"
#include "platform/ShellLauncher.h"
#include "shell/FrmMainAccessible.h"
#include "shell/FrmMainLayout.h"
#include "shell/UMyImage.h"

using jorvane::calc::TFrmGjj;
using jorvane::platform::Guarded;
using jorvane::platform::ImageControl;
using jorvane::platform::Label;

namespace jorvane::shell {

TFrmMain* FrmMain = nullptr;

QPoint CentredPosition(const QRect& screen, const QSize& window) {
  const int left = std::max(0, (screen.width() - window.width()) / 2);
  const int top = std::max(0, (screen.height() - window.height()) / 2);
  return screen.topLeft() + QPoint(left, top);
}

namespace {

QPixmap Artwork(const char* path) {
  const qreal dpr = qApp != nullptr ? qApp->devicePixelRatio() : 1.0;
  return jorvane::assets::RenderArtwork(QString::fromLatin1(path), dpr);
}

QFont LayoutFont(jorvane::shell::MainFont role) {
  const jorvane::shell::FontStyle style = jorvane::shell::FontOf(role);
  QFont font(QString::fromUtf8(style.face));
  font.setPixelSize(style.pixels);
  font.setBold(style.bold);
  return font;
}

void SetTextColor(QWidget* w, QRgb color) {
  if (color == 0) return;
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, QColor::fromRgba(color));
  w->setPalette(p);
}

}  // namespace

TFrmMain::TFrmMain(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      ImageList1(jorvane::shell::kButtonImageSize, jorvane::shell::kButtonImageSize) {
  // Before any control exists: a screen reader may ask about one at once.
  jorvane::shell::InstallAccessibleInterfaces();
  BuildLayout();
  HostCalculatorPanel();
  BindEvents();
  jorvane::shell::MakeAccessible(*this);
}

TFrmMain::~TFrmMain() {
  if (FrmMain == this) FrmMain = nullptr;
}

void TFrmMain::BuildLayout() {
  using namespace jorvane::shell;
  setObjectName(QStringLiteral("FrmMain"));
  // On Linux the desktop lists this window itself, so it carries the
  // application's title; the stored caption appears in the banner only.
  setWindowTitle(QString::fromUtf8(kApplicationTitle));
  setWindowIcon(QApplication::windowIcon());
  setFixedSize(kMainWidth, kMainHeight);
  move(kMainStoredLeft, kMainStoredTop);
  QPalette white = palette();
  white.setColor(QPalette::Window, QColor::fromRgba(kMainColor));
  setPalette(white);
  setAutoFillBackground(true);
  setFont(LayoutFont(MainFont::Window));
  SetTextColor(this, FontOf(MainFont::Window).color);

  for (int i = 0; i < kFrmMainLayoutCount; ++i) {
    const MainControlLayout& c = kFrmMainLayout[i];
    QWidget* w = nullptr;
    switch (c.kind) {
      case MainControlKind::Image:
      case MainControlKind::MyImage: {
        ImageControl* image =
            c.kind == MainControlKind::MyImage ? new TMyImage(this) : new ImageControl(this);
        image->setGeometry(c.geometry);
        image->SetStretch(c.stretch);
        image->SetCenter(c.center);
        image->SetTransparent(c.transparent);
        image->SetAutoSize(c.autoSize);
        image->SetPicture(Artwork(c.picture));
        w = image;
        break;
      }
      case MainControlKind::Label: {
        // Transparent: a label paints its text only, the artwork shows through.
        auto* label = new Label(this);
        label->setText(QString::fromUtf8(c.text));
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        if (c.font != MainFont::Window) {
          label->setFont(LayoutFont(c.font));
          SetTextColor(label, FontOf(c.font).color);
        }
        label->setGeometry(c.geometry);
        label->SetAutoSize(c.autoSize);
        w = label;
        break;
      }
      case MainControlKind::Panel:
        w = new QWidget(this);
        w->setGeometry(c.geometry);
        break;
    }
    w->setObjectName(QString::fromLatin1(c.name));
    if (c.handCursor) w->setCursor(Qt::PointingHandCursor);
  }

  auto find = [this](auto*& member, const char* name) { jorvane::platform::BindControl(this, member, name); };
  find(Image1, "Image1");
  find(Image2, "Image2");
  find(Image3, "Image3");
  find(Panel1, "Panel1");
  find(BtnClose, "BtnClose");
  find(BtnMini, "BtnMini");
  find(Label1, "Label1");
  find(Image4, "Image4");
  find(Label2, "Label2");
  find(Label3, "Label3");
  find(Label4, "Label4");
  find(Label5, "Label5");
  find(Label6, "Label6");
  find(Label7, "Label7");

  for (const char* path : {jorvane::assets::kMinimiseNormal, jorvane::assets::kMinimiseHover,
                           jorvane::assets::kCloseNormal, jorvane::assets::kCloseHover})
    ImageList1.Add(Artwork(path));
}

void TFrmMain::HostCalculatorPanel() {
  using namespace jorvane::shell;
  FrmGjj1 = new TFrmGjj(Panel1);
  FrmGjj1->setObjectName(QString::fromLatin1(kHostedPanelName));
  auto* fill = new QVBoxLayout(Panel1);
  fill->setContentsMargins(0, 0, 0, 0);
  fill->setSpacing(0);
  fill->addWidget(FrmGjj1);

  // This window's own settings for its instance of the panel.
  FrmGjj1->Label3->resize(kHostedLabel3Width, FrmGjj1->Label3->height());
  FrmGjj1->RBtnBenJin->move(kHostedBenJinLeft, FrmGjj1->RBtnBenJin->y());
  disconnect(FrmGjj1->Label4, &Label::Click, FrmGjj1, &TFrmGjj::Label4Click);
  connect(FrmGjj1->Label4, &Label::Click, this, &TFrmMain::FrmGjj1Label4Click);
}

void TFrmMain::BindEvents() {
  // The move area: any button going down on the banner, its title, its icon
  // or the three rate lines. The press is watched too, for its place on the
  // screen, in case the window has to follow the pointer itself.
  for (ImageControl* image : {Image1, Image4}) {
    image->installEventFilter(this);
    connect(image, &ImageControl::MouseDown, this, &TFrmMain::Panel1MouseDown);
  }
  for (Label* label : {Label1, Label3, Label4, Label5}) {
    label->installEventFilter(this);
    connect(label, &Label::MouseDown, this, &TFrmMain::Panel1MouseDown);
  }

  connect(BtnClose, &ImageControl::Click, this, &TFrmMain::BtnCloseClick);
  connect(BtnClose, &ImageControl::MouseMove, this, &TFrmMain::BtnCloseMouseMove);
  BtnClose->OnMouseLeave = [this](QObject*) { BtnCloseMouseLeave(); };
  connect(BtnMini, &ImageControl::Click, this, &TFrmMain::BtnMiniClick);
  connect(BtnMini, &ImageControl::MouseMove, this, &TFrmMain::BtnMiniMouseMove);
  BtnMini->OnMouseLeave = [this](QObject*) { BtnMiniMouseLeave(); };

  for (Label* link : {Label2, Label6, Label7}) connect(link, &Label::Click, this, &TFrmMain::Label6Click);

  // Ctrl+O opens a loan file in a loan window of its own.
  auto* open = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_O), this);
  open->setObjectName(QStringLiteral("ShortcutOpenLoan"));
  open->setContext(Qt::WindowShortcut);
  connect(open, &QShortcut::activated, this,
          [this] { jorvane::platform::Guarded([this] { jorvane::loanview::AskAndOpenLoanFile(this); }); });
}

bool TFrmMain::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
    pressGlobal_ = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
  return QWidget::eventFilter(watched, event);
}

void TFrmMain::Panel1MouseDown() {
  Guarded([this] {
    // The window manager's own move, as when a title bar is dragged.
    if (QWindow* handle = windowHandle(); handle != nullptr && handle->startSystemMove()) return;
    FollowPointer();
  });
}

// Without a window manager that moves windows: hold the mouse and move the
// window by the pointer's travel from the press until the buttons are up.
void TFrmMain::FollowPointer() {
  following_ = true;
  pressWindowPos_ = pos();
  grabMouse();
}

void TFrmMain::mouseMoveEvent(QMouseEvent* event) {
  if (!following_) return QWidget::mouseMoveEvent(event);
  // A release we never saw (the grab was taken from us) ends the move too.
  if (event->buttons() == Qt::NoButton) return StopFollowing();
  move(pressWindowPos_ + (event->globalPosition().toPoint() - pressGlobal_));
}

void TFrmMain::mouseReleaseEvent(QMouseEvent* event) {
  if (!following_) return QWidget::mouseReleaseEvent(event);
  if (event->buttons() == Qt::NoButton) StopFollowing();
}

void TFrmMain::StopFollowing() {
  following_ = false;
  releaseMouse();
}

void TFrmMain::BtnCloseClick() {
  Guarded([this] { close(); });
}

void TFrmMain::closeEvent(QCloseEvent* event) {
  // Nothing is asked but what the loan windows ask of their changes not
  // saved: each closes first, and one kept open (取消) keeps the program
  // running. Otherwise closing this window ends the program even while other
  // windows (an update prompt) are open; a running update check is not
  // waited for.
  for (jorvane::loanview::TFrmLedger* loan : findChildren<jorvane::loanview::TFrmLedger*>()) {
    if (loan->isVisible() && !loan->close()) {
      event->ignore();
      return;
    }
  }
  event->accept();
  QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}

void TFrmMain::ShowButtonImage(TMyImage* button, int index) {
  button->ClearPicture();
  button->SetPicture(ImageList1.Draw(index));
}

void TFrmMain::BtnCloseMouseMove() {
  Guarded([this] { ShowButtonImage(BtnClose, jorvane::shell::kCloseHover); });
}

void TFrmMain::BtnCloseMouseLeave() {
  Guarded([this] { ShowButtonImage(BtnClose, jorvane::shell::kCloseNormal); });
}

void TFrmMain::BtnMiniMouseLeave() {
  Guarded([this] { ShowButtonImage(BtnMini, jorvane::shell::kMiniNormal); });
}

void TFrmMain::BtnMiniMouseMove() {
  Guarded([this] { ShowButtonImage(BtnMini, jorvane::shell::kMiniHover); });
}

void TFrmMain::BtnMiniClick() {
  Guarded([this] {
    // Posted: the click finishes before the window goes.
    QMetaObject::invokeMethod(
        this,
        [this] {
          Guarded([this] {
            if (!isMinimized()) showMinimized();
          });
        },
        Qt::QueuedConnection);
  });
}

void TFrmMain::Label6Click() {
  Guarded([this] {
    try {
      jorvane::platform::OpenWithShell(this, QStringLiteral("open"),
                                       QString::fromLatin1(jorvane::assets::kHomePageAddress));
    } catch (...) {
      // A page that cannot be opened changes nothing and shows nothing.
    }
  });
}

void TFrmMain::FrmGjj1Label4Click() {
  Guarded([this] { FrmGjj1->Label4Click(); });
}

void TFrmMain::FormShow() {
  Guarded([this] {
    if (StartUpdateCheck) StartUpdateCheck();
  });
}

void TFrmMain::setVisible(bool visible) {
  // Restoring from the taskbar shows the window again; only the first show
  // runs the show handler and centres the window. From then on it stays
  // wherever the user puts it. The window is centred before Qt maps it:
  // moved once the window manager had it (in its show event), it stood
  // where Qt no longer knew it to be, and all placed from it landed off.
  if (visible && !shownOnce_ && !isVisible()) {
    shownOnce_ = true;
    FormShow();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
      move(jorvane::shell::CentredPosition(screen->geometry(), size()));
  }
  QWidget::setVisible(visible);
}

}  // namespace jorvane::shell

#include "moc_UFrmMain.cpp"
