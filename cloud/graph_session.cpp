// The pause rule of every Graph call and the app-folder operations with their limits and token rules.
#include "cloud/graph_session.h"

#include <charconv>
#include <iomanip>
#include <locale>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "cloud/onedrive_sign_in.h"

namespace yorl {

// Talks to OneDrive through Microsoft Graph: finds the app folder, lists its files, and downloads
// and uploads saves within fixed limits. Requests pass through GraphSession::send, which holds the
// shared pause state; after a 429 or 503 reply, calls on that session throw CloudRetryLater with
// the milliseconds left until the pause is over. Graph calls with JSON replies go through
// graphRequest, which adds the access token, while redirect targets and upload addresses are sent
// to directly and without it. Replies are checked for status, shape and size before a value from
// them is used.
CloudRetryLater::CloudRetryLater(std::uint64_t pauseMs)
    : std::runtime_error("OneDrive requests a short pause. The save remains safely stored on this device."),
      LocalizedErrorInfo(
          localizedText("final_visible.onedrive.retry",
                        "OneDrive requests a short pause. The save remains safely stored on this device.", {})),
      retryAfter(pauseMs) {}

}  // namespace yorl

namespace yorl::onedrive {

namespace {

constexpr std::int64_t kFirstPauseMs = 60000;
constexpr std::uint32_t kLongestShift = 4;
constexpr std::int64_t kShortestPauseMs = 1000;
constexpr std::uint64_t kLongestRetrySeconds = 2147483648ULL;
constexpr std::uint64_t kGraphReplyLimit = 1048576;
constexpr std::uint64_t kLargestFile = 16777216;
constexpr std::size_t kPageLimit = 1000;
constexpr std::size_t kChildLimit = 20000;
constexpr int kRedirectLimit = 5;
constexpr std::size_t kNameLimit = 200;
constexpr std::size_t kModifiedLimit = 40;

[[noreturn]] void redirectInvalid() {
  throwOneDrive("final_visible.onedrive.redirect_invalid", "The OneDrive download redirect is invalid.");
}

bool isRedirect(std::int32_t status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// The empty name, "." and ".." are refused apart from the character test, since the dots alone
// would pass it.
bool validName(const std::string& name) {
  if (name.empty() || name.size() > kNameLimit || name == "." || name == "..") return false;
  for (const char c : name) {
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
          c == '_')) {
      return false;
    }
  }
  return true;
}

std::string itemsRoot(const GraphSession& session) { return session.endpoints.graphRoot + "/me/drive/items/"; }

// An item id from a reply as one segment of an address path; a control character in it is refused, never encoded.
std::string pathSegment(const std::string& id) {
  if (net::hasControlCharacter(id)) {
    throwOneDrive("final_visible.onedrive.address_invalid", "The OneDrive address is invalid.");
  }
  return urlEncode(id);
}

}  // namespace

// Reads a Retry-After value, either a number of seconds or an HTTP date, into milliseconds from
// utcNow. "120" gives 120000. No value means the header is unusable and the caller keeps its own
// pause.
std::optional<std::int64_t> retryPause(const std::string& value, std::chrono::system_clock::time_point utcNow) {
  if (value.empty()) return std::nullopt;
  if (value.find_first_not_of("0123456789") == std::string::npos) {
    std::uint64_t seconds = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seconds);
    // The bound keeps the product with 1000 far inside 64 bits, and a number too long for
    // from_chars is dropped in the same way.
    if (error != std::errc() || end != value.data() + value.size() || seconds >= kLongestRetrySeconds) {
      return std::nullopt;
    }
    return static_cast<std::int64_t>(seconds) * 1000;
  }
  std::istringstream stream(value);
  stream.imbue(std::locale::classic());
  std::tm parts{};
  stream >> std::get_time(&parts, "%a, %d %b %Y %H:%M:%S GMT");
  // Text after "GMT" makes the date unusable. This has to come before the fields are read, as a
  // failed parse leaves them partly filled.
  if (stream.fail() || stream.peek() != std::char_traits<char>::eof()) return std::nullopt;
  const std::chrono::year_month_day day{std::chrono::year(parts.tm_year + 1900),
                                        std::chrono::month(static_cast<unsigned>(parts.tm_mon + 1)),
                                        std::chrono::day(static_cast<unsigned>(parts.tm_mday))};
  // get_time checks the fields one by one, so a date such as 31 February is caught only here. It
  // also lets second 60 through, which is refused. The weekday name is parsed but not compared
  // with the date.
  if (!day.ok() || parts.tm_hour > 23 || parts.tm_min > 59 || parts.tm_sec > 59) return std::nullopt;
  const auto instant = std::chrono::sys_days(day) + std::chrono::hours(parts.tm_hour) +
                       std::chrono::minutes(parts.tm_min) + std::chrono::seconds(parts.tm_sec);
  // In microseconds, which hold every date the format can name: the clock's own nanoseconds overflow past 2262.
  const auto ahead = (instant - std::chrono::floor<std::chrono::microseconds>(utcNow)).count();
  // A date less than a millisecond in the past still counts as now: -999 divided by 1000 below
  // truncates to 0. An older date gives no value, so the caller falls back to its own pause.
  if (ahead < -999) return std::nullopt;
  // A date farther ahead than the longest pause in seconds says nothing usable, as such a number of seconds.
  if (ahead >= static_cast<std::int64_t>(kLongestRetrySeconds) * 1000000) return std::nullopt;
  return ahead / 1000;
}

