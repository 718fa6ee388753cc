#pragma once
// The dialogs' stored layouts and the one builder of them: every control
// with its place, size, text, font and colour, in tab order for those that
// take the focus. The dialogs use the calculator panel's two fonts and its
// caption style (captions right-aligned in a box before their field, units
// after it, the red error label under the field).
//
//   {"TxtAmount", DialogControl::Edit, {134, 48, 120, 24}, "", FontRole::Input, 0, false}

#include <QRect>

#include <span>

#include "forms/FormLook.h"

class QWidget;

namespace jorvane::dialogs {

// A ShownEdit is a value the window was given and shows, not one it
// computes (a result) or takes (an edit): the loan it was opened for.
enum class DialogControl { Caption, Text, Edit, ResultEdit, ShownEdit, Radio, Button, Table, Combo };

struct DialogLayout {
  const char* name;
  DialogControl kind;
  QRect geometry;    // pixels, from the dialog's top-left corner (a radio button's: its box's)
  const char* text;  // UTF-8
  forms::FontRole font;
  QRgb color;     // text colour; 0 for the system's window-text colour
  bool autoSize;  // a caption that sizes itself to its text (else right-aligned in its box)
};

// Makes the controls of `layout` on `dialog`, named as listed, the radio
// buttons inside `choices`: captions and texts are labels (platform::Label,
// never focused), result fields read-only edits, given values read-only
// edits that look so (a disabled edit's base, still enabled for the focus
// and a screen reader), tables ScheduleViews, combo
// boxes drop-down lists. The others take the focus in the layout's order.
void MakeControls(QWidget* dialog, std::span<const DialogLayout> layout, QWidget* choices);

}  // namespace jorvane::dialogs
