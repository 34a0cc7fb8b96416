// Time-zone identity through ICU, which reads TZ and /etc/localtime on Linux.
#include "platform/time_zone.h"

#include <memory>

#include <unicode/timezone.h>
#include <unicode/unistr.h>

namespace yorl::platform {

namespace {

std::string toUtf8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

}  // namespace

std::string hostTimeZoneName() {
  std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::detectHostTimeZone());
  if (!zone) return {};
  icu::UnicodeString id;
  zone->getID(id);
  std::string name = toUtf8(id);
  // ICU names a zone it could not identify "Etc/Unknown".
  if (name == "Etc/Unknown") return {};
  return name;
}

std::string canonicalTimeZoneId(std::string_view name) {
  if (name.empty() || name.size() > 256) return {};
  icu::UnicodeString id =
      icu::UnicodeString::fromUTF8(icu::StringPiece(name.data(), static_cast<int32_t>(name.size())));
  icu::UnicodeString canonical;
  UErrorCode status = U_ZERO_ERROR;
  UBool isSystemId = false;
  icu::TimeZone::getCanonicalID(id, canonical, isSystemId, status);
  if (U_FAILURE(status) || !isSystemId) return {};
  return toUtf8(canonical);
}

}  // namespace yorl::platform
