#pragma once
// UTF-16 text the core or the row texts hold, as a QString (a copy), for
// the views, the pages and the charts.
//
//   ViewText(u"期次") == QStringLiteral("期次")

#include <QString>

#include <string_view>

namespace jorvane::schedule {

inline QString ViewText(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace jorvane::schedule
