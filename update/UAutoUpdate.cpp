/*
 * Fetches the published version number over HTTP and tells whether it exceeds the given one,
 * keeping a failed exchange (false) apart from an unreadable body (exception).
 */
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
  // An exchange that succeeds with an empty body is not caught here; it goes on to the number
  // reading and throws.
  if (!body) return false;
  const QString text = QString::fromLatin1(body->data(), static_cast<qsizetype>(body->size()));
  const std::optional<numeric::Extended> value =
      numeric::ReadDecimal(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                               static_cast<std::size_t>(text.size())),
                           platform::DecimalSeparator());
  if (!value) throw numeric::EConvertError(text.toStdString());
  return current < numeric::StoreDouble(*value);
}

}  // namespace jorvane::update
