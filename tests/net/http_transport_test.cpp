// The HTTPS transport against the loopback stand-in: refusals before sending, limits, redirects, headers, TLS,
// deadlines and cancel.
#include "net/http_transport.h"

#include <gtest/gtest.h>

#include <thread>

#include "core/localized_text.h"
#include "doubles/https_stand_in.h"
#include "doubles/loopback_trust.h"
#include "support/localized_failure.h"
#include "support/wait_until.h"

namespace yorl::net {
namespace {

using test::httpAnswer;
using test::HttpsStandIn;

// A stand-in trusted through the test authority, and transports whose endpoints point at it.
class TransportTest : public ::testing::Test {
 protected:
  // Until a test sets another script, every request gets status 200 and the body "hello".
  // GoogleTest builds a new fixture for each test, so scripts, recorded requests and connection
  // counts do not carry over.
  TransportTest() : server_(test::trustedAuthority().issueServer(), test::fixedReply(httpAnswer(200, "hello"))) {}

  TransportEndpoints endpoints() const {
    TransportEndpoints result = productionEndpoints();
    result.gameApi = server_.url("/api/index.php");
    result.installer = server_.url("/downloads/Orvane-Windows-x64-Setup.exe");
    return result;
  }

  // Builds a request that passes the checks, for tests to alter. The limit must not be zero, as
  // the transport refuses that; the default leaves room for the short standard answer.
  HttpRequest get(const std::string& path, std::uint64_t limit = 1024) const {
    HttpRequest request;
    request.method = "GET";
    request.url = server_.url(path);
    request.responseLimit = limit;
    return request;
  }

