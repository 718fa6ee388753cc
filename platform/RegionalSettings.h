#pragma once
// The user's regional decimal separator. Read afresh on every call, so a
// change of the settings takes effect without a restart.

namespace jorvane::platform {

// '.' under Chinese (and most) settings; ',' under e.g. German ones.
char16_t DecimalSeparator();

}  // namespace jorvane::platform
