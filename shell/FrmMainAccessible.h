#pragma once
// The main window for a screen reader: a window named "Jorvane" (Qt would
// call a plain top-level widget a filler), the minimise and close image
// buttons as push buttons "最小化" and "关闭", and the home-page links as
// links (see platform/AccessibleControls.h). Nothing seen changes.

namespace jorvane::shell {

class TFrmMain;

// Registers every accessible interface of the program with Qt's
// accessibility factory; safe to call more than once. Qt keeps the first
// interface it made for an object, so this comes before any control is made.
void InstallAccessibleInterfaces();

// Names the window and its buttons. Called once by the main window's
// constructor.
void MakeAccessible(TFrmMain& window);

}  // namespace jorvane::shell
