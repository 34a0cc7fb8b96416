// Loopback stand-ins of Microsoft's identity platform (device code and token grants) and of the Graph app-folder API
// (approot, paged children, content by redirect, upload sessions), speaking the services' HTTP shapes, keeping files
// in memory and counting every credential that reaches an address it must not.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "doubles/https_stand_in.h"

namespace yorl::test {

// The form fields of an "application/x-www-form-urlencoded" body, decoded.
std::map<std::string, std::string> formFields(const std::string& body);

class IdentityStandIn {
 public:
  IdentityStandIn();

  // "https://127.0.0.1:<port>", the identity root of the endpoint table.
  std::string root() const { return server_.url(""); }
  // The device-code endpoint's next answers, in order; the last one given repeats until another is queued.
  void queueDeviceCode(int status, std::string body);
  // The token endpoint's next answers (polls and refreshes alike), in order; the last one given repeats until another
  // is queued.
  void queueToken(int status, std::string body);
  std::vector<RecordedRequest> requests() const { return server_.requests(); }
  // Requests to the token endpoint so far.
  std::size_t tokenRequests() const;
  // Requests that carried an Authorization header: the identity platform never gets one.
  std::size_t credentialLeaks() const;

  // {"device_code":...,"user_code":...,"verification_uri":...,"expires_in":...} plus "interval" when given.
  static std::string deviceCode(std::uint64_t expiresIn, std::optional<std::uint64_t> interval = std::nullopt,
                                const std::string& verificationUri = "https://microsoft.invalid/devicelogin");
  // A 400 body with that error code.
  static std::string error(const std::string& code);
  // A Bearer token reply; without a refresh token the member is left out.
  static std::string token(const std::string& access, std::optional<std::string> refresh,
                           std::uint64_t expiresIn = 3600);

 private:
  using Answer = std::pair<int, std::string>;
  // An endpoint's answers not given yet, and the last one given, which stands in while none is queued.
  struct Script {
    std::deque<Answer> queued;
    std::optional<Answer> last;
  };
  std::string answer(const RecordedRequest& request);

  mutable std::mutex mutex_;
  Script deviceCodes_;
  Script tokens_;
  HttpsStandIn server_;
};

struct StandInFile {
  std::string id;
  std::string name;
  std::string bytes;
};

class GraphStandIn {
 public:
  // Answers Graph calls only with this bearer token (else 401).
  explicit GraphStandIn(std::string accessToken);

  // "https://127.0.0.1:<port>/v1.0", the Graph root of the endpoint table.
  std::string root() const { return server_.url("/v1.0"); }
  std::string url(const std::string& path) const { return server_.url(path); }
  static constexpr const char* kAppFolderId = "approot-1";
  static constexpr const char* kDriveId = "drive-1";

  void setAccessToken(std::string token);
  // Children the listing shows beside the stored files, without content: files first, then folders.
  void addListedChildren(std::size_t files, std::size_t folders);
  // Children per listing page.
  void setPageSize(std::size_t size);
  // The next `calls` Graph calls are answered with that status (429 or 503) and, when given, that "Retry-After";
  // 0 calls ends the throttling.
  void throttle(int status, std::optional<std::string> retryAfter = std::nullopt, std::size_t calls = 1);
  // Takes the request before the service's own answer when it returns a raw HTTP answer.
  void setOverride(std::function<std::optional<std::string>(const RecordedRequest&)> hook);
  void putFile(const std::string& name, const std::string& bytes);
  std::optional<StandInFile> file(const std::string& name) const;

  std::vector<RecordedRequest> requests() const { return server_.requests(); }
  // A credential that reached the redirect target or the upload address.
  std::size_t credentialLeaks() const;

 private:
  std::string answer(const RecordedRequest& request);
  std::string page(std::size_t start) const;

  mutable std::mutex mutex_;
  std::string accessToken_;
  std::vector<StandInFile> files_;
  std::size_t listedFiles_ = 0;
  std::size_t listedFolders_ = 0;
  std::size_t pageSize_ = 200;
  std::size_t nextId_ = 1;
  std::size_t leaks_ = 0;
  int throttleStatus_ = 429;
  std::optional<std::string> throttleAfter_;
  std::size_t throttled_ = 0;
  std::map<std::string, std::string> sessions_;
  std::function<std::optional<std::string>(const RecordedRequest&)> override_;
  HttpsStandIn server_;
};

// The OneDrive of an isolated run, identity platform and Graph app folder on one loopback server, answering from a
// fixed table: every token request gets the same document, the folder keeps its files in memory under their names
// (a name is also the item's id), a stored name is never replaced, and while `outage` is set every upload fails after
// it was recorded. A request outside the table is answered with a failure and remembered, so the run can end on it.
class OneDriveFixture {
 public:
  OneDriveFixture();

  // Dummies that open nothing but this server; the refresh token is the one a seeded sign-in file holds.
  static constexpr const char* kAccessToken = "fixture-access-token";
  static constexpr const char* kRefreshToken = "fixture-refresh-token";
  static constexpr const char* kAppFolderId = "fixture-folder";
  static constexpr const char* kDriveId = "fixture-drive";

  // "https://127.0.0.1:<port>", the identity root of the endpoint table.
  std::string identityRoot() const { return server_.url(""); }
  // "https://127.0.0.1:<port>/v1.0", the Graph root of the endpoint table.
  std::string graphRoot() const { return server_.url("/v1.0"); }
  // Stores a file as an upload of a new name would, without recording an upload.
  void putFile(const std::string& name, const std::string& bytes);
  // The app folder: name to content, in ascending byte order of the names.
  std::map<std::string, std::string> files() const;
  // Every upload attempt in arrival order (name, body), failed ones included.
  std::vector<std::pair<std::string, std::string>> uploads() const;
  // The method and target of the first request outside the table; nothing while there was none.
  std::optional<std::string> unexpectedRequest() const;

  std::atomic<bool> outage{false};

 private:
  std::string answer(const RecordedRequest& request);

  mutable std::mutex mutex_;
  std::map<std::string, std::string> files_;
  std::vector<std::pair<std::string, std::string>> uploads_;
  std::optional<std::string> unexpected_;
  HttpsStandIn server_;
};

}  // namespace yorl::test
