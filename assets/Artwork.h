#pragma once
// The program's pictures, compiled in as Qt resources (SVG, drawn to any
// device-pixel ratio so they stay sharp on high-density screens).

#include <QPixmap>
#include <QString>

namespace jorvane::assets {

// Window dressing.
inline constexpr char kBanner[] = ":/artwork/banner.svg";                       // 933 x 121
inline constexpr char kFooter[] = ":/artwork/footer.svg";                       // 933 x 23
inline constexpr char kClientBackground[] = ":/artwork/client-background.svg";  // 933 x 439

// Title-bar buttons, 30 x 30: the buttons' first pictures, then the button
// image list's entries in list order (index 0..3).
inline constexpr char kMinimiseInitial[] = ":/artwork/minimise-initial.svg";
inline constexpr char kCloseInitial[] = ":/artwork/close-initial.svg";
inline constexpr char kMinimiseNormal[] = ":/artwork/minimise-normal.svg";
inline constexpr char kMinimiseHover[] = ":/artwork/minimise-hover.svg";
inline constexpr char kCloseNormal[] = ":/artwork/close-normal.svg";
inline constexpr char kCloseHover[] = ":/artwork/close-hover.svg";

// Calculator buttons, 75 x 29, fully opaque: the buttons' stored pictures,
// then the image list's entries in list order (index 0..3).
inline constexpr char kCalcStored[] = ":/artwork/calc-stored.svg";
inline constexpr char kResetStored[] = ":/artwork/reset-stored.svg";
inline constexpr char kCalcNormal[] = ":/artwork/calc-normal.svg";
inline constexpr char kCalcPressed[] = ":/artwork/calc-pressed.svg";
inline constexpr char kResetNormal[] = ":/artwork/reset-normal.svg";
inline constexpr char kResetPressed[] = ":/artwork/reset-pressed.svg";

// Icons, with alpha.
inline constexpr char kTitleIcon[] = ":/artwork/title-icon.svg";    // 25 x 25
inline constexpr char kWindowIcon[] = ":/artwork/window-icon.svg";  // 128 x 128
inline constexpr char kAppIcon[] = ":/artwork/app-icon.svg";        // 128 x 128

// The message boxes' stop and information signs, 32 x 32.
inline constexpr char kBoxStop[] = ":/artwork/box-stop.svg";
inline constexpr char kBoxInformation[] = ":/artwork/box-information.svg";

// Renders the SVG resource at its nominal size (the width and height it
// declares) times dpr, and tags the pixmap with dpr, so that widgets lay it
// out at the nominal size. Transparent where the drawing leaves it so.
// Returns a null pixmap when the resource is missing or not a valid SVG.
QPixmap RenderArtwork(const QString& path, qreal dpr = 1);

}  // namespace jorvane::assets
