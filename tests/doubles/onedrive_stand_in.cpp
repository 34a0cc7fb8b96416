// The identity and Graph stand-ins: routes by method and path, answers in the services' JSON shapes.
#include "doubles/onedrive_stand_in.h"

#include <nlohmann/json.hpp>

#include "doubles/loopback_trust.h"

namespace yorl::test {

namespace {

// %XX back to its byte; in a form body "+" also stands for a blank, in a path segment it is itself.
std::string percentDecode(const std::string& text, bool plusIsBlank) {
  // The input is walked once and decoded into a new string, so a decoded "%" or "+" is never
  // decoded a second time.
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // An escape needs two characters after the "%": "a%20b" gives "a b", while a "%" or "%4" at
    // the very end is copied as it stands.
    if (text[i] == '%' && i + 2 < text.size()) {
      decoded.push_back(static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16)));
      i += 2;
    } else {
      decoded.push_back(plusIsBlank && text[i] == '+' ? ' ' : text[i]);
    }
  }
  return decoded;
}

std::string decodeForm(const std::string& text) { return percentDecode(text, true); }

// For bodies whose strings are valid UTF-8: dump() throws on anything else. Stored file content
// goes straight to httpAnswer instead.
std::string jsonAnswer(int status, const nlohmann::json& body) { return httpAnswer(status, body.dump()); }

// The quotes are part of the eTag's value, so "item-1" gets "{item-1},1" with quotes around it.
// The doubled braces around "mimeType" make an object; single ones would make an array of two
// strings.
nlohmann::json itemJson(const std::string& id, const std::string& name, std::size_t size) {
  return {{"id", id},
          {"name", name},
          {"eTag", "\"{" + id + "},1\""},
          {"size", size},
          {"file", {{"mimeType", "application/octet-stream"}}},
          {"lastModifiedDateTime", "2026-12-16T01:00:00Z"}};
}

}  // namespace

// Pairs are split at "&" and the first "=" before decoding, so an encoded "%26" in a value does
// not end it: "a=x%26y&b" gives a = "x&y" and b = "". When a name occurs twice, the later value
// wins.
std::map<std::string, std::string> formFields(const std::string& body) {
  std::map<std::string, std::string> fields;
  std::size_t start = 0;
  // An empty body still runs one round, whose empty pair is skipped; the same check drops the
  // empty pairs from "&&" or a trailing "&".
  while (start <= body.size()) {
    const std::size_t end = std::min(body.find('&', start), body.size());
    const std::string pair = body.substr(start, end - start);
    const std::size_t equals = pair.find('=');
    if (!pair.empty())
      fields[decodeForm(pair.substr(0, equals))] =
          equals == std::string::npos ? "" : decodeForm(pair.substr(equals + 1));
    start = end + 1;
  }
  return fields;
}

// server_ is the last member, so the mutex and scripts that answer() uses are built before it and
// destroyed after it. Issuing the certificate may be the first use of trustedAuthority(), which
// changes the environment, so construct this before connection threads run.
IdentityStandIn::IdentityStandIn()
    : server_(trustedAuthority().issueServer(),
              [this](const RecordedRequest& request, ReplyChannel& channel) { channel.write(answer(request)); }) {}

void IdentityStandIn::queueDeviceCode(int status, std::string body) {
  const std::lock_guard lock(mutex_);
  deviceCodes_.queued.emplace_back(status, std::move(body));
}

void IdentityStandIn::queueToken(int status, std::string body) {
  const std::lock_guard lock(mutex_);
  tokens_.queued.emplace_back(status, std::move(body));
}

// Counted from the server's record by the target's ending, so polls that answer() refused count as
// well as scripted ones.
std::size_t IdentityStandIn::tokenRequests() const {
  std::size_t count = 0;
  for (const RecordedRequest& request : server_.requests()) count += request.target.ends_with("/token") ? 1 : 0;
  return count;
}

std::size_t IdentityStandIn::credentialLeaks() const {
  std::size_t count = 0;
  for (const RecordedRequest& request : server_.requests()) count += request.header("authorization").empty() ? 0 : 1;
  return count;
}

