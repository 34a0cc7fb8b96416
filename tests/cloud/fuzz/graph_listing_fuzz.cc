// libFuzzer target: arbitrary bytes as one reply of Microsoft Graph, read by the reader of its kind. The first byte
// chooses the reader (byte % 3: the app folder, one page of the folder's listing, a "retry-after" value), the
// reply's status (the others of its low seven bits) and, for a listing page, whether nearly 20,000 entries were
// counted on earlier pages (its top bit); the rest is the body or the value. An app folder that reads has its
// identifier and drive; a page that reads adds only files with an identifier, a name, an entity tag and a
// modification time that is empty or looks like one, counts every entry within the limit and names a next page only
// by a non-empty address; a pause is at least nothing and below 2^31 seconds, and whole seconds give exactly that
// many. A refusal is the player's localized error. A crash, sanitizer report, other exception or a broken rule is a
// fault.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "cloud/graph_session.h"
#include "core/localized_text.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

void checkPause(const std::string& value) {
  const auto now = std::chrono::system_clock::time_point(std::chrono::seconds(1700000000));
  const std::optional<std::int64_t> pause = yorl::onedrive::retryPause(value, now);
  if (!pause) return;
  check(*pause >= 0 && *pause < 2147483648LL * 1000);
  if (!value.empty() && value.find_first_not_of("0123456789") == std::string::npos) {
    check(*pause == static_cast<std::int64_t>(std::stoull(value)) * 1000);
  }
}

void checkPage(const yorl::net::HttpResponse& response, bool nearLimit) {
  static constexpr std::size_t kEarlier = 19990;
  std::vector<yorl::onedrive::DriveItem> files;
  std::size_t children = nearLimit ? kEarlier : 0;
  const std::optional<std::string> next = yorl::onedrive::readListingPage(response, files, children);
  check(children <= 20000 && files.size() <= children - (nearLimit ? kEarlier : 0));
  for (const yorl::onedrive::DriveItem& file : files) {
    check(!file.id.empty() && !file.name.empty() && !file.eTag.empty() && file.lastModified.size() <= 40);
    check(file.lastModified.find_first_not_of("0123456789-:.TZ+") == std::string::npos);
  }
  check(!next || !next->empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static constexpr std::int32_t kStatuses[] = {200, 200, 200, 201, 400, 401, 404, 409, 429, 503, 302, 307, 500};
  const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  yorl::net::HttpResponse response;
  response.status = kStatuses[((data[0] & 0x7F) / 3) % std::size(kStatuses)];
  response.body = rest;
  try {
    switch (data[0] % 3) {
      case 0: {
        const yorl::onedrive::AppFolder folder = yorl::onedrive::readAppFolder(response);
        check(!folder.id.empty() && !folder.driveId.empty());
        break;
      }
      case 1:
        checkPage(response, (data[0] & 0x80) != 0);
        break;
      default:
        checkPause(rest);
        break;
    }
  } catch (const std::exception& failure) {
    check(dynamic_cast<const yorl::LocalizedErrorInfo*>(&failure) != nullptr);
    return 0;
  }
  // A reply read with a status outside 2xx is always refused.
  check(data[0] % 3 == 2 || (response.status >= 200 && response.status <= 299));
  return 0;
}
