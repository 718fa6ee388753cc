#pragma once
// The prepayment dialog's layout: every control with its place, size, text
// and font, in tab order for those that take the focus. The dialog uses the
// calculator panel's two fonts and its caption style (captions right-aligned
// in a box before their field, units after it, the red error label under
// the field).

#include <QRect>

#include "forms/FormLook.h"

namespace jorvane::calc {

enum class PrepayControl { Caption, Text, Edit, ResultEdit, Radio, Button, Table };

struct PrepayLayout {
  const char* name;
  PrepayControl kind;
  QRect geometry;    // pixels, from the dialog's top-left corner
  const char* text;  // UTF-8
  FontRole font;
  QRgb color;     // text colour; 0 for the system's window-text colour
  bool autoSize;  // a caption that sizes itself to its text (else right-aligned in its box)
};

inline constexpr int kFrmPrepayWidth = 520, kFrmPrepayHeight = 582;
// The box of the two choices, a group of its own for a screen reader.
inline constexpr QRect kChoiceGroupGeometry{134, 96, 256, 21};

// The controls, in creation order; the ones that take the focus in tab
// order. The radio buttons' places are inside the choice box.
extern const PrepayLayout kFrmPrepayLayout[];
extern const int kFrmPrepayLayoutCount;

}  // namespace jorvane::calc
