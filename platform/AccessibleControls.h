#pragma once
// What a screen reader sees of the image control and the label: an image
// control that something handles clicks of is a push button, a label that
// something handles clicks of is a link, each with a press action that does
// what a left click does. The others stay a picture and a caption.
//
// Qt caches one accessible interface per object for its lifetime, and may
// create it while the window is still being built (before its click is
// bound), so the role is decided at each question, not when the interface
// is made.

namespace jorvane::platform {

// Registers the interfaces with Qt's accessibility factory; safe to call
// more than once.
void InstallAccessibleControls();

}  // namespace jorvane::platform