  HttpsStandIn server_;
};

// The text of the error a request ends with; empty when it succeeds.
std::string failureOf(HttpTransport& transport, const HttpRequest& request, const std::atomic<bool>* cancel = nullptr) {
  try {
    // The response is dropped, so tests that need it call the transport themselves.
    transport.request(request, cancel);
  } catch (const std::exception& error) {
    return error.what();
  }
  return {};
}

TEST(HttpAddressTest, SafeAddressesFollowEveryRule) {
  // The scheme must be lower case and the host must not be empty. User parts, blanks, control
  // characters and backslashes are refused, while the UTF-8 bytes of a non-ASCII host name are
  // allowed.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"https://a", true},
      {"https://example.invalid/path?x=1#f", true},
      {"https://h\xC3\xA9st/", true},
      {"https://", false},
      {"http://example.invalid/", false},
      {"HTTPS://example.invalid/", false},
      {"https:///path", false},
      {"https://user@example.invalid/", false},
      {"https://example.invalid/a b", false},
      {"https://example.invalid/\x7F", false},
      {"https://example.invalid/\ta", false},
      {"https://example.invalid\\evil/", false},
      {"https://example.invalid/\r\nX: y", false},
  };
  for (const auto& [url, safe] : cases) EXPECT_EQ(isSafeHttpsUrl(url), safe) << url;
  EXPECT_TRUE(isGraphUrl("https://graph.microsoft.com/v1.0/me/drive"));
  // The slash after the version belongs to the required prefix, so the bare version address does
  // not count.
  EXPECT_FALSE(isGraphUrl("https://graph.microsoft.com/v1.0"));
  EXPECT_FALSE(isGraphUrl("https://graph.microsoft.com/beta/me"));
  EXPECT_FALSE(isGraphUrl("https://login.microsoftonline.com/common/oauth2/v2.0/token"));
}

TEST(HttpAddressTest, ContentTypeChoosesTheGameServerBodyLimit) {
  // The media type is recognised whatever its case, the blanks around it or the parameters after
  // it. Multipart form data gets 4096 bytes more than other types: 33562624 - 33558528.
  EXPECT_EQ(bodyLimitForContentType(" Multipart/Form-Data ; boundary=x"), 33562624u);
  EXPECT_EQ(bodyLimitForContentType("multipart/form-data"), 33562624u);
  EXPECT_EQ(bodyLimitForContentType("application/json"), 33558528u);
  // The full type has to match; another multipart type gets the smaller limit.
  EXPECT_EQ(bodyLimitForContentType("multipart/mixed"), 33558528u);
}

TEST(HttpAddressTest, CredentialsGoOnlyToTheirOwnDestinations) {
  const HttpsTransport oneDrive(kOneDriveMode);
  EXPECT_TRUE(oneDrive.authorizationAllowed("https://graph.microsoft.com/v1.0/me/drive/special/approot"));
  // The token address belongs to the sign-in, yet it must not receive the bearer credential; only
  // the Graph address above may.
  EXPECT_FALSE(oneDrive.authorizationAllowed("https://login.microsoftonline.com/consumers/oauth2/v2.0/token"));
  const HttpsTransport production(kGameServerMode);
  EXPECT_TRUE(production.authorizationAllowed("https://play.orvane.invalid/api/index.php"));
  // The game API has to match exactly, so even a short query string rules the address out.
  EXPECT_FALSE(production.authorizationAllowed("https://play.orvane.invalid/api/index.php?x"));
  // The same local address is refused with production endpoints and allowed with isolated ones, so
  // the endpoint set decides and not the address alone.
  EXPECT_FALSE(production.authorizationAllowed("https://127.0.0.1:8443/api-test/index.php"));
  const HttpsTransport isolated(kGameServerMode, isolatedEndpoints());
  EXPECT_TRUE(isolated.authorizationAllowed("https://127.0.0.1:8443/api-test/index.php"));
  TransportEndpoints remoteTest = isolatedEndpoints();
  // The test API now names a remote host. Although the address asked about equals the configured
  // one, it is refused, so matching the configuration is not enough for this endpoint.
  remoteTest.localTestApi = "https://test.orvane.invalid/api-test/index.php";
  EXPECT_FALSE(HttpsTransport(kGameServerMode, remoteTest).authorizationAllowed(remoteTest.localTestApi));
  // The installer mode refuses credentials even for its own download address.
  EXPECT_FALSE(HttpsTransport(kInstallerMode).authorizationAllowed(productionEndpoints().installer));
}

TEST_F(TransportTest, BadRequestsAreRefusedBeforeAnyByteIsSent) {
  struct Case {
    const char* name;
    std::int32_t mode;
    // Applied to an otherwise valid GET, so that the change alone brings the refusal.
    std::function<void(HttpRequest&)> change;
    // The player's text in English and German.
    std::pair<std::string, std::string> error;
  };
  const std::pair<std::string, std::string> bad = {"Invalid OneDrive network request.",
                                                   "Unzulässige OneDrive-Netzwerkanfrage."};
  const std::pair<std::string, std::string> large = {"The network request is too large.",
                                                     "Die Netzwerkanfrage ist zu groß."};
  const std::pair<std::string, std::string> installer = {"Invalid installer request.",
                                                         "Ungültige Installationsanfrage."};
  const std::pair<std::string, std::string> credential = {
      "The sign-in must not be sent to this server address.",
      "Die Anmeldung darf nicht an diese Serveradresse gesendet werden."};
  const std::pair<std::string, std::string> header = {"The OneDrive request header is invalid.",
                                                      "Der Kopf der OneDrive-Anfrage ist ungültig."};
  // Size rows go one byte past a limit: 16777217 is 16 MiB plus one, and the multipart and JSON
  // bodies each exceed their own limit by one. The expected text shows which rule answered, so a
  // row that trips a different check first fails.
  const std::vector<Case> cases = {
      {"lower-case method", kGameServerMode, [](HttpRequest& r) { r.method = "get"; }, bad},
      {"DELETE", kGameServerMode, [](HttpRequest& r) { r.method = "DELETE"; }, bad},
      {"user part", kGameServerMode, [](HttpRequest& r) { r.url = "https://me@127.0.0.1/"; }, bad},
      {"blank", kGameServerMode, [](HttpRequest& r) { r.url += "/a b"; }, bad},
      {"plain http", kGameServerMode, [](HttpRequest& r) { r.url.replace(0, 5, "http"); }, bad},
      {"installer put", kInstallerMode, [](HttpRequest& r) { r.method = "PUT"; }, installer},
      {"installer body", kInstallerMode, [](HttpRequest& r) { r.body = "x"; }, installer},
      {"installer other file", kInstallerMode, [](HttpRequest& r) { r.url += "x"; }, installer},
      {"limit zero", kGameServerMode, [](HttpRequest& r) { r.responseLimit = 0; }, large},
      {"game limit over", kGameServerMode, [](HttpRequest& r) { r.responseLimit = 67112961; }, large},
      {"onedrive limit over", kOneDriveMode, [](HttpRequest& r) { r.responseLimit = 16777217; }, large},
      {"onedrive body over", kOneDriveMode,
       [](HttpRequest& r) {
         r.method = "PUT";
         r.body.assign(16777217, 'x');
       },
       large},
      {"multipart body over", kGameServerMode,
       [](HttpRequest& r) {
         r.method = "POST";
         r.headers["Content-Type"] = "multipart/form-data; boundary=b";
         r.body.assign(33562625, 'x');
       },
       large},
      {"json body over", kGameServerMode,
       [](HttpRequest& r) {
         r.method = "POST";
         r.headers["Content-Type"] = "application/json";
         // This size would still fit the multipart limit of 33562624, so the refusal depends on
         // the content type set above.
         r.body.assign(33558529, 'x');
       },
       large},
      {"header value CR LF", kGameServerMode, [](HttpRequest& r) { r.headers["X-Test"] = "a\r\nB: c"; }, header},
      {"header name colon", kGameServerMode, [](HttpRequest& r) { r.headers["X:Test"] = "a"; }, header},
      {"token with NUL", kGameServerMode,
       [this](HttpRequest& r) {
         // The address is the game API, where credentials are allowed, so the NUL in the token is
         // what gets the request refused. The length 10 keeps the byte after the NUL in the
         // string.
         r.url = server_.url("/api/index.php");
         r.headers["Authorization"] = std::string("Bearer a\0b", 10);
       },
       header},
      {"header value tab", kGameServerMode, [](HttpRequest& r) { r.headers["X-Test"] = "a\tb"; }, header},
      {"header value escape", kGameServerMode, [](HttpRequest& r) { r.headers["X-Test"] = "a\x1b[0m"; }, header},
      {"header value delete", kGameServerMode, [](HttpRequest& r) { r.headers["X-Test"] = "a\x7f"; }, header},
      {"header name NUL", kGameServerMode, [](HttpRequest& r) { r.headers[std::string("X\0Y", 3)] = "a"; }, header},
      {"path with NUL", kGameServerMode, [](HttpRequest& r) { r.url += std::string("\0x", 2); }, bad},
      {"credential elsewhere", kGameServerMode, [](HttpRequest& r) { r.headers["Authorization"] = "Bearer t"; },
       credential},
      {"credential to identity platform", kOneDriveMode,
       [](HttpRequest& r) {
         r.url = "https://login.microsoftonline.com/consumers/oauth2/v2.0/token";
         // The lower-case name shows that the credential rule finds the header whatever its case.
         r.headers["authorization"] = "Bearer t";
       },
       credential},
      {"credential to installer", kInstallerMode,
       [this](HttpRequest& r) {
         r.url = server_.url("/downloads/Orvane-Windows-x64-Setup.exe");
         r.headers["Authorization"] = "Bearer t";
       },
       credential},
  };
  for (const Case& c : cases) {
    HttpsTransport transport(c.mode, endpoints());
    // The installer mode accepts only this address, so it is the starting point for all rows. For
    // the game server mode it is simply an address other than the game API, which is why the
    // "credential elsewhere" row need not change it.
    HttpRequest request = get("/downloads/Orvane-Windows-x64-Setup.exe");
    c.change(request);
    std::string german;
    // This is the support helper, not the function above: it takes a callable, returns the English
    // text and writes the German one through the pointer.
    EXPECT_EQ(testing::failureOf([&] { transport.request(request, nullptr); }, &german), c.error.first) << c.name;
    EXPECT_EQ(german, c.error.second) << c.name;
  }
  // Counts connections and not requests, so a refused request must not even have begun a TLS
  // handshake. One check after the loop covers all the cases.
  EXPECT_EQ(server_.connections(), 0);
}

// The accepted side of the limits: each body here is exactly one byte shorter than the one refused
// in the test before.
TEST_F(TransportTest, BodiesAtTheirLimitsAreSent) {
  HttpsTransport transport(kGameServerMode, endpoints());
  HttpRequest multipart = get("/api/index.php");
  multipart.method = "POST";
  multipart.headers["Content-Type"] = "Multipart/Form-Data; boundary=b";
  multipart.body.assign(33562624, 'm');
  multipart.transfer = 1;
  EXPECT_EQ(transport.request(multipart, nullptr).status, 200);
  // Copies the multipart request, so method, address and transfer setting stay the same and only
  // type and body differ.
  HttpRequest json = multipart;
  json.headers["Content-Type"] = "application/json";
  json.body.assign(33558528, 'j');
  EXPECT_EQ(transport.request(json, nullptr).status, 200);
  const auto recorded = server_.requests();
  ASSERT_EQ(recorded.size(), 2u);
  // The recorded sizes prove that the bodies arrived whole; the status alone would not.
  EXPECT_EQ(recorded[0].body.size(), 33562624u);
  EXPECT_EQ(recorded[1].body.size(), 33558528u);
}

TEST_F(TransportTest, SendsHeadersInMapOrderAndCredentialsToTheGameApi) {
  server_.setScript(test::fixedReply(httpAnswer(200, "ok", {{"Set-Cookie", "session=1"}, {"ETag", "\"v1\""}})));
  HttpsTransport transport(kGameServerMode, endpoints());
  HttpRequest request = get("/api/index.php");
  request.method = "POST";
  request.body = "{}";
  // Written out of order on purpose for the check below: the map sorts the names, so Authorization
  // goes out first although Content-Type is listed first.
  request.headers = {{"Content-Type", "application/json"}, {"Authorization", "Bearer secret"}, {"X-B", "2"}};
  const HttpResponse first = transport.request(request, nullptr);
  EXPECT_EQ(first.body, "ok");
  // The whole map is compared, so Set-Cookie must be missing from the response, and the kept name
  // is in lower case.
  EXPECT_EQ(first.headers, (std::map<std::string, std::string>{{"etag", "\"v1\""}}));
  // The same request again, sent only to see whether the cookie from the first answer comes back.
  transport.request(request, nullptr);
  const auto recorded = server_.requests();
  ASSERT_EQ(recorded.size(), 2u);
  EXPECT_EQ(recorded[0].method, "POST");
  EXPECT_EQ(recorded[0].target, "/api/index.php");
  EXPECT_EQ(recorded[0].body, "{}");
  EXPECT_EQ(recorded[0].header("authorization"), "Bearer secret");
  EXPECT_EQ(recorded[0].header("user-agent"), "Yorlbrook/OneDrive");
  // Only the three names set above are collected, because the transport sends headers of its own,
  // such as the user agent.
  std::vector<std::string> sentOrder;
  for (const auto& [name, value] : recorded[0].headers) {
    if (name == "Authorization" || name == "Content-Type" || name == "X-B") sentOrder.push_back(name);
  }
  EXPECT_EQ(sentOrder, (std::vector<std::string>{"Authorization", "Content-Type", "X-B"}));
  // No cookie engine: what the server set never comes back.
  EXPECT_EQ(recorded[1].header("cookie"), "");
}

TEST_F(TransportTest, RedirectIsReturnedNotFollowed) {
  server_.setScript(
      test::fixedReply(httpAnswer(302, "moved body", {{"Location", server_.url("/elsewhere")}, {"Retry-After", "5"}})));
  HttpsTransport transport(kGameServerMode, endpoints());
  const HttpResponse response = transport.request(get("/start"), nullptr);
  EXPECT_EQ(response.status, 302);
  // The redirect's body is dropped, while its location and retry headers stay available to the
  // caller.
  EXPECT_EQ(response.body, "");
  EXPECT_EQ(response.headers.at("location"), server_.url("/elsewhere"));
  EXPECT_EQ(response.headers.at("retry-after"), "5");
  EXPECT_EQ(server_.requests().size(), 1u);
}

TEST_F(TransportTest, ResponseLimitHoldsForPlainAndChunkedBodies) {
  const std::string body(20000, 'b');
  HttpsTransport transport(kGameServerMode, endpoints());
  // A chunked answer does not announce its total length, so its limit can only be enforced by
  // counting the bytes as they arrive.
  for (const std::string& answer : {httpAnswer(200, body), test::chunkedAnswer(200, body, 3000)}) {
    server_.setScript(test::fixedReply(answer));
    // The limit is inclusive: 20000 bytes pass with a limit of 20000 and fail with 19999.
    EXPECT_EQ(transport.request(get("/body", 20000), nullptr).body, body);
    EXPECT_EQ(failureOf(transport, get("/body", 19999)), "The OneDrive response is too large.");
  }
}

TEST_F(TransportTest, BodySinkTakesPiecesOfAtMost8192Bytes) {
  const std::string body(100000, 's');
  server_.setScript(test::fixedReply(httpAnswer(200, body)));
  HttpsTransport transport(kGameServerMode, endpoints());
  // The limit is set to exactly the body's size, so a sink does not lower what may be received.
  HttpRequest request = get("/file", body.size());
  std::string collected;
  std::size_t largest = 0;
  // Captures locals by reference, which works because the sink is used only while the request call
  // below is running.
  request.onData = [&](std::string_view piece) {
    largest = std::max(largest, piece.size());
    collected.append(piece);
  };
  // With a sink in place the response's own body stays empty, so the data is not held twice.
  EXPECT_EQ(transport.request(request, nullptr).body, "");
  EXPECT_EQ(collected, body);
  // Only an upper bound, since the size of a single piece depends on how the data arrives from the
  // network.
  EXPECT_LE(largest, 8192u);
}

TEST_F(TransportTest, OversizedCapturedHeaderFailsTheRequest) {
  HttpsTransport transport(kGameServerMode, endpoints());
  server_.setScript(test::fixedReply(httpAnswer(200, "x", {{"ETag", std::string(65536, 'e')}})));
  // A value of 65536 bytes is still kept whole; one byte more ends the request instead of being
  // cut short.
  EXPECT_EQ(transport.request(get("/h"), nullptr).headers.at("etag").size(), 65536u);
  server_.setScript(test::fixedReply(httpAnswer(200, "x", {{"ETag", std::string(65537, 'e')}})));
  EXPECT_EQ(failureOf(transport, get("/h")), "The OneDrive response header is too large.");
}

TEST_F(TransportTest, CarriageReturnInsideAHeaderReadsAsASpace) {
  HttpsTransport transport(kGameServerMode, endpoints());
  // Carriage returns become spaces first, and blanks at both ends are then trimmed. That is why
  // the leading one in the first row and the trailing ones in the third vanish, while the one
  // between "v" and "1" stays as a space.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"\rcb\" a\"", "cb\" a\""},
      {"\"v\r1\"", "\"v 1\""},
      {"x\r\r", "x"},
  };
  for (const auto& [sent, kept] : cases) {
    server_.setScript(test::fixedReply(httpAnswer(200, "x", {{"ETag", sent}})));
    EXPECT_EQ(transport.request(get("/h"), nullptr).headers.at("etag"), kept) << kept;
  }
  server_.setScript(test::fixedReply(httpAnswer(200, "x", {{"ETag", "\r"}})));
  // A lone carriage return leaves nothing after trimming, and a header with an empty value is left
  // out rather than stored empty.
  EXPECT_FALSE(transport.request(get("/h"), nullptr).headers.contains("etag"));
}