std::string IdentityStandIn::deviceCode(std::uint64_t expiresIn, std::optional<std::uint64_t> interval,
                                        const std::string& verificationUri) {
  // The device code is the same literal that answer() demands from a device-code grant; change
  // both together, or every poll ends in "invalid_grant".
  nlohmann::json body = {{"device_code", "device-code-1"},
                         {"user_code", "ABCD-EFGH"},
                         {"verification_uri", verificationUri},
                         {"expires_in", expiresIn},
                         {"message", "To sign in, use a web browser."}};
  if (interval) body["interval"] = *interval;
  return body.dump();
}

std::string IdentityStandIn::error(const std::string& code) {
  return nlohmann::json{{"error", code}, {"error_description", "stand-in"}}.dump();
}

std::string IdentityStandIn::token(const std::string& access, std::optional<std::string> refresh,
                                   std::uint64_t expiresIn) {
  nlohmann::json body = {{"token_type", "Bearer"},
                         {"scope", "https://graph.microsoft.com/Files.ReadWrite.AppFolder"},
                         {"expires_in", expiresIn},
                         {"access_token", access}};
  if (refresh) body["refresh_token"] = *refresh;
  return body.dump();
}

std::string IdentityStandIn::answer(const RecordedRequest& request) {
  const std::lock_guard lock(mutex_);
  // Method and target, query included, must match exactly to select a script. An endpoint for
  // which nothing was ever queued answers 404 like an unknown address.
  Script* queue = nullptr;
  if (request.method == "POST" && request.target == "/consumers/oauth2/v2.0/devicecode?mkt=de-DE")
    queue = &deviceCodes_;
  if (request.method == "POST" && request.target == "/consumers/oauth2/v2.0/token") queue = &tokens_;
  if (queue == nullptr || (queue->queued.empty() && !queue->last)) return httpAnswer(404, "{}");
  // Refuse what the real service refuses before any scripted answer: a missing client or an unknown grant.
  const std::map<std::string, std::string> fields = formFields(request.body);
  // A missing field reads as an empty one, so the checks below refuse both alike.
  const auto field = [&fields](const std::string& name) {
    const auto found = fields.find(name);
    return found == fields.end() ? std::string() : found->second;
  };
  // These refusals return before the queue is touched, so a malformed request does not use up a
  // scripted answer.
  if (field("client_id").empty() || (queue == &deviceCodes_ && field("scope").empty())) {
    return httpAnswer(400, error("invalid_request"));
  }
  if (queue == &tokens_) {
    const std::string grant = field("grant_type");
    if (grant == "urn:ietf:params:oauth:grant-type:device_code") {
      if (field("device_code") != "device-code-1") return httpAnswer(400, error("invalid_grant"));
    } else if (grant == "refresh_token") {
      if (field("refresh_token").empty() || field("scope").empty()) return httpAnswer(400, error("invalid_request"));
    } else {
      return httpAnswer(400, error("unsupported_grant_type"));
    }
  }
  // A newly queued answer comes before the repeat of an earlier one: a test that queues a refusal after a sign-in
  // gets the refusal at the next request, not the sign-in's token once more.
  if (!queue->queued.empty()) {
    // The answer moves into `last` and is sent from there. With a 400 and then a 200 queued, the
    // first valid request gets the 400, the second the 200, and the third the 200 again.
    queue->last = std::move(queue->queued.front());
    queue->queued.pop_front();
  }
  return httpAnswer(queue->last->first, queue->last->second);
}

GraphStandIn::GraphStandIn(std::string accessToken)
    : accessToken_(std::move(accessToken)),
      server_(trustedAuthority().issueServer(),
              [this](const RecordedRequest& request, ReplyChannel& channel) { channel.write(answer(request)); }) {}

// Takes effect with the next request: a client still holding the earlier token then gets 401,
// which lets a test force a refresh.
void GraphStandIn::setAccessToken(std::string token) {
  const std::lock_guard lock(mutex_);
  accessToken_ = std::move(token);
}

// Counts add up over several calls, and they enlarge the listing only: file() and the content
// route do not know these children.
void GraphStandIn::addListedChildren(std::size_t files, std::size_t folders) {
  const std::lock_guard lock(mutex_);
  listedFiles_ += files;
  listedFolders_ += folders;
}

// Must be above zero for paging to advance, since the next link's token is the page's start plus
// this size.
void GraphStandIn::setPageSize(std::size_t size) {
  const std::lock_guard lock(mutex_);
  pageSize_ = size;
}

