#include "platform/RegionalSettings.h"

#include <QLocale>
#include <QString>

namespace jorvane::platform {

char16_t DecimalSeparator() {
  const QString point = QLocale::system().decimalPoint();
  // A separator that is not a single UTF-16 unit cannot be typed as one
  // character; fall back to the full stop.
  return point.size() == 1 ? point.at(0).unicode() : u'.';
}

}  // namespace jorvane::platform
