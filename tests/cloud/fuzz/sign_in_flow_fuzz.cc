// libFuzzer target of the whole road (the fast reader target is sign_in_replies): the identity platform's replies
// of a device-code sign-in (the code reply, then the poll's answers until a token) and of a refresh, served by a
// stand-in transport from the input (see scripted_transport.h); the first byte chooses the grant. Every outcome is a
// token or a standard exception; a token has both its tokens and ends within a day of the clock, and the prompt
// shows only a safe address. A crash, sanitizer report, escaped non-standard exception or a broken rule is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string_view>

#include "cloud/fuzz/scripted_transport.h"
#include "cloud/onedrive_sign_in.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  yorl::fuzz::ScriptedTransport transport(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  std::int64_t clock = 0;
  yorl::onedrive::Client client(transport, "client-id", yorl::fuzz::steppedRuntime(clock));
  try {
    yorl::onedrive::Token token;
    if (data[0] & 1) {
      token = client.refresh("kept-refresh", nullptr);
    } else {
      bool prompted = false;
      token = client.signIn(
          [&](const yorl::onedrive::DevicePrompt& prompt) {
            check(!prompted && !prompt.userCode.empty() && yorl::net::isSafeHttpsUrl(prompt.verificationUri));
            check(prompt.expiresInSeconds >= 1 && prompt.expiresInSeconds <= 86400);
            prompted = true;
          },
          nullptr);
      check(prompted);
    }
    check(!token.accessToken.empty() && !token.refreshToken.empty());
    check(token.expiresAt >= clock + 1000 && token.expiresAt <= clock + 86400 * 1000);
  } catch (const std::exception&) {
  }
  return 0;
}
