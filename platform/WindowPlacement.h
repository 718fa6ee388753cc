#pragma once
// Where a window of ours opens: over the window it belongs to, and always
// inside the part of the screen that the desktop's panels leave free.
//
//   TFrmPlan window(..., owner);
//   PlaceOver(&window, owner);   // before it is shown
//   window.exec();

class QWidget;

namespace jorvane::platform {

// Centres `window` (a top-level, with its frame as far as Qt knows it) on
// `anchor` (a widget of the window it belongs to, or that window), then
// moves it inside the available area of the anchor's screen; a window
// larger than that area is made as large as the area first, where its
// size allows.
void PlaceOver(QWidget* window, const QWidget* anchor);

}  // namespace jorvane::platform
