// The OneDrive sign-in against the identity stand-in: form encoding, the device-code poll with its interval,
// slow-down and deadline, the refusals of the token reply, the refresh grant, and that no credential is ever sent.
#include "cloud/onedrive_sign_in.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cloud/onedrive_test_support.h"
#include "doubles/onedrive_stand_in.h"

namespace yorl::onedrive {
namespace {

using test::IdentityStandIn;
using testing::failureOf;
using testing::ManualClock;

// The encoder works on bytes: the two UTF-8 bytes of é become two escapes. A space becomes %20 and
// never "+", so a real plus, written %2B, cannot be confused with it. The hex digits are capitals.
TEST(OneDriveFormTest, EncodingKeepsOnlyUnreservedBytes) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"a b", "a%20b"},
      {"a+b", "a%2Bb"},
      {"a/b:c", "a%2Fb%3Ac"},
      {"Az09-._~", "Az09-._~"},
      {"\xC3\xA9&=", "%C3%A9%26%3D"},
      {"urn:ietf:params:oauth:grant-type:device_code", "urn%3Aietf%3Aparams%3Aoauth%3Agrant-type%3Adevice_code"},
  };
  for (const auto& [plain, encoded] : cases) EXPECT_EQ(urlEncode(plain), encoded) << plain;
}

TEST(OneDriveFormTest, FormPostGoesBelowTheTokenBase) {
  // The real endpoints are used only to see the address being composed; the request is built and
  // never sent.
  net::TransportEndpoints endpoints = net::productionEndpoints();
  const net::HttpRequest request = postForm(endpoints, "token", "a=b");
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.url, "https://login.microsoftonline.com/consumers/oauth2/v2.0/token");
  EXPECT_EQ(request.body, "a=b");
  // The whole map is compared, so an extra header, such as one with a credential, would fail the
  // test.
  EXPECT_EQ(request.headers,
            (std::map<std::string, std::string>{{"Content-Type", "application/x-www-form-urlencoded"}}));
  EXPECT_EQ(request.responseLimit, 1048576u);
  EXPECT_EQ(request.transfer, 0);
}

// Token replies read without a network: every refusal in English, and in German with the words players know.
class TokenReplyTest : public ::testing::Test {
 protected:
  // Static, so the tests can also call it in lambdas that do not capture the fixture. The fields
  // are filled in their order: status, body, headers.
  static net::HttpResponse reply(std::string body, int status = 200) { return {status, std::move(body), {}}; }
  // Gives the English failure, or an empty text when the reply was read. The token is written only
  // after a successful read, so on a refusal the caller's token stays as it was.
  std::string readWith(const std::string& body, const std::string& kept, std::string* german = nullptr,
                       Token* token = nullptr) {
    return failureOf(
        [&] {
          const Token read = readTokenResponse(client_, reply(body), kept);
          if (token != nullptr) *token = read;
        },
        german);
  }

  // The client is declared last because it is built from the transport and the clock. The tests
  // here hand it ready replies, so it serves only as the source of the time.
  ManualClock clock_;
  net::HttpsTransport transport_{net::kOneDriveMode};
  Client client_{transport_, "client-1", clock_.runtime()};
};

TEST_F(TokenReplyTest, LifetimesOutsideOneDayOrNotWholeAreRefused) {
  const std::string time = "The OneDrive time value is invalid.";
  // The values are pasted into the JSON as they stand, so "\"60\"" arrives as text and is refused
  // although it looks like a valid number. The accepted range includes both its ends, 1 and 86400.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"0", time}, {"86401", time}, {"3.5", time}, {"\"60\"", time}, {"-5", time}, {"1", ""}, {"86400", ""},
  };
  for (const auto& [value, expected] : cases) {
    std::string german;
    const std::string body =
        R"({"token_type":"Bearer","access_token":"a","refresh_token":"r","expires_in":)" + value + "}";
    EXPECT_EQ(readWith(body, "", &german), expected) << value;
    if (!expected.empty()) {
      EXPECT_EQ(german, "Die Zeitangabe von OneDrive ist ungültig.") << value;
    }
  }
  Token token;
  readWith(R"({"token_type":"Bearer","access_token":"a","refresh_token":"r","expires_in":60})", "", nullptr, &token);
  // The reply counts in seconds and the clock in milliseconds, so 60 becomes 60,000 after now.
  EXPECT_EQ(token.expiresAt, clock_.nowMs + 60000);
}