GraphSession::GraphSession(net::HttpTransport& transportRef, Runtime hooks, net::TransportEndpoints table)
    : transport(transportRef), runtime(std::move(hooks)), endpoints(std::move(table)) {}

// Sends one request unless the session is pausing; it neither waits nor repeats the request
// itself. Replies other than 429 and 503 go back to the caller, errors and redirects included, so
// callers must check the status.
net::HttpResponse GraphSession::send(const net::HttpRequest& request, const std::atomic<bool>* cancel) {
  net::throwIfCancelled(cancel);
  const std::int64_t now = runtime.now().count();
  // Nothing is sent during a pause, and the exception carries the time left, not the full pause.
  if (now < retryNotBefore) throw CloudRetryLater(static_cast<std::uint64_t>(retryNotBefore - now));
  net::HttpResponse response = onedrive::send(transport, request, cancel);
  if (response.status >= 200 && response.status <= 299) {
    // Only a 2xx reply resets the count; a redirect or a 404 between two refusals leaves the
    // backoff where it was.
    attempts = 0;
    return response;
  }
  if (response.status != 429 && response.status != 503) return response;
  const std::uint32_t earlier = attempts;
  ++attempts;
  // Doubles from one minute and stops at sixteen: 60000, 120000, 240000, 480000, then 960000 for
  // each further refusal. The cap also keeps the shift small however high the count climbs.
  std::int64_t pause = kFirstPauseMs << std::min(earlier, kLongestShift);
  const auto retry = response.headers.find("retry-after");
  if (retry != response.headers.end()) {
    // A usable header replaces the computed pause even when it is shorter. The key is looked up in
    // lower case.
    if (const std::optional<std::int64_t> asked = retryPause(retry->second, runtime.utcNow())) pause = *asked;
  }
  // A header of "0", or a date that has just passed, would otherwise allow the next request at
  // once; it becomes 1000 ms.
  pause = std::max(pause, kShortestPauseMs);
  // The clock is read again because the request itself took time, so the pause runs from the
  // reply.
  retryNotBefore = runtime.now().count() + pause;
  throw CloudRetryLater(static_cast<std::uint64_t>(pause));
}

net::HttpResponse graphRequest(GraphSession& session, const std::string& method, const std::string& url,
                               const std::string& accessToken, const std::string& body,
                               const std::atomic<bool>* cancel) {
  // The token is attached only to addresses under the Graph root. This matters for listing pages,
  // whose next address comes from a reply.
  if (!net::isGraphUrl(url, session.endpoints.graphRoot) || accessToken.empty()) {
    throwOneDrive("final_visible.onedrive.request_needs_login", "The OneDrive request needs a valid sign-in.");
  }
  net::HttpRequest request;
  request.method = method;
  request.url = url;
  request.body = body;
  request.headers.emplace("Authorization", "Bearer " + accessToken);
  request.headers.emplace("Content-Type", "application/json");
  request.responseLimit = kGraphReplyLimit;
  request.transfer = 0;
  return session.send(request, cancel);
}

AppFolder appFolder(GraphSession& session, const std::string& accessToken, const std::atomic<bool>* cancel) {
  const net::HttpResponse response =
      graphRequest(session, "GET", session.endpoints.graphRoot + "/me/drive/special/approot", accessToken, {}, cancel);
  return readAppFolder(response);
}