// The hook is called by answer() with mutex_ held, so it must not call a method of this object
// that locks it, such as putFile() or file(). An empty function removes the hook.
void GraphStandIn::setOverride(std::function<std::optional<std::string>(const RecordedRequest&)> hook) {
  const std::lock_guard lock(mutex_);
  override_ = std::move(hook);
}

// Replaces any throttling still running. Only calls under "/v1.0/" that the override left alone
// use up the count; blob downloads and uploads do not.
void GraphStandIn::throttle(int status, std::optional<std::string> retryAfter, std::size_t calls) {
  const std::lock_guard lock(mutex_);
  throttleStatus_ = status;
  throttleAfter_ = std::move(retryAfter);
  throttled_ = calls;
}

// Names are not checked here: a second file of the same name gets its own id, and file() keeps
// returning the first.
void GraphStandIn::putFile(const std::string& name, const std::string& bytes) {
  const std::lock_guard lock(mutex_);
  files_.push_back({"item-" + std::to_string(nextId_++), name, bytes});
}

std::optional<StandInFile> GraphStandIn::file(const std::string& name) const {
  const std::lock_guard lock(mutex_);
  for (const StandInFile& stored : files_) {
    if (stored.name == name) return stored;
  }
  return std::nullopt;
}

std::size_t GraphStandIn::credentialLeaks() const {
  const std::lock_guard lock(mutex_);
  return leaks_;
}

// The caller holds mutex_. One index runs over stored files, then listed files, then folders. With
// 1 stored and 250 listed files and pages of 200, page(0) shows 0 to 199 and links to 200;
// page(200) shows the remaining 51 without a link.
std::string GraphStandIn::page(std::size_t start) const {
  // Written by hand rather than through a JSON value: the listing benchmark should time the client, not the stand-in.
  const std::size_t total = files_.size() + listedFiles_ + listedFolders_;
  std::string body = "{\"value\":[";
  for (std::size_t i = start; i < std::min(total, start + pageSize_); ++i) {
    if (i != start) body += ',';
    if (i < files_.size()) {
      body += itemJson(files_[i].id, files_[i].name, files_[i].bytes.size()).dump();
    } else if (i < files_.size() + listedFiles_) {
      // The number is the index in the whole listing, so with one stored file the first listed
      // child is "listed-1", and storing another file shifts these ids.
      const std::string n = std::to_string(i);
      body += R"({"eTag":"\"{listed-)" + n + R"(},1\"","file":{"mimeType":"application/octet-stream"},"id":"listed-)" +
              n + R"(","lastModifiedDateTime":"2026-12-16T01:00:00Z","name":"listed-)" + n + R"(.yorl","size":100})";
    } else {
      const std::string n = std::to_string(i);
      body += R"({"folder":{"childCount":0},"id":"folder-)" + n + R"(","name":"folder-)" + n + "\"}";
    }
  }
  body += ']';
  // The link must repeat the first page's query as answer() spells it, since that route compares
  // the text. "$top=200" therefore stays whatever pageSize_ is.
  if (start + pageSize_ < total) {
    body += R"(,"@odata.nextLink":")" + server_.url("/v1.0/me/drive/items/") + kAppFolderId +
            "/children?$select=id,name,eTag,size,file,lastModifiedDateTime&$top=200&$skiptoken=" +
            std::to_string(start + pageSize_) + "\"";
  }
  return httpAnswer(200, body + "}");
}