TEST_F(TokenReplyTest, TokenTypeAndRefreshTokenRules) {
  std::string german;
  // The type is compared with its exact case: "bearer" is refused where "Bearer" is read.
  EXPECT_EQ(readWith(R"({"token_type":"bearer","access_token":"a","refresh_token":"r","expires_in":60})", "", &german),
            "The OneDrive token type is invalid.");
  EXPECT_EQ(german, "Der Token-Typ von OneDrive ist ungültig.");

  Token kept;
  // A reply without a refresh token keeps the one the caller passed in, so the sign-in lives on.
  EXPECT_EQ(readWith(R"({"token_type":"Bearer","access_token":"a","expires_in":60})", "old", nullptr, &kept), "");
  EXPECT_EQ(kept.refreshToken, "old");
  EXPECT_EQ(kept.accessToken, "a");
  // A refresh token that is present but empty does not count as missing: the reply is refused
  // instead of falling back to "old".
  EXPECT_EQ(
      readWith(R"({"token_type":"Bearer","access_token":"a","refresh_token":"","expires_in":60})", "old", &german),
      "The OneDrive response is incomplete.");
  EXPECT_EQ(german, "Die Antwort von OneDrive ist unvollständig.");
  // No token in the reply and none kept: without either, the sign-in could not be renewed later,
  // so the reply is refused even though its access token is good.
  EXPECT_EQ(readWith(R"({"token_type":"Bearer","access_token":"a","expires_in":60})", "", &german),
            "OneDrive did not provide a persistent sign-in.");
  // The closing brace is missing, as in a reply that was cut off. This is reported as invalid, not
  // as incomplete, which stands for readable JSON that lacks a field.
  EXPECT_EQ(readWith(R"({"token_type":"Bearer","access_token":"a")", "old", &german),
            "OneDrive returned an invalid response.");
  EXPECT_EQ(german, "OneDrive hat eine ungültige Antwort geliefert.");
}

TEST_F(TokenReplyTest, SixtyFourLevelsAreReadSixtyFiveAreNot) {
  const auto nested = [](int levels) {
    // The token object itself is the first enclosing level.
    std::string value = "1";
    // Starts at 1 because the object counts as a level: nested(64) puts 63 lists inside it, and
    // nested(65) puts in 64.
    for (int i = 1; i < levels; ++i) value = "[" + value + "]";
    return R"({"token_type":"Bearer","access_token":"a","refresh_token":"r","expires_in":60,"x":)" + value + "}";
  };
  EXPECT_EQ(readWith(nested(64), ""), "");
  std::string german;
  EXPECT_EQ(readWith(nested(65), "", &german), "The OneDrive response is nested too deeply.");
  EXPECT_EQ(german, "Die Antwort von OneDrive ist zu tief verschachtelt.");
}

TEST_F(TokenReplyTest, StatusMappingNamesTheStatus) {
  // 409 and 412 share a text because both mean the file changed meanwhile. Statuses without a text
  // of their own, here 400 and 503, show their number.
  const std::vector<std::pair<int, std::string>> cases = {
      {401, "Your OneDrive sign-in has expired. Please sign in again."},
      {409, "The OneDrive file has changed. Please sync again."},
      {412, "The OneDrive file has changed. Please sync again."},
      {429, "OneDrive is temporarily busy. Please try again later."},
      {400, "The OneDrive request failed (HTTP 400)."},
      {503, "The OneDrive request failed (HTTP 503)."},
  };
  for (const auto& [status, expected] : cases) {
    std::string german;
    EXPECT_EQ(failureOf([status = status] { checkStatus(reply("", status)); }, &german), expected) << status;
    // One status is enough to show that the German text carries the number as well.
    if (status == 400) {
      EXPECT_EQ(german, "Die OneDrive-Anfrage ist fehlgeschlagen (HTTP 400).");
    }
  }
}

TEST(OneDriveClientTest, MissingRegistrationOrHookIsRefused) {
  net::HttpsTransport transport(net::kOneDriveMode);
  ManualClock clock;
  // The constructor itself refuses, so a client without an id can never come to send a request.
  EXPECT_EQ(failureOf([&] { Client(transport, "", clock.runtime()); }), "The OneDrive app registration is missing.");
  Runtime partial = clock.runtime();
  // An empty std::function would throw only when called, in the middle of a sign-in. The
  // constructor finds it first and uses the same text as for a missing id.
  partial.sleep = nullptr;
  EXPECT_EQ(failureOf([&] { Client(transport, "id", partial); }), "The OneDrive app registration is missing.");
}

// A client whose identity root is the stand-in; no request to it may ever carry a credential.
class DeviceSignInTest : public ::testing::Test {
 protected:
  // The client id has a space and a plus on purpose, so the request bodies show whether it was
  // encoded. The Graph address uses the reserved .invalid domain, since these tests need only the
  // identity service.
  DeviceSignInTest()
      : endpoints_(testing::standInEndpoints(identity_.root(), "https://graph.invalid/v1.0")),
        transport_(net::kOneDriveMode, endpoints_),
        client_(transport_, "client id+1", clock_.runtime(), endpoints_) {}
  ~DeviceSignInTest() override { EXPECT_EQ(identity_.credentialLeaks(), 0u); }

