#pragma once
// Real input through the X server: xdotool run with `arguments` to its end.
// True when it finished within its guard time and succeeded.
//
//   QVERIFY(Xdotool({"key", "Escape"}));

#include <QStringList>

namespace jorvane::testsupport {

bool Xdotool(const QStringList& arguments);

}  // namespace jorvane::testsupport
