#pragma once
// The dialogs' stored layouts and the one builder of them: every control
// with its place, size, text, font and colour, in tab order for those that
// take the focus. The dialogs use the calculator panel's two fonts and its
// caption style (captions right-aligned in a box before their field, units
// after it, the red error label under the field).
//
//   {"TxtAmount", DialogControl::Edit, {134, 48, 120, 24}, "", FontRole::Input, 0, false}

#include <QRect>

#include <initializer_list>
#include <span>

#include "forms/FormLook.h"

class QDialog;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QString;
class QWidget;

namespace jorvane::platform {
class Label;
}  // namespace jorvane::platform
namespace jorvane::calc {
class ScheduleView;
}  // namespace jorvane::calc

namespace jorvane::calc {

// A ShownEdit is a value the window was given and shows, not one it
// computes (a result) or takes (an edit): the loan it was opened for.
enum class DialogControl { Caption, Text, Edit, ResultEdit, ShownEdit, Radio, Button, Table, Combo };

struct DialogLayout {
  const char* name;
  DialogControl kind;
  QRect geometry;    // pixels, from the dialog's top-left corner (a radio button's: its box's)
  const char* text;  // UTF-8
  FontRole font;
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

}  // namespace jorvane::calc

// The windows built on Qt's layouts make their controls here, so that each
// control is named once and every window reads as the panel does: its font,
// captions right-aligned before their fields, read-only results.
namespace jorvane::dialogs {

// What every such window is: its object name and title, modal, the panel's
// white ground and input font.
void SetUpWindow(QDialog* window, const char* name, const QString& title);

// A caption right-aligned before its field; a text left-aligned, sized to
// it (coloured when `color` is not 0). Neither takes the focus.
platform::Label* MakeCaption(QWidget* parent, const char* name, const QString& text);
platform::Label* MakeText(QWidget* parent, const char* name, const QString& text = {},
                          calc::FontRole font = calc::FontRole::Input, QRgb color = 0);
// An edit of the panel's width.
QLineEdit* MakeEdit(QWidget* parent, const char* name);
// A result: read-only, as wide as a 10-digit amount in its font (the
// panel's width at the panel's font), its whole
// text its tooltip while it is cut.
QLineEdit* MakeResult(QWidget* parent, const char* name);
// A value the window was given and shows: read-only and painted so (a
// disabled edit's base, still enabled for the focus and a screen reader).
QLineEdit* MakeShown(QWidget* parent, const char* name);
QRadioButton* MakeRadio(QWidget* parent, const char* name, const QString& text);
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text);
calc::ScheduleView* MakeTable(QWidget* parent, const char* name);

// The focus order, first to last.
void ChainTabs(std::initializer_list<QWidget*> order);

}  // namespace jorvane::dialogs
