// The HTTPS transport's checks before sending, and the exchange with its limits, deadline and cancel flag.
#include "net/http_transport.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <vector>

#include "core/localized_text.h"
#include "net/http_response_reading.h"
#include "platform/http_client.h"
#include "platform/net_address.h"

namespace yorl::net {

namespace {

constexpr std::uint64_t kMiB = 1048576;
constexpr std::uint64_t kOneDriveBodyLimit = 16 * kMiB;
// This is 32 MiB plus 4096 bytes (33554432 + 4096); the multipart limit below is another 4096
// bytes larger.
constexpr std::uint64_t kGameBodyLimit = 33558528;
constexpr std::uint64_t kGameMultipartLimit = 33562624;
constexpr std::uint64_t kInstallerLimit = 512 * kMiB;
constexpr std::uint64_t kGameResponseLimit = 67112960;
constexpr std::size_t kHeaderValueLimit = 65536;
constexpr const char* kUserAgent = "Yorlbrook/OneDrive";

// The interrupt callback returns these codes and finish compares the outcome with them, so they
// must differ from 0, which lets the exchange go on, and from each other.
constexpr int kCancelled = kExchangeCancelled;
constexpr int kTimedOut = kExchangeTimedOut;

[[noreturn]] void throwLocalized(const char* key, const char* english) {
  throw LocalizedError<std::runtime_error>(localizedText(key, english, {}));
}

// Folds A to Z by adding 32, so 'E' (69) becomes 'e' (101). Other bytes stay as they are, which
// keeps header name comparison independent of the locale.
std::string lowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return lower;
}

// Applied before the headers are read. Game server mode gets the larger multipart limit here
// because the Content-Type is not known yet; request narrows it afterwards.
std::uint64_t firstBodyLimit(std::int32_t mode) {
  if (mode == kOneDriveMode) return kOneDriveBodyLimit;
  if (mode == kGameServerMode) return kGameMultipartLimit;
  return kInstallerLimit;
}

// Bounds the responseLimit a caller may ask for. The bytes that actually arrive are counted
// against that responseLimit in the data callback.
std::uint64_t responseCeiling(std::int32_t mode) {
  if (mode == kOneDriveMode) return kOneDriveBodyLimit;
  if (mode == kGameServerMode) return kGameResponseLimit;
  return kInstallerLimit;
}

}  // namespace

// localTestApi stays empty here, and authorizationAllowed reads an empty address as no destination
// at all.
TransportEndpoints productionEndpoints() {
  TransportEndpoints endpoints;
  endpoints.gameApi = "https://play.orvane.invalid/api/index.php";
  endpoints.installer = "https://www.orvane.invalid/downloads/Orvane-Windows-x64-Setup.exe";
  endpoints.graphRoot = "https://graph.microsoft.com/v1.0";
  endpoints.identityRoot = "https://login.microsoftonline.com";
  return endpoints;
}

TransportEndpoints isolatedEndpoints() {
  TransportEndpoints endpoints = productionEndpoints();
  endpoints.localTestApi = "https://127.0.0.1:8443/api-test/index.php";
  return endpoints;
}

bool hasControlCharacter(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    // Without the cast, a platform with signed char would see the bytes of UTF-8 letters as
    // negative numbers, below 0x20, and reject ordinary names.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
  });
}

bool isSafeHttpsUrl(const std::string& url) {
  if (url.size() < 8 || !url.starts_with("https://")) return false;
  // The limit is 0x21 rather than 0x20, so a blank is refused too. A backslash is refused because
  // some address parsers read it as a slash and would then see a different host.
  for (const char c : url) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x21 || byte == 0x7F || c == '\\') return false;
  }
  // Text before an "@" is user information, not the host, so a familiar name placed there would
  // hide where the request really goes.
  const std::string_view authority = platform::addressAuthority(url);
  return !authority.empty() && authority.find('@') == std::string_view::npos;
}

bool isGraphUrl(const std::string& url) { return isGraphUrl(url, productionEndpoints().graphRoot); }

bool isGraphUrl(const std::string& url, const std::string& graphRoot) {
  // The added slash makes the root end at a path boundary: a root ending in "v1.0" does not match
  // an address that continues "v1.0x".
  return !graphRoot.empty() && url.starts_with(graphRoot + "/") && isSafeHttpsUrl(url);
}

void throwIfCancelled(const std::atomic<bool>* cancel) {
  if (cancel != nullptr && cancel->load()) {
    throwLocalized("final_visible.onedrive.cancelled", "The OneDrive operation was cancelled.");
  }
}

