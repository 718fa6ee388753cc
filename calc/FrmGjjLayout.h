#pragma once
// The calculator panel's stored layout: every control with its place, size,
// text, font and colour, in the order the panel creates them. Kept as one
// table so a control's place is found beside its neighbours'.

#include <QColor>
#include <QFont>
#include <QRect>

namespace jorvane::calc {

enum class ControlKind { Image, Label, StaticText, Edit, ListView, ComboBox, RadioButton };
enum class FontRole { None, Input, Note };

struct ControlLayout {
  const char* name;
  ControlKind kind;
  QRect geometry;    // pixels at 96 dpi, from the panel's top-left corner
  const char* text;  // UTF-8; empty where the control holds no stored text
  FontRole font;
  QRgb color;  // text colour; 0 for the system's window-text colour
  bool rightAligned;
  bool autoSize;  // sizes itself to its text
  int tabOrder;   // -1 where the control has none
};

// The colours the layout names.
inline constexpr QRgb kGrey = 0xFF808080, kBlue = 0xFF0000FF, kRed = 0xFFFF0000, kMaroon = 0xFF800000,
                      kWhite = 0xFFFFFFFF;

inline constexpr int kPanelWidth = 899, kPanelHeight = 482;

// Fonts: the input font is "宋体" with a 16-pixel character height (GB2312),
// the note font "MS Sans Serif" at 11 pixels.
inline constexpr char kInputFace[] = "宋体";
inline constexpr int kInputPixels = 16;
inline constexpr char kNoteFace[] = "MS Sans Serif";
inline constexpr int kNotePixels = 11;

// The font of a role (the panel's two; None gives the default font). The
// prepayment dialog takes the panel's fonts too.
QFont LayoutFont(FontRole role);

// The controls, in creation order.
extern const ControlLayout kFrmGjjLayout[];
extern const int kFrmGjjLayoutCount;

}  // namespace jorvane::calc
