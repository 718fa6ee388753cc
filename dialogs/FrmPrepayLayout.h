#pragma once
// The prepayment dialog's table: the room it takes at the least, which sets
// the dialog's size at the panel's fonts (the layouts grow with larger ones).

namespace jorvane::calc {

inline constexpr int kPrepayTableWidth = 488, kPrepayTableHeight = 297;

}  // namespace jorvane::calc