// The two objects are checked before they are indexed, because operator[] on a const JSON value
// must not be given a missing key.
AppFolder readAppFolder(const net::HttpResponse& response) {
  checkStatus(response);
  const nlohmann::json reply = json(response);
  if (!reply.is_object() || !reply.contains("parentReference") || !reply["parentReference"].is_object()) {
    throwOneDrive("final_visible.onedrive.drive_id_missing", "The OneDrive drive identifier is missing.");
  }
  return {requireString(reply, "id"), requireString(reply["parentReference"], "driveId")};
}

// Follows the next links until a page has none. Any failure throws, so the caller gets the whole
// list or nothing.
std::vector<DriveItem> listChildren(GraphSession& session, const std::string& folderId, const std::string& accessToken,
                                    const std::atomic<bool>* cancel) {
  if (folderId.empty())
    throwOneDrive("final_visible.onedrive.app_folder_missing", "The OneDrive app folder is missing.");
  std::string page = itemsRoot(session) + pathSegment(folderId) +
                     "/children?$select=id,name,eTag,size,file,lastModifiedDateTime&$top=200";
  std::set<std::string> requested;
  std::vector<DriveItem> files;
  std::size_t children = 0;
  for (;;) {
    // A page address seen before would loop for ever, so it ends the listing with an error, as
    // does a page beyond the thousandth.
    if (requested.size() >= kPageLimit || !requested.insert(page).second) {
      throwOneDrive("final_visible.onedrive.listing_incomplete",
                    "The OneDrive file list could not be read completely.");
    }
    const net::HttpResponse response = graphRequest(session, "GET", page, accessToken, {}, cancel);
    std::optional<std::string> next = readListingPage(response, files, children);
    if (!next) return files;
    page = std::move(*next);
  }
}

// Adds one page's files to `files` and returns the address of the next page, or no value after the
// last one. Both `files` and `children` carry over from page to page, so the caller must start
// them empty and at 0.
std::optional<std::string> readListingPage(const net::HttpResponse& response, std::vector<DriveItem>& files,
                                           std::size_t& children) {
  checkStatus(response);
  const nlohmann::json reply = json(response);
  if (!reply.is_object() || !reply.contains("value") || !reply["value"].is_array()) {
    throwOneDrive("final_visible.onedrive.listing_invalid", "The OneDrive file list is invalid.");
  }
  for (const nlohmann::json& element : reply["value"]) {
    // Counts folders and other entries too, across all pages; entry 20,001 refuses the listing
    // even if few of them are files.
    if (++children > kChildLimit) {
      throwOneDrive("final_visible.onedrive.listing_too_large", "The OneDrive file list is too large.");
    }
    // An entry without a "file" member, such as a folder, is skipped, not refused.
    if (element.is_object() && element.contains("file")) files.push_back(readItem(element));
  }
  if (!reply.contains("@odata.nextLink")) return std::nullopt;
  return requireString(reply, "@odata.nextLink");
}

DriveItem readItem(const nlohmann::json& item) {
  DriveItem result;
  result.id = requireString(item, "id");
  result.name = requireString(item, "name");
  result.eTag = requireString(item, "eTag");
  const auto size = item.find("size");
  // The size must be a whole number of at least 0; a negative, fractional or quoted one is refused
  // before the conversion to unsigned could change it.
  if (size == item.end() || !(size->is_number_unsigned() || (size->is_number_integer() && *size >= 0))) {
    throwOneDrive("final_visible.onedrive.file_size_missing", "The OneDrive file size is missing.");
  }
  result.size = size->get<std::uint64_t>();
  const auto modified = item.find("lastModifiedDateTime");
  if (modified != item.end() && modified->is_string()) {
    const auto& text = modified->get_ref<const std::string&>();
    // The time is optional: one that is too long or holds other characters is left out, and the
    // item is still accepted.
    if (text.size() <= kModifiedLimit && text.find_first_not_of("0123456789-:.TZ+") == std::string::npos) {
      result.lastModified = text;
    }
  }
  return result;
}

