#pragma once
// The calculator panel's stored layout: every control with its place, size,
// text, font and colour, in the order the panel creates them. Kept as one
// table so a control's place is found beside its neighbours'.

#include <QColor>
#include <QRect>

#include "forms/FormLook.h"

namespace jorvane::calc {

enum class ControlKind { Image, Label, StaticText, Edit, ListView, ComboBox, RadioButton };

struct ControlLayout {
  const char* name;
  ControlKind kind;
  QRect geometry;    // pixels at 96 dpi, from the panel's top-left corner
  const char* text;  // UTF-8; empty where the control holds no stored text
  forms::FontRole font;
  QRgb color;  // text colour; 0 for the system's window-text colour
  bool rightAligned;
  bool autoSize;  // sizes itself to its text
  int tabOrder;   // -1 where the control has none
};

inline constexpr int kPanelWidth = 899, kPanelHeight = 482;

// The controls, in creation order.
extern const ControlLayout kFrmGjjLayout[];
extern const int kFrmGjjLayoutCount;

}  // namespace jorvane::calc
