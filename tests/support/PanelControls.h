#pragma once
// The calculator panel's controls as its stored layout places them, checked
// on the panel alone (tests/calc) and on the one the main window hosts
// (tests/shell), which differs in two places.

#include <QList>
#include <QRect>
#include <QString>

namespace jorvane::calc {
class TFrmGjj;
}  // namespace jorvane::calc

namespace jorvane::testsupport {

struct PanelControl {
  QString name;
  QString className;
  QRect geometry;  // width or height -1: the control sizes itself to its text
  QString text;
  QString face;  // empty: not checked (the image buttons)
  int pixels;
  QString colour;  // empty: the palette's own
};

// Every control of the stored panel.
const QList<PanelControl>& StoredPanelControls();

// Checks that `panel` has the control `c` as a direct child: class, place and
// size, text, font and colour.
void CheckPanelControl(const calc::TFrmGjj& panel, const PanelControl& c);

}  // namespace jorvane::testsupport