// Cuts the parameters off, trims blanks and tabs and ignores case, so " Multipart/Form-Data ;
// boundary=x" gets the multipart limit. Without a ';' the whole text is the type, and an empty one
// gets the smaller limit.
std::uint64_t bodyLimitForContentType(std::string_view contentType) {
  std::string_view type = contentType.substr(0, contentType.find(';'));
  while (!type.empty() && (type.front() == ' ' || type.front() == '\t')) type.remove_prefix(1);
  while (!type.empty() && (type.back() == ' ' || type.back() == '\t')) type.remove_suffix(1);
  return lowerAscii(type) == "multipart/form-data" ? kGameMultipartLimit : kGameBodyLimit;
}

HttpsTransport::HttpsTransport(std::int32_t transportMode, TransportEndpoints endpoints, TransportTimes times)
    : mode(transportMode), endpoints_(std::move(endpoints)), times_(times) {}

// Graph addresses match by prefix, but the game addresses must match in full, so even an added
// query string loses the credential. Installer mode gets none.
bool HttpsTransport::authorizationAllowed(const std::string& url) const {
  if (mode == kOneDriveMode) return isGraphUrl(url, endpoints_.graphRoot);
  if (mode != kGameServerMode) return false;
  if (!endpoints_.gameApi.empty() && url == endpoints_.gameApi) return true;
  // The local test API takes a credential only in an isolated run and only on this machine.
  return !endpoints_.localTestApi.empty() && url == endpoints_.localTestApi &&
         platform::isLoopbackHost(platform::addressHost(url));
}

// Nothing reaches performHttps until the address, method, sizes and headers have passed. A refusal
// is thrown as a localized error.
HttpResponse HttpsTransport::request(const HttpRequest& request, const std::atomic<bool>* cancel) {
  throwIfCancelled(cancel);
  if (!isSafeHttpsUrl(request.url) ||
      (request.method != "GET" && request.method != "PUT" && request.method != "POST")) {
    throwLocalized("final_visible.onedrive.request_invalid", "Invalid OneDrive network request.");
  }
  if (mode == kInstallerMode &&
      (request.method != "GET" || request.url != endpoints_.installer || !request.body.empty())) {
    throwLocalized("final_visible.onedrive.installer_request_invalid", "Invalid installer request.");
  }
  // A responseLimit of 0, the default in HttpRequest, is refused, so a caller has to state how
  // much it accepts.
  if (request.body.size() > firstBodyLimit(mode) || request.responseLimit < 1 ||
      request.responseLimit > responseCeiling(mode)) {
    throwLocalized("final_visible.onedrive.request_too_large", "The network request is too large.");
  }
  if (platform::addressHost(request.url).empty() || !platform::addressPortValid(request.url)) {
    throwLocalized("final_visible.onedrive.address_invalid", "The OneDrive address is invalid.");
  }
  const bool transfer = request.transfer == 1;
  // The deadline covers the whole exchange and uses the steady clock, so a change of the system
  // time cannot move it. Installer mode goes before the transfer mark here, while the idle limit
  // below looks at the transfer mark alone.
  const auto deadline = std::chrono::steady_clock::now() + (mode == kInstallerMode ? times_.installerDeadline
                                                            : transfer             ? times_.transferDeadline
                                                                                   : times_.deadline);

  platform::HttpsCall call;
  call.method = request.method;
  call.url = request.url;
  call.body = request.body;
  call.userAgent = kUserAgent;
  call.connectTimeout = times_.connect;
  call.idleTimeout = transfer ? times_.transferIdle : times_.idle;
  // A game request without a Content-Type keeps the smaller limit. A body of 33560000 bytes passes
  // the first check but is refused after the loop unless a header says multipart/form-data.
  std::uint64_t secondLimit = mode == kGameServerMode ? kGameBodyLimit : firstBodyLimit(mode);
  for (const auto& [name, value] : request.headers) {
    // A control character (CR, LF, NUL or any other) would split a header line or cut it short.
    if (name.empty() || name.find(':') != std::string::npos || hasControlCharacter(name) ||
        hasControlCharacter(value)) {
      throwLocalized("final_visible.onedrive.header_invalid", "The OneDrive request header is invalid.");
    }
    const std::string folded = lowerAscii(name);
    if (mode == kGameServerMode && folded == "content-type") secondLimit = bodyLimitForContentType(value);
    // The folded name is compared, so no spelling of the header gets past the destination check.
    // The line that is sent keeps the caller's spelling.
    if (folded == "authorization" && !authorizationAllowed(request.url)) {
      throwLocalized("final_visible.onedrive.credential_destination",
                     "The sign-in must not be sent to this server address.");
    }
    call.headerLines.push_back(name + ": " + value);
  }
  if (request.body.size() > secondLimit) {
    throwLocalized("final_visible.onedrive.request_too_large", "The network request is too large.");
  }

  // The callbacks point into this collector and into the locals here, so all of them must live
  // until performHttps has returned.
  ResponseCollector collector(request);
  platform::HttpsCallbacks& callbacks = collector.callbacks();
  callbacks.interrupt = [&] {
    // The cancel flag is asked before the clock, so a cancelled request that is also late is
    // reported as cancelled.
    if (cancel != nullptr && cancel->load()) return kCancelled;
    return std::chrono::steady_clock::now() >= deadline ? kTimedOut : 0;
  };
  throwIfCancelled(cancel);
  return collector.finish(platform::performHttps(call, callbacks), cancel);
}

