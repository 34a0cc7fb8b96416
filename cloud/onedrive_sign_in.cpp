// The device-code poll with its interval, slow-down and deadline, the refresh grant and the token reply's checks.
#include "cloud/onedrive_sign_in.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace yorl::onedrive {

namespace {

constexpr const char* kDeviceGrant = "urn:ietf:params:oauth:grant-type:device_code";
constexpr std::uint64_t kDefaultInterval = 5;
constexpr std::uint64_t kSlowDownStep = 5;
constexpr std::uint64_t kFormReplyLimit = 1048576;

[[noreturn]] void codeExpired() {
  throwOneDrive("final_visible.onedrive.code_expired", "The OneDrive sign-in code has expired. Please sign in again.");
}

std::string tokenBase(const net::TransportEndpoints& endpoints) {
  return endpoints.identityRoot + "/consumers/oauth2/v2.0/";
}

}  // namespace

const char* const kOneDriveScope = "https://graph.microsoft.com/Files.ReadWrite.AppFolder offline_access";

std::string urlEncode(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  encoded.reserve(text.size() * 3);
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~') {
      encoded.push_back(c);
    } else {
      encoded.push_back('%');
      encoded.push_back(kHex[byte >> 4]);
      encoded.push_back(kHex[byte & 15]);
    }
  }
  return encoded;
}

net::HttpRequest postForm(const net::TransportEndpoints& endpoints, const std::string& endpointName,
                          const std::string& body) {
  net::HttpRequest request;
  request.method = "POST";
  request.url = tokenBase(endpoints) + endpointName;
  request.body = body;
  request.headers.emplace("Content-Type", "application/x-www-form-urlencoded");
  request.responseLimit = kFormReplyLimit;
  request.transfer = 0;
  return request;
}

Client::Client(net::HttpTransport& transportRef, std::string id, Runtime hooks, net::TransportEndpoints table)
    : transport(transportRef), clientId(std::move(id)), runtime(std::move(hooks)), endpoints(std::move(table)) {
  if (clientId.empty() || !runtime.complete()) {
    throwOneDrive("final_visible.onedrive.registration", "The OneDrive app registration is missing.");
  }
}

Token readTokenResponse(const Client& client, const net::HttpResponse& response, const std::string& keptRefreshToken) {
  checkStatus(response);
  const nlohmann::json reply = json(response);
  if (requireString(reply, "token_type") != "Bearer") {
    throwOneDrive("final_visible.onedrive.token_type_invalid", "The OneDrive token type is invalid.");
  }
  Token token;
  token.accessToken = requireString(reply, "access_token");
  token.refreshToken =
      reply.is_object() && reply.contains("refresh_token") ? requireString(reply, "refresh_token") : keptRefreshToken;
  if (token.refreshToken.empty()) {
    throwOneDrive("final_visible.onedrive.persistent_login", "OneDrive did not provide a persistent sign-in.");
  }
  const auto seconds = static_cast<std::int64_t>(requireSeconds(reply, "expires_in", 0));
  token.expiresAt = client.runtime.now().count() + seconds * 1000;
  return token;
}

DeviceCode readDeviceCode(const net::HttpResponse& response) {
  checkStatus(response);
  const nlohmann::json code = json(response);
  DeviceCode read;
  read.deviceCode = requireString(code, "device_code");
  read.prompt.expiresInSeconds = requireSeconds(code, "expires_in", 0);
  read.interval = requireSeconds(code, "interval", kDefaultInterval);
  read.prompt.userCode = requireString(code, "user_code");
  read.prompt.verificationUri = requireString(code, "verification_uri");
  if (!net::isSafeHttpsUrl(read.prompt.verificationUri)) {
    throwOneDrive("final_visible.onedrive.sign_in_address_invalid", "The OneDrive sign-in address is invalid.");
  }
  return read;
}

bool pollSlowsDown(const net::HttpResponse& answer) {
  const std::string error = requireString(json(answer), "error");
  if (error == "authorization_pending") return false;
  if (error == "slow_down") return true;
  if (error == "expired_token") codeExpired();
  if (error == "access_denied" || error == "authorization_declined") {
    throwOneDrive("final_visible.onedrive.login_declined", "OneDrive sign-in was declined.");
  }
  throwOneDrive("final_visible.onedrive.login_again", "OneDrive sign-in failed. Please sign in again.");
}

Token Client::signIn(const std::function<void(const DevicePrompt&)>& prompt, const std::atomic<bool>* cancel) {
  if (!prompt) throwOneDrive("final_visible.onedrive.prompt_missing", "The OneDrive sign-in dialog is missing.");
  const net::HttpResponse codeReply =
      send(transport,
           postForm(endpoints, "devicecode?mkt=de-DE",
                    "client_id=" + urlEncode(clientId) + "&scope=" + urlEncode(kOneDriveScope)),
           cancel);
  const DeviceCode code = readDeviceCode(codeReply);
  const std::int64_t start = runtime.now().count();
  std::uint64_t interval = code.interval;
  prompt(code.prompt);

  const std::int64_t deadline = start + static_cast<std::int64_t>(code.prompt.expiresInSeconds) * 1000;
  const std::string pollBody = "grant_type=" + urlEncode(kDeviceGrant) + "&client_id=" + urlEncode(clientId) +
                               "&device_code=" + urlEncode(code.deviceCode);
  for (;;) {
    const std::int64_t now = runtime.now().count();
    if (now >= deadline) codeExpired();
    // The last wait is cut short so that no poll goes out after the code's lifetime.
    const std::int64_t wait = std::min<std::int64_t>(deadline - now, static_cast<std::int64_t>(interval) * 1000);
    runtime.sleep(std::chrono::milliseconds(wait), cancel);
    net::throwIfCancelled(cancel);
    if (runtime.now().count() >= deadline) codeExpired();
    const net::HttpResponse answer = send(transport, postForm(endpoints, "token", pollBody), cancel);
    if (answer.status == 400) {
      if (pollSlowsDown(answer)) interval += kSlowDownStep;
      continue;
    }
    if (answer.status == 200) return readTokenResponse(*this, answer, {});
    checkStatus(answer);
    throwOneDrive("final_visible.onedrive.login_failed", "OneDrive sign-in failed.");
  }
}

Token Client::refresh(const std::string& refreshToken, const std::atomic<bool>* cancel) {
  if (refreshToken.empty()) throwOneDrive("final_visible.onedrive.login_first", "Please sign in to OneDrive first.");
  const net::HttpResponse answer =
      send(transport,
           postForm(endpoints, "token",
                    "grant_type=refresh_token&client_id=" + urlEncode(clientId) +
                        "&refresh_token=" + urlEncode(refreshToken) + "&scope=" + urlEncode(kOneDriveScope)),
           cancel);
  return readTokenResponse(*this, answer, refreshToken);
}

}  // namespace yorl::onedrive