// The order of the checks matters: leaks are counted first, then come the override, the blob and
// upload addresses that need no token, the throttling and last the token check. A throttled call
// thus gets its status even with a wrong token.
std::string GraphStandIn::answer(const RecordedRequest& request) {
  const std::lock_guard lock(mutex_);
  const std::string& target = request.target;
  const bool carriesCredential = !request.header("authorization").empty();
  // Counted before the override can return, so a hook that answers the request does not hide a
  // leaked credential.
  if (!target.starts_with("/v1.0/") && carriesCredential) ++leaks_;
  if (override_) {
    if (std::optional<std::string> raw = override_(request)) return *raw;
  }
  if (target.starts_with("/blob/") && request.method == "GET") {
    for (const StandInFile& stored : files_) {
      if (target == "/blob/" + stored.id) return httpAnswer(200, stored.bytes);
    }
    return httpAnswer(404, "{}");
  }
  if (target.starts_with("/upload/") && request.method == "PUT") {
    const auto session = sessions_.find(target);
    if (session == sessions_.end()) return httpAnswer(404, "{}");
    const std::string size = std::to_string(request.body.size());
    // The whole file must come in one PUT: a body of 100 bytes needs "bytes 0-99/100". A refused
    // range leaves the session open for another try.
    if (request.header("content-range") != "bytes 0-" + std::to_string(request.body.size() - 1) + "/" + size) {
      return jsonAnswer(400, {{"error", {{"code", "invalidRange"}}}});
    }
    files_.push_back({"item-" + std::to_string(nextId_++), session->second, request.body});
    // A session serves one successful upload; the same address answers 404 afterwards.
    sessions_.erase(session);
    return jsonAnswer(201, itemJson(files_.back().id, files_.back().name, files_.back().bytes.size()));
  }
  if (!target.starts_with("/v1.0/")) return httpAnswer(404, "{}");
  if (throttled_ > 0) {
    --throttled_;
    if (throttleAfter_) return httpAnswer(throttleStatus_, "{}", {{"Retry-After", *throttleAfter_}});
    return httpAnswer(throttleStatus_, "{}");
  }
  if (request.header("authorization") != "Bearer " + accessToken_) {
    return jsonAnswer(401, {{"error", {{"code", "InvalidAuthenticationToken"}}}});
  }
  const std::string items = std::string("/v1.0/me/drive/items/") + kAppFolderId;
  if (request.method == "GET" && target == "/v1.0/me/drive/special/approot") {
    return jsonAnswer(200, {{"id", kAppFolderId},
                            {"name", "Orvane"},
                            {"folder", {{"childCount", files_.size()}}},
                            {"parentReference", {{"driveId", kDriveId}, {"driveType", "personal"}}}});
  }
  // Compared as text: a client that asks for other fields or another order gets the 404 at the
  // end.
  const std::string firstPage = items + "/children?$select=id,name,eTag,size,file,lastModifiedDateTime&$top=200";
  if (request.method == "GET" && target == firstPage) return page(0);
  if (request.method == "GET" && target.starts_with(firstPage + "&$skiptoken=")) {
    // 12 is the length of "&$skiptoken="; what follows is the start index that page() wrote.
    return page(std::stoull(target.substr(firstPage.size() + 12)));
  }
  if (request.method == "GET" && target.starts_with("/v1.0/me/drive/items/") && target.ends_with("/content")) {
    // 21 is the length of "/v1.0/me/drive/items/" and 8 that of "/content": a target of 35
    // characters leaves the 6 of "item-1".
    const std::string id = target.substr(21, target.size() - 21 - 8);
    for (const StandInFile& stored : files_) {
      // The address lies outside "/v1.0/", so a client that takes its Authorization header along
      // on the redirect shows up in credentialLeaks().
      if (stored.id == id) return httpAnswer(302, "", {{"Location", server_.url("/blob/" + id)}});
    }
    return jsonAnswer(404, {{"error", {{"code", "itemNotFound"}}}});
  }
  if (request.method == "POST" && target.starts_with(items + ":/") && target.ends_with(":/createUploadSession")) {
    // Skips the ":/" after the folder and cuts the 21 characters of ":/createUploadSession".
    const std::string name = target.substr(items.size() + 2, target.size() - items.size() - 2 - 21);
    for (const StandInFile& stored : files_) {
      if (stored.name == name) return jsonAnswer(409, {{"error", {{"code", "nameAlreadyExists"}}}});
    }
    const std::string session = "/upload/session-" + std::to_string(nextId_++);
    sessions_[session] = name;
    return jsonAnswer(200, {{"uploadUrl", server_.url(session)}, {"expirationDateTime", "2026-12-17T01:00:00Z"}});
  }
  return jsonAnswer(404, {{"error", {{"code", "itemNotFound"}}}});
}

namespace {

constexpr const char* kFixtureUploads = "/fixture-upload/";

// A path segment as the client encoded it.
std::string decodePath(const std::string& text) { return percentDecode(text, false); }

// The id is the name, which lets the content route look a file up directly in files_.
nlohmann::json fixtureItem(const std::string& name, std::size_t size) {
  return {{"id", name}, {"name", name}, {"eTag", "fixture"}, {"size", size}};
}

}  // namespace

OneDriveFixture::OneDriveFixture()
    : server_(trustedAuthority().issueServer(),
              [this](const RecordedRequest& request, ReplyChannel& channel) { channel.write(answer(request)); }) {}

