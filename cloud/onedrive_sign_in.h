// The OneDrive sign-in: the device authorization grant, the refresh grant and the reading of their token replies.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "cloud/onedrive_reply.h"
#include "net/http_transport.h"

namespace yorl::onedrive {

// What the player needs to finish the sign-in in a browser on any device.
struct DevicePrompt {
  std::string userCode;
  // Has passed net::isSafeHttpsUrl.
  std::string verificationUri;
  // The code's lifetime, 1 to 86,400.
  std::uint64_t expiresInSeconds = 0;
};

// The result of a successful grant.
struct Token {
  std::string accessToken;
  std::string refreshToken;
  // The runtime's clock value, in milliseconds, at which the access token ends.
  std::int64_t expiresAt = 0;
};

// Signs in and refreshes against the identity platform; a value built per operation that keeps no token.
class Client {
 public:
  // The identity address comes from the endpoint table. An empty client identifier or a missing hook throws the
  // registration error.
  Client(net::HttpTransport& transport, std::string clientId, Runtime runtime,
         net::TransportEndpoints endpoints = net::productionEndpoints());

  // Blocks until the player approved, the code ended, an error occurred or the flag was set. The prompt callback
  // runs on the calling thread once the code is known.
  Token signIn(const std::function<void(const DevicePrompt&)>& prompt, const std::atomic<bool>* cancel);
  Token refresh(const std::string& refreshToken, const std::atomic<bool>* cancel);

  net::HttpTransport& transport;
  std::string clientId;
  Runtime runtime;
  net::TransportEndpoints endpoints;
};

// The access asked for in both grants: the app's own OneDrive folder, and offline access for a refresh token.
extern const char* const kOneDriveScope;

// What the device-code reply gives: the code the poll sends, the prompt, and the poll's interval in seconds.
struct DeviceCode {
  std::string deviceCode;
  DevicePrompt prompt;
  // 1 to 86,400; 5 when the reply names none.
  std::uint64_t interval = 0;
};

// The readers of the identity platform's replies. The device-code reply: a code, the prompt's code and safe address,
// a lifetime and an interval. A poll's answer 400: false while the approval is pending, true when the poll must
// slow down; every other error throws the player's error for it.
DeviceCode readDeviceCode(const net::HttpResponse& response);
bool pollSlowsDown(const net::HttpResponse& answer);
// Keeps `keptRefreshToken` when the reply carries no refresh token at all.
Token readTokenResponse(const Client& client, const net::HttpResponse& response, const std::string& keptRefreshToken);
// A form POST to the endpoint named below the identity platform's token base.
net::HttpRequest postForm(const net::TransportEndpoints& endpoints, const std::string& endpointName,
                          const std::string& body);
// Form encoding: letters, digits and "-._~" stay, every other byte becomes %XX with upper-case digits.
std::string urlEncode(const std::string& text);

}  // namespace yorl::onedrive
