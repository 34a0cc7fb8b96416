// The one request/response HTTPS transport: limits, deadlines, credential rules and cancellation by destination.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace yorl::net {

struct HttpRequest {
  // "GET", "PUT" or "POST"; nothing else is accepted.
  std::string method;
  // Absolute address beginning with "https://".
  std::string url;
  std::string body;
  // Sent in the map's order, each as "name: value".
  std::map<std::string, std::string> headers;
  // The largest number of response-body bytes the caller accepts.
  std::uint64_t responseLimit = 0;
  // When set, every body piece goes here as it arrives and the response body stays empty.
  std::function<void(std::string_view)> onData;
  // 1 marks a file transfer with the long time limits.
  std::int32_t transfer = 0;
};

struct HttpResponse {
  std::int32_t status = 0;
  // Empty when onData was set and for every status from 300 to 399.
  std::string body;
  // Only "location", "retry-after" and "etag", each only with a non-empty value.
  std::map<std::string, std::string> headers;
};

class HttpTransport {
 public:
  virtual ~HttpTransport() = default;
  // Blocks until the whole response is read; every failure is an exception. A null cancel
  // pointer never cancels. A non-2xx status is returned, not thrown.
  virtual HttpResponse request(const HttpRequest& request, const std::atomic<bool>* cancel) = 0;
};

// Destinations of the three modes.
inline constexpr std::int32_t kOneDriveMode = 0;
inline constexpr std::int32_t kGameServerMode = 1;
inline constexpr std::int32_t kInstallerMode = 2;

// Where the transport may send credentials and what the installer mode may fetch.
struct TransportEndpoints {
  // The game server's API address.
  std::string gameApi;
  // The local test server's API address; only isolated runs set it, and only a loopback
  // address ever receives a credential.
  std::string localTestApi;
  // The one address the installer mode fetches.
  std::string installer;
  // The Microsoft Graph v1.0 root, without the final "/".
  std::string graphRoot;
  // The identity platform's address for the OneDrive sign-in, without the final "/".
  std::string identityRoot;
};

TransportEndpoints productionEndpoints();
// The production endpoints plus the local test server of isolated runs.
TransportEndpoints isolatedEndpoints();

// Every time limit of the transport in one table, so that tests can shorten them.
struct TransportTimes {
  std::chrono::milliseconds connect{5000};
  std::chrono::milliseconds idle{5000};
  std::chrono::milliseconds transferIdle{30000};
  std::chrono::milliseconds deadline{30000};
  std::chrono::milliseconds transferDeadline{120000};
  std::chrono::milliseconds installerDeadline{900000};
};

// The transport over the system's HTTPS client; it keeps no state between calls.
class HttpsTransport : public HttpTransport {
 public:
  explicit HttpsTransport(std::int32_t mode, TransportEndpoints endpoints = productionEndpoints(),
                          TransportTimes times = {});
  HttpResponse request(const HttpRequest& request, const std::atomic<bool>* cancel) override;
  // Whether an Authorization header may go to this address in this mode.
  bool authorizationAllowed(const std::string& url) const;

  std::int32_t mode;

 private:
  TransportEndpoints endpoints_;
  TransportTimes times_;
};

// Whether the text holds a control character (a byte below 0x20, NUL included, or 0x7F): such a value never goes
// into a header line or an address path, where it would cut or split what is sent.
bool hasControlCharacter(std::string_view text);
// At least 8 bytes beginning "https://", no blank or control byte, a non-empty authority
// without "@", and no CR, LF or backslash.
bool isSafeHttpsUrl(const std::string& url);
// Under the Graph v1.0 root (followed by "/") and safe; the production root unless another is given.
bool isGraphUrl(const std::string& url);
bool isGraphUrl(const std::string& url, const std::string& graphRoot);
// Throws the localized cancellation error when the flag is set.
void throwIfCancelled(const std::atomic<bool>* cancel);
// The game server's body limit for a Content-Type: larger for multipart/form-data.
std::uint64_t bodyLimitForContentType(std::string_view contentType);

}  // namespace yorl::net