void OneDriveFixture::putFile(const std::string& name, const std::string& bytes) {
  const std::lock_guard lock(mutex_);
  // emplace leaves an existing entry alone, so a second call with the same name keeps the first
  // content.
  files_.emplace(name, bytes);
}

std::map<std::string, std::string> OneDriveFixture::files() const {
  const std::lock_guard lock(mutex_);
  return files_;
}

std::vector<std::pair<std::string, std::string>> OneDriveFixture::uploads() const {
  const std::lock_guard lock(mutex_);
  return uploads_;
}

std::optional<std::string> OneDriveFixture::unexpectedRequest() const {
  const std::lock_guard lock(mutex_);
  return unexpected_;
}

// Routes are found by parts of the target, mostly without regard to method or token, and the first
// match answers. Place a new route with an eye to the ones above it.
std::string OneDriveFixture::answer(const RecordedRequest& request) {
  const std::lock_guard lock(mutex_);
  const std::string& target = request.target;
  if (target.find("/token") != std::string::npos) {
    return httpAnswer(200, std::string(R"({"token_type":"Bearer","access_token":")") + kAccessToken +
                               R"(","refresh_token":")" + kRefreshToken + R"(","expires_in":3600})");
  }
  if (target.find("approot") != std::string::npos) {
    return httpAnswer(200, R"({"id":"fixture-folder","parentReference":{"driveId":"fixture-drive"}})");
  }
  const std::size_t session = target.find(":/createUploadSession");
  const std::size_t items = target.find("/items/");
  if (session != std::string::npos && items != std::string::npos) {
    const std::size_t start = target.find(":/", items);
    // In a path without a name the ":/" found is the session suffix's own, so start equals
    // session. The check keeps the length below from wrapping around, and the request goes on to
    // the later routes.
    if (start != std::string::npos && start + 2 <= session) {
      const std::string name = decodePath(target.substr(start + 2, session - start - 2));
      return jsonAnswer(200, {{"uploadUrl", server_.url(kFixtureUploads + name)}});
    }
  }
  const std::string prefix = kFixtureUploads;
  if (target.size() > prefix.size() && target.starts_with(prefix)) {
    const std::string name = target.substr(prefix.size());
    // Recorded before the outage and the name check, so uploads() also holds attempts that end in
    // 500 or 409.
    uploads_.emplace_back(name, request.body);
    // The flag is atomic because a test sets it without mutex_. A failed upload stores nothing, so
    // the same name can succeed once the outage ends.
    if (outage.load()) {
      return jsonAnswer(500, {{"error", {{"code", "serviceNotAvailable"}, {"message", "Isolated upload outage"}}}});
    }
    if (files_.contains(name)) return httpAnswer(409, "{}");
    files_.emplace(name, request.body);
    return jsonAnswer(201, fixtureItem(name, request.body.size()));
  }
  const std::size_t content = items == std::string::npos ? std::string::npos : target.find("/content", items);
  if (content != std::string::npos) {
    // 7 is the length of "/items/". In "/v1.0/me/drive/items/a%20b/content" the parts start at 14
    // and 26, leaving 5 characters that decode to "a b". The content is sent at once, without
    // GraphStandIn's redirect.
    const auto stored = files_.find(decodePath(target.substr(items + 7, content - items - 7)));
    if (stored == files_.end()) return jsonAnswer(404, {{"error", {{"code", "itemNotFound"}}}});
    return httpAnswer(200, stored->second);
  }
  if (target.find("/children") != std::string::npos) {
    nlohmann::json listed = nlohmann::json::array();
    for (const auto& [name, bytes] : files_) {
      nlohmann::json item = fixtureItem(name, bytes.size());
      // Only listed items carry the empty "file" object; the reply to an upload goes without it.
      item["file"] = nlohmann::json::object();
      listed.push_back(std::move(item));
    }
    // The whole folder in one page, in the map's name order and with no next link.
    return jsonAnswer(200, {{"value", listed}});
  }
  // An upload address or session path without a file name ends here too.
  if (!unexpected_) unexpected_ = request.method + " " + target;
  return jsonAnswer(500, {{"error", {{"code", "generalException"}, {"message", "Unexpected isolated Graph request"}}}});
}

}  // namespace yorl::test