TEST_F(TransportTest, NetworkFailuresAreLocalizedErrors) {
  // A server whose certificate comes from an authority the transport does not trust.
  HttpsStandIn foreign(test::foreignAuthority().issueServer(), test::fixedReply(httpAnswer(200, "x")));
  HttpsTransport transport(kGameServerMode, endpoints());
  HttpRequest request = get("/x");
  request.url = foreign.url("/x");
  // Only the localized error type is caught, so a plain exception with the same text would still
  // fail the test.
  try {
    transport.request(request, nullptr);
    ADD_FAILURE() << "a foreign authority was accepted";
  } catch (const LocalizedError<std::runtime_error>& error) {
    EXPECT_STREQ(error.what(), "The OneDrive response could not be received.");
  }
  // The handshake fails before the request is written, so the foreign server never gets to see it.
  EXPECT_TRUE(foreign.requests().empty());
  // A server that drops the connection without an answer.
  server_.setScript([](const test::RecordedRequest&, test::ReplyChannel&) {});
  EXPECT_EQ(failureOf(transport, get("/drop")), "The OneDrive response could not be received.");
}

TEST_F(TransportTest, DeadlineEndsASlowAnswer) {
  // Announces ten bytes, sends three and then stalls. The answer has already begun, so the
  // deadline must cover the body as well as the wait for the headers.
  server_.setScript([](const test::RecordedRequest&, test::ReplyChannel& channel) {
    channel.write("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc");
    channel.pause(std::chrono::seconds(5));
  });
  TransportTimes times;
  times.deadline = std::chrono::milliseconds(300);
  HttpsTransport transport(kGameServerMode, endpoints(), times);
  // The default deadline is thirty seconds and the server ends the connection after five, so "took too long" can
  // only come from the short deadline set here.
  EXPECT_EQ(failureOf(transport, get("/slow")), "The OneDrive response took too long.");
}