  // Signs in, collecting the prompts; the English text of the failure, empty on success.
  std::string signIn(Token* token = nullptr) {
    // The token is copied out only after success, and the prompts are collected even when the
    // sign-in fails later, so a test can tell whether the player saw one.
    return failureOf([&] {
      const Token got = client_.signIn([this](const DevicePrompt& prompt) { prompts_.push_back(prompt); }, nullptr);
      if (token != nullptr) *token = got;
    });
  }

  IdentityStandIn identity_;
  ManualClock clock_;
  net::TransportEndpoints endpoints_;
  net::HttpsTransport transport_;
  Client client_;
  std::vector<DevicePrompt> prompts_;
};

TEST_F(DeviceSignInTest, ApprovedSignInPollsEveryFiveSecondsByDefault) {
  // No interval is given here, so the default of five seconds applies.
  identity_.queueDeviceCode(200, IdentityStandIn::deviceCode(900));
  identity_.queueToken(400, IdentityStandIn::error("authorization_pending"));
  identity_.queueToken(400, IdentityStandIn::error("authorization_pending"));
  identity_.queueToken(200, IdentityStandIn::token("access-1", "refresh-1", 3600));
  Token token;
  ASSERT_EQ(signIn(&token), "");
  EXPECT_EQ(token.accessToken, "access-1");
  EXPECT_EQ(token.refreshToken, "refresh-1");
  // The clock is read after the sign-in, when the waits have already moved it: the lifetime counts
  // from the arrival of the token, not from the start of the sign-in.
  EXPECT_EQ(token.expiresAt, clock_.nowMs + 3600000);
  // Three waits for three polls: the client waits before the first poll too, since nobody can have
  // approved the code at once.
  EXPECT_EQ(clock_.sleeps, (std::vector<std::int64_t>{5000, 5000, 5000}));
  ASSERT_EQ(prompts_.size(), 1u);
  EXPECT_EQ(prompts_[0].userCode, "ABCD-EFGH");
  EXPECT_EQ(prompts_[0].verificationUri, "https://microsoft.invalid/devicelogin");
  EXPECT_EQ(prompts_[0].expiresInSeconds, 900u);

  const std::vector<test::RecordedRequest> requests = identity_.requests();
  // One request for the device code and three polls.
  ASSERT_EQ(requests.size(), 4u);
  // The id's space and plus arrive as %20 and %2B, and the space between the two scopes as %20.
  EXPECT_EQ(requests[0].body,
            "client_id=client%20id%2B1&scope=https%3A%2F%2Fgraph.microsoft.com%2FFiles.ReadWrite.AppFolder%20"
            "offline_access");
  EXPECT_EQ(requests[0].header("content-type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(requests[1].body,
            "grant_type=urn%3Aietf%3Aparams%3Aoauth%3Agrant-type%3Adevice_code&client_id=client%20id%2B1&"
            "device_code=device-code-1");
}

TEST_F(DeviceSignInTest, SlowDownTwiceMakesTheIntervalFifteenSeconds) {
  identity_.queueDeviceCode(200, IdentityStandIn::deviceCode(900));
  identity_.queueToken(400, IdentityStandIn::error("slow_down"));
  identity_.queueToken(400, IdentityStandIn::error("slow_down"));
  identity_.queueToken(400, IdentityStandIn::error("authorization_pending"));
  identity_.queueToken(200, IdentityStandIn::token("access-1", "refresh-1"));
  ASSERT_EQ(signIn(), "");
  // Each slow_down adds five seconds for good: 5, then 10, then 15. The pending answer after them
  // leaves the interval at 15 and does not set it back.
  EXPECT_EQ(clock_.sleeps, (std::vector<std::int64_t>{5000, 10000, 15000, 15000}));
}

TEST_F(DeviceSignInTest, NoPollIsSentAfterTheCodesLifetime) {
  // A lifetime of 12 seconds polled every 5: the polls go out at 5 and 10 seconds, and only 2
  // seconds are left for the third wait.
  identity_.queueDeviceCode(200, IdentityStandIn::deviceCode(12, 5));
  identity_.queueToken(400, IdentityStandIn::error("authorization_pending"));
  std::string german;
  EXPECT_EQ(failureOf([&] { client_.signIn([](const DevicePrompt&) {}, nullptr); }, &german),
            "The OneDrive sign-in code has expired. Please sign in again.");
  EXPECT_EQ(german, "Der OneDrive-Anmeldecode ist abgelaufen. Bitte melde dich erneut an.");
  // The last wait is cut to the two seconds left, and the lifetime's end sends nothing more.
  EXPECT_EQ(clock_.sleeps, (std::vector<std::int64_t>{5000, 5000, 2000}));
  EXPECT_EQ(identity_.tokenRequests(), 2u);
}

TEST_F(DeviceSignInTest, ServiceErrorsEndTheSignIn) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"expired_token", "The OneDrive sign-in code has expired. Please sign in again."},
      {"access_denied", "OneDrive sign-in was declined."},
      {"authorization_declined", "OneDrive sign-in was declined."},
      {"bad_verification_code", "OneDrive sign-in failed. Please sign in again."},
  };
  for (const auto& [code, expected] : cases) {
    IdentityStandIn identity;
    const net::TransportEndpoints endpoints = testing::standInEndpoints(identity.root(), "https://graph.invalid/v1.0");
    net::HttpsTransport transport(net::kOneDriveMode, endpoints);
    Client client(transport, "client-1", clock_.runtime(), endpoints);
    identity.queueDeviceCode(200, IdentityStandIn::deviceCode(900));
    identity.queueToken(400, IdentityStandIn::error(code));
    EXPECT_EQ(failureOf([&] { client.signIn([](const DevicePrompt&) {}, nullptr); }), expected) << code;
    // One poll only: these errors end the sign-in at once, unlike a pending or slow-down answer.
    EXPECT_EQ(identity.tokenRequests(), 1u) << code;
    EXPECT_EQ(identity.credentialLeaks(), 0u);
  }
}

