#pragma once
// What the windows opened from the schedule table's menu share in their
// making: each is a modal window on the panel's white ground with its fonts,
// each control named once and made here, laid out by Qt's layouts. They read
// as the panel does: captions right-aligned before their fields, units after
// them, the red error message under the field.
//
//   amount_ = MakeEdit(this, "TxtAmount");

#include <QColor>

#include <initializer_list>

#include "forms/FormLook.h"
#include "platform/ComboBox.h"
#include "platform/Label.h"
#include "schedule/ScheduleView.h"

class QDialog;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QString;
class QWidget;

namespace jorvane::dialogs {

// What every such window is: its object name and title, modal, the panel's
// white ground and input font.
void SetUpWindow(QDialog* window, const char* name, const QString& title);

// A caption right-aligned before its field; a text left-aligned, sized to
// it (coloured when `color` is not 0). Neither takes the focus.
platform::Label* MakeCaption(QWidget* parent, const char* name, const QString& text);
platform::Label* MakeText(QWidget* parent, const char* name, const QString& text = {},
                          forms::FontRole font = forms::FontRole::Input, QRgb color = 0);
// An edit of the panel's width.
QLineEdit* MakeEdit(QWidget* parent, const char* name);
// A result: read-only, as wide as a 10-digit amount in its font (the
// panel's width at the panel's font), its whole
// text its tooltip while it is cut.
QLineEdit* MakeResult(QWidget* parent, const char* name, int atLeast = 120);
// A value the window was given and shows: read-only and painted so (a
// disabled edit's base, still enabled for the focus and a screen reader).
QLineEdit* MakeShown(QWidget* parent, const char* name);
QRadioButton* MakeRadio(QWidget* parent, const char* name, const QString& text);
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text);
schedule::ScheduleView* MakeTable(QWidget* parent, const char* name);
// A drop-down list, its item in `color` as on the panel.
platform::ComboBox* MakeCombo(QWidget* parent, const char* name, QRgb color);

// The two choices of a prepayment side by side in their box (ChoiceGroup, a
// group for a screen reader), the first checked; the checked one is the
// box's tab stop.
struct PrepayChoices {
  QWidget* box;
  QRadioButton *shorten, *lower;  // RBtnShorten, RBtnLower
};
PrepayChoices MakePrepayChoices(QWidget* parent);

// What new months come to, each field with its caption: 最后一期, 减少期数,
// 利息总额, 节省利息, 还款总额, the captions named StaticText<first> on.
struct NewMonthsResults {
  platform::Label *endCaption, *savedMonthsCaption, *interestCaption, *savedInterestCaption, *totalCaption;
  QLineEdit *newEnd, *savedMonths, *interest, *savedInterest, *total;  // TxtNewEnd, TxtSavedMonths, ...
};
NewMonthsResults MakeNewMonthsResults(QWidget* parent, int first);

// The window takes the size of its contents (`layout`, its own), which grow
// with the fonts; known from now on, so that it can be placed before it shows.
void FitToContents(QWidget* window);

// The focus order, first to last.
void ChainTabs(std::initializer_list<QWidget*> order);

}  // namespace jorvane::dialogs