TEST_F(TransportTest, CancelEndsAQuietWaitPromptly) {
  // The server would stay quiet past the transport's thirty-second deadline (its stop ends the pause).
  server_.setScript(
      [](const test::RecordedRequest&, test::ReplyChannel& channel) { channel.pause(std::chrono::seconds(60)); });
  HttpsTransport transport(kGameServerMode, endpoints());
  // Shared by both threads: the canceller sets it while the request below polls it. It stays set
  // for the rest of the test.
  std::atomic<bool> cancel{false};
  std::chrono::steady_clock::time_point setAt;
  bool sent = false;
  std::thread canceller([&] {
    // Once the server holds the whole request the transport has nothing left to send and only waits for the answer.
    sent = test::waitUntil([&] { return !server_.requests().empty(); });
    // Must come before the flag is set. The main thread reads this time before it joins the
    // canceller, and having seen the atomic flag is what makes the plain write visible to it.
    setAt = std::chrono::steady_clock::now();
    cancel = true;
  });
  EXPECT_EQ(failureOf(transport, get("/quiet"), &cancel), "The OneDrive operation was cancelled.");
  // Taken before the join, so the canceller's own ending does not count towards the measured time.
  const auto latency = std::chrono::steady_clock::now() - setAt;
  // Needed before "sent" is checked and before the captured locals go out of scope; destroying a
  // thread that is still joinable would end the program.
  canceller.join();
  EXPECT_TRUE(sent) << "the request never reached the server";
  // Only a hang guard, far below the deadline: how soon the flag is seen is measured by bench_cloud
  // (BM_CancelLatency).
  EXPECT_LE(latency, std::chrono::seconds(10));
  // A flag set before the call ends it before anything is sent.
  const int before = server_.connections();
  // The flag is still true from the first part, so this request starts out cancelled.
  EXPECT_EQ(failureOf(transport, get("/again"), &cancel), "The OneDrive operation was cancelled.");
  EXPECT_EQ(server_.connections(), before);
}

}  // namespace
}  // namespace yorl::net