// The callbacks capture this, so the collector must stay at one address once it is built.
// Whichever callback returns false first notes the reason where there is one, and finish turns
// that into an error.
ResponseCollector::ResponseCollector(const HttpRequest& request) : request_(request) {
  callbacks_.header = [this](std::string_view name, std::string_view value) {
    const std::string folded = lowerAscii(name);
    if (folded == "content-length" && !request_.onData) {
      // One allocation for the announced body, never more than the caller accepts.
      std::uint64_t announced = 0;
      // Stopping once the number passes the limit also prevents overflow. With a limit of 100,
      // "5000" is read as 5, 50, 500, then the loop ends and 100 bytes are reserved. This is only
      // a hint; the data callback does the real counting.
      for (const char c : value) {
        if (c < '0' || c > '9' || announced > request_.responseLimit) break;
        announced = announced * 10 + static_cast<std::uint64_t>(c - '0');
      }
      response_.body.reserve(static_cast<std::size_t>(std::min(announced, request_.responseLimit)));
    }
    if (folded != "location" && folded != "retry-after" && folded != "etag") return true;
    if (value.size() > kHeaderValueLimit) {
      headerTooLarge_ = true;
      return false;
    }
    // emplace keeps the first value when a header is repeated. An empty value is not stored, so a
    // later non-empty one can still take its place.
    if (!value.empty()) response_.headers.emplace(folded, std::string(value));
    return true;
  };
  callbacks_.status = [this](int status) {
    response_.status = status;
    // A redirect is the caller's to follow, with its own rules; its body is never read.
    return status < 300 || status > 399;
  };
  callbacks_.data = [this](std::string_view bytes) {
    // The test comes before storing, so a piece that would cross the limit is dropped whole, while
    // a body of exactly responseLimit bytes is accepted.
    if (received_ + bytes.size() > request_.responseLimit) {
      bodyTooLarge_ = true;
      return false;
    }
    received_ += bytes.size();
    if (!request_.onData) {
      response_.body.append(bytes);
      return true;
    }
    try {
      request_.onData(bytes);
      return true;
    } catch (...) {
      // The caller's exception is kept and rethrown by finish, so the platform client sees just a
      // false return and no exception passes through it.
      sinkError_ = std::current_exception();
      return false;
    }
  };
}

// The order matters: the reasons noted by the callbacks come before the general outcomes, or a
// body that was too large could be reported as a plain receive failure.
HttpResponse ResponseCollector::finish(int outcome, const std::atomic<bool>* cancel) {
  if (outcome == kCancelled) throwIfCancelled(cancel);
  if (outcome == kCancelled || outcome == kTimedOut) {
    throwLocalized("final_visible.onedrive.timeout", "The OneDrive response took too long.");
  }
  if (sinkError_) std::rethrow_exception(sinkError_);
  if (headerTooLarge_) {
    throwLocalized("final_visible.onedrive.response_header_too_large", "The OneDrive response header is too large.");
  }
  if (bodyTooLarge_) throwLocalized("final_visible.onedrive.reply_too_large", "The OneDrive response is too large.");
  if (outcome == static_cast<int>(platform::HttpsOutcome::unavailable)) {
    throwLocalized("final_visible.onedrive.network", "The network connection failed.");
  }
  if (outcome != static_cast<int>(platform::HttpsOutcome::complete)) {
    throwLocalized("final_visible.onedrive.receive", "The OneDrive response could not be received.");
  }
  if (response_.status == 0) {
    throwLocalized("final_visible.onedrive.status_missing", "The OneDrive response status is missing.");
  }
  // A cancel that arrives after the last byte still discards the response. The move below empties
  // the collector, so finish is good for one call.
  throwIfCancelled(cancel);
  return std::move(response_);
}

}  // namespace yorl::net
