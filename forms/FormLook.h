#pragma once
// The look every window of the calculator shares with the panel: its two
// fonts and the colours its stored layouts name. The panel, the prepayment
// dialog and the dialogs after it take their fonts from here, so that they
// read alike.
//
//   LayoutFont(FontRole::Input) -> "宋体", 16 pixels (the fields and captions)

#include <QColor>
#include <QFont>

namespace jorvane::forms {

enum class FontRole { None, Input, Note };

// The colours the stored layouts name.
inline constexpr QRgb kGrey = 0xFF808080, kBlue = 0xFF0000FF, kRed = 0xFFFF0000, kMaroon = 0xFF800000,
                      kWhite = 0xFFFFFFFF;

// Fonts: the input font is "宋体" with a 16-pixel character height (GB2312),
// the note font "MS Sans Serif" at 11 pixels.
inline constexpr char kInputFace[] = "宋体";
inline constexpr int kInputPixels = 16;
inline constexpr char kNoteFace[] = "MS Sans Serif";
inline constexpr int kNotePixels = 11;

// The font of a role (the panel's two; None gives the default font).
QFont LayoutFont(FontRole role);

}  // namespace jorvane::forms