// Builds its own request instead of using graphRequest because a file may be larger than the limit
// for JSON replies. When `expected` is given, the body must have exactly that size.
std::string download(GraphSession& session, const std::string& itemId, const std::string& accessToken,
                     const std::atomic<bool>* cancel, std::uint64_t largest, std::optional<std::uint64_t> expected) {
  if (itemId.empty()) throwOneDrive("final_visible.onedrive.file_missing", "The OneDrive file is missing.");
  if (largest == 0 || largest > kLargestFile || (expected && *expected > largest)) {
    throwOneDrive("final_visible.onedrive.file_too_large", "The OneDrive file exceeds the allowed size.");
  }
  net::HttpRequest request;
  request.method = "GET";
  request.url = itemsRoot(session) + pathSegment(itemId) + "/content";
  request.responseLimit = largest;
  request.transfer = 1;
  if (accessToken.empty()) throwOneDrive("final_visible.onedrive.login_first", "Please sign in to OneDrive first.");
  request.headers.emplace("Authorization", "Bearer " + accessToken);
  net::HttpResponse response = session.send(request, cancel);
  std::set<std::string> followed;
  while (isRedirect(response.status)) {
    const auto location = response.headers.find("location");
    // Follows at most five redirects, each to an address not followed before; a sixth, a repeated
    // or a missing location is refused.
    if (static_cast<int>(followed.size()) >= kRedirectLimit || location == response.headers.end() ||
        !net::isSafeHttpsUrl(location->second) || !followed.insert(location->second).second) {
      redirectInvalid();
    }
    // The token stays with the Graph addresses: the redirect target gets no header at all.
    net::HttpRequest next;
    next.method = "GET";
    next.url = location->second;
    next.responseLimit = largest;
    next.transfer = 1;
    response = session.send(next, cancel);
  }
  checkStatus(response);
  // Success alone is not enough: a 206 reply, for example, would hold just part of the file.
  if (response.status != 200) {
    throwOneDrive("final_visible.onedrive.download_incomplete", "The OneDrive file was not downloaded completely.");
  }
  if (expected && response.body.size() != *expected) {
    throwOneDrive("final_visible.onedrive.size_changed", "The OneDrive file size has changed.");
  }
  // The move is needed because a member of a local variable is not moved implicitly on return;
  // without it the whole file would be copied.
  return std::move(response.body);
}

// Works in two steps: a Graph call with the token opens an upload session, then a single PUT sends
// the whole file to the address that session returned. The returned item is read from the reply to
// the PUT.
DriveItem upload(GraphSession& session, const std::string& folderId, const std::string& name, const std::string& bytes,
                 const std::string& accessToken, const std::atomic<bool>* cancel) {
  if (folderId.empty() || !validName(name)) {
    throwOneDrive("final_visible.onedrive.revision_name_invalid", "The OneDrive revision name is invalid.");
  }
  // Emptiness has to be ruled out here, as the range header below subtracts 1 from the size.
  if (bytes.empty() || bytes.size() > kLargestFile) {
    throwOneDrive("final_visible.onedrive.upload_size_invalid", "The OneDrive save is empty or larger than 16 MiB.");
  }
  // Members in this order: the session must fail rather than replace a file of the same name.
  const std::string body =
      R"({"item":{"@microsoft.graph.conflictBehavior":"fail","name":)" + nlohmann::json(name).dump() + "}}";
  const net::HttpResponse created = graphRequest(
      session, "POST", itemsRoot(session) + pathSegment(folderId) + ":/" + urlEncode(name) + ":/createUploadSession",
      accessToken, body, cancel);
  checkStatus(created);
  const std::string uploadUrl = requireString(json(created), "uploadUrl");
  if (!net::isSafeHttpsUrl(uploadUrl)) {
    throwOneDrive("final_visible.onedrive.upload_address_invalid", "The OneDrive upload address is invalid.");
  }
  // This request carries no access token, since the upload address comes from the reply and need
  // not lie under the Graph root. It still goes through the session, so a pause holds for it too.
  net::HttpRequest put;
  put.method = "PUT";
  put.url = uploadUrl;
  put.body = bytes;
  // The range names the first and last byte, then the total: 5 bytes give "bytes 0-4/5".
  put.headers.emplace("Content-Range",
                      "bytes 0-" + std::to_string(bytes.size() - 1) + "/" + std::to_string(bytes.size()));
  put.headers.emplace("Content-Type", "application/octet-stream");
  put.responseLimit = kGraphReplyLimit;
  put.transfer = 1;
  const net::HttpResponse stored = session.send(put, cancel);
  checkStatus(stored);
  // A 202 reply means the session still waits for more bytes, so it does not count as a stored
  // file.
  if (stored.status != 200 && stored.status != 201) {
    throwOneDrive("final_visible.onedrive.upload_incomplete", "The OneDrive upload was not completed.");
  }
  return readItem(json(stored));
}

}  // namespace yorl::onedrive
