#pragma once
// The calculator panel for a screen reader. Nothing here changes what is
// seen or how the panel behaves; it only names and describes:
// - the inputs by their captions with the unit, the term presets, the result
//   fields by their captions (the payment field follows its caption), the two
//   image buttons as push buttons and the table;
// - the two repayment methods inside a group "还款方式" (a grouping of the
//   accessibility tree only: the widgets stay where they are);
// - an input's description carries the message of its error label while
//   the label shows one, and its appearance is announced.

namespace jorvane::calc {

class TFrmGjj;

// Registers the accessible interfaces of the platform controls, the
// schedule table (InstallFieldAccessible) and the panel with Qt's
// accessibility factory; safe to call more than once. Qt keeps the first
// interface it made for an object, so this comes before any control is made.
void InstallAccessibleInterfaces();

// Names the panel's controls and ties the error labels to their inputs.
// Called once by the panel's constructor.
void MakeAccessible(TFrmGjj& panel);

}  // namespace jorvane::calc
