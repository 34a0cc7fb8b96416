// The OneDrive app folder through Microsoft Graph: finding it, listing, downloading and uploading its files, all under
// the pause the service asks for after an answer 429 or 503.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "cloud/onedrive_reply.h"
#include "core/localized_text.h"
#include "net/http_transport.h"

namespace yorl {

// Every OneDrive call inside a pause the service asked for ends with this; the save stays on this device.
class CloudRetryLater : public std::runtime_error, public LocalizedErrorInfo {
 public:
  explicit CloudRetryLater(std::uint64_t pauseMs);
  // The rest of the pause in milliseconds.
  std::uint64_t retryAfter;
};

}  // namespace yorl

namespace yorl::onedrive {

// One per open cloud context; used by one worker at a time.
class GraphSession {
 public:
  // The Graph root comes from the endpoint table.
  explicit GraphSession(net::HttpTransport& transport, Runtime runtime = Runtime::system(),
                        net::TransportEndpoints endpoints = net::productionEndpoints());

  // Sends under the pause rule: inside a pause nothing is sent; 429 and 503 start or lengthen one.
  net::HttpResponse send(const net::HttpRequest& request, const std::atomic<bool>* cancel);

  net::HttpTransport& transport;
  Runtime runtime;
  net::TransportEndpoints endpoints;
  // The runtime clock value before which nothing may be sent.
  std::int64_t retryNotBefore = 0;
  // Consecutive answers 429 or 503; a 2xx answer resets it.
  std::uint32_t attempts = 0;
};

struct AppFolder {
  std::string id;
  std::string driveId;
};

struct DriveItem {
  std::string id;
  std::string name;
  std::string eTag;
  std::uint64_t size = 0;
  // The item's modification time when it looks like one, else empty.
  std::string lastModified;
};

// An authorised Graph request; the address must lie below the session's Graph root.
net::HttpResponse graphRequest(GraphSession& session, const std::string& method, const std::string& url,
                               const std::string& accessToken, const std::string& body,
                               const std::atomic<bool>* cancel);
AppFolder appFolder(GraphSession& session, const std::string& accessToken, const std::atomic<bool>* cancel);
// The folder's files (not its folders) in the order Graph returns them, across every page.
std::vector<DriveItem> listChildren(GraphSession& session, const std::string& folderId, const std::string& accessToken,
                                    const std::atomic<bool>* cancel);
DriveItem readItem(const nlohmann::json& item);
// The readers of Graph's replies. The app folder's identifier and drive. One page of a listing: its files are added
// to `files`, its entries counted on in `children` (at most 20,000 across the pages); returns the next page's address
// when there is one.
AppFolder readAppFolder(const net::HttpResponse& response);
std::optional<std::string> readListingPage(const net::HttpResponse& response, std::vector<DriveItem>& files,
                                           std::size_t& children);
// The pause in milliseconds a "retry-after" value (whole seconds or an HTTP date) asks for, or nothing when it says
// nothing usable.
std::optional<std::int64_t> retryPause(const std::string& value, std::chrono::system_clock::time_point utcNow);
// The file's bytes; redirects are followed without the token. With an expected size, any other length is refused.
std::string download(GraphSession& session, const std::string& itemId, const std::string& accessToken,
                     const std::atomic<bool>* cancel, std::uint64_t largest, std::optional<std::uint64_t> expected);
// Creates the named file; an existing file of that name is never overwritten.
DriveItem upload(GraphSession& session, const std::string& folderId, const std::string& name, const std::string& bytes,
                 const std::string& accessToken, const std::atomic<bool>* cancel);

}  // namespace yorl::onedrive