TEST_F(DeviceSignInTest, UnsafeVerificationAddressIsRefusedBeforeThePrompt) {
  // Everything but the scheme is fine: http instead of https is enough to refuse the address.
  identity_.queueDeviceCode(200, IdentityStandIn::deviceCode(900, 5, "http://microsoft.invalid/devicelogin"));
  EXPECT_EQ(signIn(), "The OneDrive sign-in address is invalid.");
  // The address must be checked before the callback runs, or the player could be sent to it. No
  // poll follows either.
  EXPECT_TRUE(prompts_.empty());
  EXPECT_EQ(identity_.tokenRequests(), 0u);
}

TEST_F(DeviceSignInTest, DeviceCodeReplyWithoutLifetimeOrPromptIsRefused) {
  // Nothing is queued yet: without a prompt function the player could never see the code, so the
  // sign-in is refused with its own text.
  EXPECT_EQ(failureOf([&] { client_.signIn(nullptr, nullptr); }), "The OneDrive sign-in dialog is missing.");
  // This reply has its codes and an https address but no lifetime, without which the poll would
  // have no deadline.
  identity_.queueDeviceCode(200, R"({"device_code":"d","user_code":"u","verification_uri":"https://x.invalid"})");
  EXPECT_EQ(signIn(), "The OneDrive response is incomplete.");
}

TEST_F(DeviceSignInTest, RefreshSendsTheRefreshGrantAndKeepsTheOldTokenWhenNoneComes) {
  identity_.queueToken(200, IdentityStandIn::token("access-2", std::nullopt));
  const Token token = client_.refresh("refresh/1", nullptr);
  EXPECT_EQ(token.accessToken, "access-2");
  EXPECT_EQ(token.refreshToken, "refresh/1");
  const std::vector<test::RecordedRequest> requests = identity_.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].target, "/consumers/oauth2/v2.0/token");
  // The fields are compared after decoding, so their order in the body does not matter, while the
  // slash, space and plus must survive the encoding.
  EXPECT_EQ(test::formFields(requests[0].body), (std::map<std::string, std::string>{{"grant_type", "refresh_token"},
                                                                                    {"client_id", "client id+1"},
                                                                                    {"refresh_token", "refresh/1"},
                                                                                    {"scope", kOneDriveScope}}));

  // A refusal queued after the token is the next answer, and every later one.
  identity_.queueToken(400, IdentityStandIn::error("invalid_grant"));
  // During a refresh a 400 is reported by its status, and its error code is not read as a poll's
  // would be.
  EXPECT_EQ(failureOf([&] { client_.refresh("refresh/1", nullptr); }), "The OneDrive request failed (HTTP 400).");
  EXPECT_EQ(failureOf([&] { client_.refresh("refresh/1", nullptr); }), "The OneDrive request failed (HTTP 400).");
  EXPECT_EQ(failureOf([&] { client_.refresh("", nullptr); }), "Please sign in to OneDrive first.");
}

TEST_F(DeviceSignInTest, CancelStopsTheSignInBeforeAnyRequest) {
  // Set before the call, so the sign-in must look at the flag before its first request and not
  // only while it waits between polls.
  const std::atomic<bool> cancel{true};
  EXPECT_EQ(failureOf([&] { client_.signIn([](const DevicePrompt&) {}, &cancel); }),
            "The OneDrive operation was cancelled.");
  EXPECT_TRUE(identity_.requests().empty());
}

}  // namespace
}  // namespace yorl::onedrive
