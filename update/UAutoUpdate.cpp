#include "update/UAutoUpdate.h"

#include "numeric/MathErrors.h"
#include "numeric/NumberText.h"
#include "platform/RegionalSettings.h"
#include "update/HttpClient.h"

#include <optional>
#include <string>
#include <string_view>

namespace jorvane::update {

bool TAutoUpdate::HasNewVersion(const QString& address, double current) {
  const std::optional<std::string> body = HttpGet(address.toStdString());
  if (!body) return false;
  const QString text = QString::fromLatin1(body->data(), static_cast<qsizetype>(body->size()));
  const std::u16string_view view(reinterpret_cast<const char16_t*>(text.utf16()),
                                 static_cast<std::size_t>(text.size()));
  // The file on the server is the same for every user, so its full stop
  // reads under any regional settings; the regional separator reads as well,
  // as it always did.
  std::optional<numeric::Extended> value = numeric::ReadDecimal(view, u'.');
  if (const char16_t sep = platform::DecimalSeparator(); !value && sep != u'.')
    value = numeric::ReadDecimal(view, sep);
  if (!value) throw numeric::EConvertError(text.toStdString());
  return current < numeric::StoreDouble(*value);
}

}  // namespace jorvane::update
