#pragma once
// The main window's stored layout: the window's own settings and every
// control with its place, size, picture, text and font, in the order the
// window creates them (each later control is stacked above the earlier ones;
// Panel1 comes last and lies above all).

#include <QColor>
#include <QRect>

namespace jorvane::shell {

enum class MainControlKind { Image, MyImage, Label, Panel };

// The fonts the layout names; Window is the window's own, which controls
// without a font of their own use.
enum class MainFont { Window, Title, Rate, RateBold, Link, LinkSmall };

struct MainControlLayout {
  const char* name;
  MainControlKind kind;
  QRect geometry;       // pixels at 96 dpi, from the window's top-left corner
  const char* picture;  // artwork resource; empty for none
  const char* text;     // UTF-8 caption of a label; empty otherwise
  MainFont font;
  bool autoSize;  // sizes itself to its picture or text
  bool stretch;
  bool center;
  bool transparent;
  bool handCursor;
};

inline constexpr int kMainWidth = 933, kMainHeight = 577;
// Where the window is created, hidden; it is centred before it is first shown.
inline constexpr int kMainStoredLeft = 398, kMainStoredTop = 260;
inline constexpr QRgb kMainColor = 0xFFFFFFFF;  // white
inline constexpr QRgb kMaroonText = 0xFF800000;

// The caption nobody sees (no title bar) and the title the desktop shows.
inline constexpr char kMainCaption[] = "Jorvane2016";
inline constexpr char kApplicationTitle[] = "Jorvane";

struct FontStyle {
  const char* face;
  int pixels;  // character height
  bool bold;
  QRgb color;  // 0 for the system's window-text colour
};
FontStyle FontOf(MainFont font);

// The hosted calculator panel and the three settings the window overrides.
inline constexpr char kHostedPanelName[] = "FrmGjj1";
inline constexpr int kHostedLabel3Width = 250;
inline constexpr int kHostedBenJinLeft = 216;

// The button image list: 30 x 30 images, in list order.
inline constexpr int kButtonImageSize = 30;
enum ButtonImage { kMiniNormal = 0, kMiniHover = 1, kCloseNormal = 2, kCloseHover = 3 };

extern const MainControlLayout kFrmMainLayout[];
extern const int kFrmMainLayoutCount;

}  // namespace jorvane::shell
