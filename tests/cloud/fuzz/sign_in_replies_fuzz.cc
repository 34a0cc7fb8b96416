// libFuzzer target: arbitrary bytes as one reply of the identity platform during a sign-in, read by the reader of its
// kind. The first byte chooses the reader (byte % 3: the device-code reply, a poll's answer 400, a token reply), the
// reply's status (the others of its low seven bits) and, for a token reply, whether a refresh token is kept from
// before (its top bit clear); the rest is the body. A device code that reads has a code, a prompt with its code, a
// safe address and a lifetime and interval of 1 to 86,400 seconds; a poll's answer goes on only while the approval
// is pending or the poll must slow down; a token has both its tokens (the kept one when the reply names none) and
// ends 1 s to a day after the clock. A refusal is the player's localized error. A crash, sanitizer report, other
// exception or a broken rule is a fault.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "cloud/fuzz/scripted_transport.h"
#include "cloud/onedrive_sign_in.h"
#include "core/localized_text.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

constexpr std::int64_t kClock = 5000;

yorl::onedrive::Client& client() {
  static yorl::onedrive::Client* made = [] {
    yorl::onedrive::Runtime runtime;
    runtime.now = [] { return std::chrono::milliseconds(kClock); };
    runtime.sleep = [](std::chrono::milliseconds, const std::atomic<bool>*) {};
    runtime.utcNow = [] { return std::chrono::system_clock::time_point(std::chrono::seconds(1700000000)); };
    // The readers never send: the client only lends them its clock, and its transport has no replies.
    static yorl::fuzz::ScriptedTransport transport{std::string_view()};
    return new yorl::onedrive::Client(transport, "client-id", runtime);
  }();
  return *made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static constexpr std::int32_t kStatuses[] = {200, 200, 200, 201, 400, 401, 404, 409, 429, 503, 302, 307, 500};
  yorl::net::HttpResponse response;
  response.status = kStatuses[((data[0] & 0x7F) / 3) % std::size(kStatuses)];
  response.body.assign(reinterpret_cast<const char*>(data) + 1, size - 1);
  try {
    switch (data[0] % 3) {
      case 0: {
        const yorl::onedrive::DeviceCode code = yorl::onedrive::readDeviceCode(response);
        check(response.status >= 200 && response.status <= 299);
        check(!code.deviceCode.empty() && !code.prompt.userCode.empty());
        check(yorl::net::isSafeHttpsUrl(code.prompt.verificationUri));
        check(code.prompt.expiresInSeconds >= 1 && code.prompt.expiresInSeconds <= 86400);
        check(code.interval >= 1 && code.interval <= 86400);
        break;
      }
      case 1: {
        response.status = 400;
        yorl::onedrive::pollSlowsDown(response);
        const std::string error = yorl::onedrive::jsonText(response.body).at("error").get<std::string>();
        check(error == "authorization_pending" || error == "slow_down");
        break;
      }
      default: {
        const bool kept = (data[0] & 0x80) == 0;
        const yorl::onedrive::Token token =
            yorl::onedrive::readTokenResponse(client(), response, kept ? "kept-refresh" : "");
        check(response.status >= 200 && response.status <= 299);
        check(!token.accessToken.empty() && !token.refreshToken.empty());
        check(token.expiresAt >= kClock + 1000 && token.expiresAt <= kClock + 86400 * 1000);
        const nlohmann::json reply = yorl::onedrive::jsonText(response.body);
        check(reply.contains("refresh_token") || token.refreshToken == "kept-refresh");
        break;
      }
    }
  } catch (const std::exception& failure) {
    check(dynamic_cast<const yorl::LocalizedErrorInfo*>(&failure) != nullptr);
  }
  return 0;
}
