// The app-folder calls against the Graph stand-in: the pause after 429 and 503 with its table and "retry-after"
// forms, paged listings and their limits, downloads by redirect without the token, and uploads through a session.
#include "cloud/graph_session.h"

#include <gtest/gtest.h>

#include "cloud/onedrive_test_support.h"
#include "doubles/onedrive_stand_in.h"

namespace yorl::onedrive {
namespace {

using test::GraphStandIn;
using test::httpAnswer;
using test::RecordedRequest;
using testing::failureOf;

// pauseOf compares this with the text of each pause it catches, so every test that goes through it
// also checks the English wording.
const std::string kRetryText = "OneDrive requests a short pause. The save remains safely stored on this device.";

class GraphSessionTest : public ::testing::Test {
 protected:
  GraphSessionTest()
      : graph_("access-1"),
        endpoints_(testing::standInEndpoints("https://identity.invalid", graph_.root())),
        transport_(net::kOneDriveMode, endpoints_),
        session_(transport_, clock_.runtime(), endpoints_) {}
  // Runs after each test of the fixture, so every call below is also checked for a credential that
  // reached an address it must not reach, even when the test itself looks only at the result.
  ~GraphSessionTest() override { EXPECT_EQ(graph_.credentialLeaks(), 0u); }

  // The pause the call ended with; fails the test when it ended otherwise.
  std::uint64_t pauseOf(const std::function<void()>& call) {
    // Handlers are tried in order, so the one for the pause stands before the general one, which
    // would otherwise be able to take it.
    try {
      call();
    } catch (const CloudRetryLater& pause) {
      EXPECT_EQ(std::string(pause.what()), kRetryText);
      return pause.retryAfter;
    } catch (const std::exception& error) {
      // Control falls on to the failure below, so a wrong exception records two failures and a
      // call that simply returns records one. Both yield 0, which no test here expects as a pause,
      // so the caller's comparison fails too.
      ADD_FAILURE() << error.what();
    }
    ADD_FAILURE() << "no pause";
    return 0;
  }
  void appFolderCall() { appFolder(session_, "access-1", nullptr); }
  // Answers every Graph call with this status and, when given, this "Retry-After".
  void answerAll(int status, std::optional<std::string> retryAfter = std::nullopt) {
    // The last argument is how many answers are throttled: 1000 is far more than any test sends
    // while throttled, and the tests pass 0 to lift the throttling again.
    graph_.throttle(status, std::move(retryAfter), 1000);
  }

  GraphStandIn graph_;
  testing::ManualClock clock_;
  net::TransportEndpoints endpoints_;
  net::HttpsTransport transport_;
  GraphSession session_;
};

// A value with a control character never goes into a header or an address path, not even cut short or encoded:
// the call is refused before anything is sent.
TEST_F(GraphSessionTest, ControlCharactersInTokensAndIdsAreRefusedBeforeSending) {
  const std::string header = "The OneDrive request header is invalid.";
  const std::string address = "The OneDrive address is invalid.";
  // Joined from parts because a literal "a\0b" turned into a string would end at its NUL and leave
  // only the harmless "a".
  const std::string nul = std::string("a") + '\0' + "b";
  // The calls are stored here and run only in the loop below. A bad token ends with the header
  // text, a bad item or folder id with the address text, which shows which check refused it.
  const struct {
    const char* name;
    std::function<void()> call;
    std::string error;
  } cases[] = {
      {"token with NUL", [&] { appFolder(session_, nul, nullptr); }, header},
      {"token with LF", [&] { appFolder(session_, "a\nb", nullptr); }, header},
      {"token with escape", [&] { download(session_, "item-1", "a\x1b", nullptr, 100, std::nullopt); }, header},
      {"item with NUL", [&] { download(session_, nul, "access-1", nullptr, 100, std::nullopt); }, address},
      {"folder with CR", [&] { listChildren(session_, "approot\r1", "access-1", nullptr); }, address},
      {"folder with NUL", [&] { upload(session_, nul, "rev.json", "bytes", "access-1", nullptr); }, address},
  };
  for (const auto& c : cases) EXPECT_EQ(failureOf(c.call), c.error) << c.name;
  // Checked after all six calls, so none of them may have sent even a first request.
  EXPECT_TRUE(graph_.requests().empty());
}

TEST_F(GraphSessionTest, AppFolderNamesFolderAndDrive) {
  const AppFolder folder = appFolder(session_, "access-1", nullptr);
  EXPECT_EQ(folder.id, GraphStandIn::kAppFolderId);
  EXPECT_EQ(folder.driveId, GraphStandIn::kDriveId);
  EXPECT_EQ(graph_.requests().at(0).header("authorization"), "Bearer access-1");
  EXPECT_EQ(failureOf([&] { appFolder(session_, "stale", nullptr); }),
            "Your OneDrive sign-in has expired. Please sign in again.");
  std::string german;
  EXPECT_EQ(failureOf([&] { appFolder(session_, "", nullptr); }, &german),
            "The OneDrive request needs a valid sign-in.");
  EXPECT_EQ(german, "Die OneDrive-Anfrage braucht eine gültige Anmeldung.");
}

TEST_F(GraphSessionTest, TheTokenMayGoOnlyBelowTheConfiguredGraphRoot) {
  EXPECT_TRUE(transport_.authorizationAllowed(graph_.root() + "/me/drive/special/approot"));
  EXPECT_FALSE(transport_.authorizationAllowed(graph_.url("/upload/session-1")));
  EXPECT_FALSE(transport_.authorizationAllowed("https://graph.microsoft.com/v1.0/me/drive"));
  EXPECT_TRUE(
      net::HttpsTransport(net::kOneDriveMode).authorizationAllowed("https://graph.microsoft.com/v1.0/me/drive"));
  // Built by hand to go round the session and its calls: the transport itself must refuse a token
  // for a wrong address, whoever made the request.
  net::HttpRequest leak;
  leak.method = "GET";
  leak.url = graph_.url("/blob/item-1");
  leak.headers.emplace("Authorization", "Bearer access-1");
  leak.responseLimit = 16;
  EXPECT_EQ(failureOf([&] { transport_.request(leak, nullptr); }),
            "The sign-in must not be sent to this server address.");
  EXPECT_TRUE(graph_.requests().empty());
}

TEST(OneDriveRuntimeTest, SystemSleepEndsAtOnceWhenCancelled) {
  const std::atomic<bool> cancel{true};
  const Runtime runtime = Runtime::system();
  // The flag is set before the call, so the ten minutes must not be waited out. A sleep that
  // looked at the flag only afterwards would hold up the whole test run.
  EXPECT_EQ(failureOf([&] { runtime.sleep(std::chrono::minutes(10), &cancel); }),
            "The OneDrive operation was cancelled.");
  // A wait of zero still looks at the flag, so a cancelled operation stops even where there is
  // nothing to wait for. With no flag at all, the same wait ends normally and failureOf gives an
  // empty text.
  EXPECT_EQ(failureOf([&] { runtime.sleep(std::chrono::milliseconds(0), &cancel); }),
            "The OneDrive operation was cancelled.");
  EXPECT_EQ(failureOf([&] { runtime.sleep(std::chrono::milliseconds(0), nullptr); }), "");
}

TEST_F(GraphSessionTest, PausesDoubleUpToSixteenMinutesAndAnAnswerResetsThem) {
  answerAll(429);
  std::vector<std::uint64_t> pauses;
  // The clock moves on by exactly the pause just reported, so the next call is sent and throttled
  // anew instead of being held back. The pauses run 60, 120, 240, 480 and 960 seconds; the sixth
  // would be 1,920 but stays at 960, which is sixteen minutes.
  for (int i = 0; i < 6; ++i) {
    pauses.push_back(pauseOf([&] { appFolderCall(); }));
    clock_.nowMs += static_cast<std::int64_t>(pauses.back());
  }
  EXPECT_EQ(pauses, (std::vector<std::uint64_t>{60000, 120000, 240000, 480000, 960000, 960000}));
  // The loop has already moved the clock past the last pause, so this call is sent and succeeds.
  // That success is what takes the next pause back to 60 seconds instead of 960.
  graph_.throttle(429, std::nullopt, 0);
  appFolderCall();
  answerAll(503);
  EXPECT_EQ(pauseOf([&] { appFolderCall(); }), 60000u);
}

TEST_F(GraphSessionTest, CallsInsideThePauseSendNothing) {
  answerAll(429);
  EXPECT_EQ(pauseOf([&] { appFolderCall(); }), 60000u);
  graph_.throttle(429, std::nullopt, 0);
  const std::size_t sent = graph_.requests().size();
  clock_.nowMs += 10000;
  // 10 of the 60 seconds have passed, so 50,000 ms remain. The listing and the upload report the
  // same rest: the pause belongs to the session, not to the kind of call that caused it.
  EXPECT_EQ(pauseOf([&] { appFolderCall(); }), 50000u);
  EXPECT_EQ(pauseOf([&] { listChildren(session_, GraphStandIn::kAppFolderId, "access-1", nullptr); }), 50000u);
  EXPECT_EQ(pauseOf([&] { upload(session_, GraphStandIn::kAppFolderId, "a.yorl", "x", "access-1", nullptr); }), 50000u);
  EXPECT_EQ(graph_.requests().size(), sent);
  std::string german;
  failureOf([&] { appFolderCall(); }, &german);
  EXPECT_EQ(german, "OneDrive bittet um eine kurze Pause. Der Spielstand bleibt sicher auf diesem Gerät gespeichert.");
  // Together with the 10 seconds above this makes 60,000 ms, the exact end of the pause, and a
  // call at that moment is sent. If it were still held back, its exception would fail the test.
  clock_.nowMs += 50000;
  appFolderCall();
}

TEST_F(GraphSessionTest, RetryAfterSecondsAndDatesSetThePause) {
  // The stand-in clock's UTC time is 2026-12-16 00:00:00.
  const std::vector<std::pair<std::string, std::uint64_t>> cases = {
      {"0", 1000},
      {"1", 1000},
      {"120", 120000},
      {"2147483647", 2147483647000ULL},
      {"2147483648", 60000},
      {"99999999999999999999999", 60000},
      {"Wed, 16 Dec 2026 00:00:10 GMT", 10000},
      {"Tue, 15 Dec 2026 23:59:00 GMT", 60000},
      {"Wed, 31 Feb 2026 00:00:10 GMT", 60000},
      {"Wed, 16 Dec 2026 00:00:10 UTC", 60000},
      {"Mon, 03 Jan 2095 03:14:07 GMT", 2147483647000ULL},
      {"Mon, 03 Jan 2095 03:14:08 GMT", 60000},
      {"Tue, 14 Nov 8958 19:15:00 GMT", 60000},
      {"soon", 60000},
  };
  // A number counts seconds, raised to at least one, so "0" gives 1000 ms. A date counts from the
  // clock: ten seconds past midnight gives 10,000. Seconds up to 2147483647 are taken; one more, a
  // past or impossible date, a zone other than GMT or plain words fall back to 60,000, the first
  // step of the doubling.
  for (const auto& [value, pause] : cases) {
    // A new session for each value, since the shared one would still be inside the pause of the
    // value before and send nothing.
    GraphSession fresh(transport_, clock_.runtime(), endpoints_);
    answerAll(429, value);
    EXPECT_EQ(pauseOf([&] { appFolder(fresh, "access-1", nullptr); }), pause) << value;
  }
}

TEST_F(GraphSessionTest, ListingFollowsPagesUpToTwentyThousandChildren) {
  graph_.putFile("first.yorl", "one");
  // The first number adds files, the second children that are not files. With first.yorl that
  // makes 19,990 files among 20,000 children, exactly the limit, and only the files are returned.
  graph_.addListedChildren(19989, 10);
  const std::vector<DriveItem> files = listChildren(session_, GraphStandIn::kAppFolderId, "access-1", nullptr);
  ASSERT_EQ(files.size(), 19990u);
  EXPECT_EQ(files[0].name, "first.yorl");
  EXPECT_EQ(files[0].size, 3u);
  EXPECT_EQ(files[0].lastModified, "2026-12-16T01:00:00Z");
  // At 200 children a page, 20,000 children take 100 requests.
  EXPECT_EQ(graph_.requests().size(), 100u);

  // Adds to the children already there and makes 20,001. The new one is not a file, yet the
  // listing is refused, because the limit counts children and not the files returned.
  graph_.addListedChildren(0, 1);
  std::string german;
  EXPECT_EQ(failureOf([&] { listChildren(session_, GraphStandIn::kAppFolderId, "access-1", nullptr); }, &german),
            "The OneDrive file list is too large.");
  EXPECT_EQ(german, "Die OneDrive-Dateiliste ist zu groß.");
}

TEST_F(GraphSessionTest, RepeatedOrForeignPagesAreRefused) {
  // Must equal the address the session builds for its first page, character for character, or the
  // page below would not point back to itself.
  const std::string first = graph_.root() + "/me/drive/items/" + GraphStandIn::kAppFolderId +
                            "/children?$select=id,name,eTag,size,file,lastModifiedDateTime&$top=200";
  const auto pointingAt = [this](std::string next) {
    graph_.setOverride([next](const RecordedRequest&) -> std::optional<std::string> {
      return httpAnswer(200, R"({"value":[],"@odata.nextLink":")" + next + "\"}");
    });
  };
  // An empty page that names itself as the next one: without a check for repeated pages the
  // listing would never reach its child limit and never end.
  pointingAt(first);
  std::string german;
  EXPECT_EQ(failureOf([&] { listChildren(session_, GraphStandIn::kAppFolderId, "access-1", nullptr); }, &german),
            "The OneDrive file list could not be read completely.");
  EXPECT_EQ(german, "Die OneDrive-Dateiliste konnte nicht vollständig gelesen werden.");
  pointingAt(graph_.url("/elsewhere"));
  const std::size_t before = graph_.requests().size();
  EXPECT_EQ(failureOf([&] { listChildren(session_, GraphStandIn::kAppFolderId, "access-1", nullptr); }),
            "The OneDrive request needs a valid sign-in.");
  // Only the first page was requested. The next address lies outside the Graph root, so it is
  // refused before a request with the token goes there.
  EXPECT_EQ(graph_.requests().size(), before + 1);
  // Here "value" is an object instead of a list, and that is refused rather than read as an empty
  // folder.
  graph_.setOverride(
      [](const RecordedRequest&) -> std::optional<std::string> { return httpAnswer(200, R"({"value":{}})"); });
  EXPECT_EQ(failureOf([&] { listChildren(session_, GraphStandIn::kAppFolderId, "access-1", nullptr); }),
            "The OneDrive file list is invalid.");
  EXPECT_EQ(failureOf([&] { listChildren(session_, "", "access-1", nullptr); }), "The OneDrive app folder is missing.");
}

TEST_F(GraphSessionTest, ItemsNeedTheirFieldsAndAWholeSize) {
  // Both arguments are pasted in as raw JSON, so a text value must bring its own quotes, while a
  // bare 1 becomes a number.
  const auto item = [](const std::string& size, const std::string& modified = "\"2026-12-16T01:00:00.5+01:00\"") {
    return nlohmann::json::parse(R"({"id":"i","name":"n","eTag":"e","size":)" + size + R"(,"lastModifiedDateTime":)" +
                                 modified + "}");
  };
  // The time is kept exactly as it came, with its fraction and offset. A time that is no timestamp
  // or no text becomes empty and the item is still read, unlike a bad size, which refuses the
  // whole item.
  EXPECT_EQ(readItem(item("5")).lastModified, "2026-12-16T01:00:00.5+01:00");
  EXPECT_EQ(readItem(item("0", "\"Wednesday\"")).lastModified, "");
  EXPECT_EQ(readItem(item("0", "1")).lastModified, "");
  for (const std::string size : {"-1", "1.5", "\"5\"", "null"}) {
    EXPECT_EQ(failureOf([&] { readItem(item(size)); }), "The OneDrive file size is missing.") << size;
  }
  // The size is valid here, so the refusal comes from the fields left out and has another text.
  EXPECT_EQ(failureOf([&] { readItem(nlohmann::json::parse(R"({"id":"i","name":"n","size":1})")); }),
            "The OneDrive response is incomplete.");
}

TEST_F(GraphSessionTest, DownloadFollowsTheRedirectWithoutTheToken) {
  graph_.putFile("save.yorl", std::string(100, 's'));
  EXPECT_EQ(download(session_, "item-1", "access-1", nullptr, 1000, 100), std::string(100, 's'));
  const std::vector<RecordedRequest> requests = graph_.requests();
  // ASSERT and not EXPECT, because the lines below index both requests.
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].target, "/v1.0/me/drive/items/item-1/content");
  EXPECT_EQ(requests[0].header("authorization"), "Bearer access-1");
  EXPECT_EQ(requests[1].target, "/blob/item-1");
  // A header that was not sent reads as empty. The blob address is outside the Graph root, so the
  // second request must go without the token.
  EXPECT_EQ(requests[1].header("authorization"), "");

  // 100 bytes arrive where 101 were expected: a file that differs in size from its listing is
  // refused, even though it is within the limit.
  EXPECT_EQ(failureOf([&] { download(session_, "item-1", "access-1", nullptr, 1000, 101); }),
            "The OneDrive file size has changed.");
  // The transport itself stops reading past the limit.
  EXPECT_EQ(failureOf([&] { download(session_, "item-1", "access-1", nullptr, 99, std::nullopt); }),
            "The OneDrive response is too large.");
  // Refused are a limit of zero, a limit one byte above 16 MiB (16,777,216), and an expected size
  // of 101 above the caller's own limit of 100.
  const std::vector<std::pair<std::uint64_t, std::optional<std::uint64_t>>> limits = {
      {0, std::nullopt}, {16777217, std::nullopt}, {100, 101}};
  for (const auto& [largest, expected] : limits) {
    // The names are copied by hand because C++17 does not let a lambda capture structured bindings
    // directly.
    EXPECT_EQ(failureOf([&, largest = largest, expected = expected] {
                download(session_, "item-1", "access-1", nullptr, largest, expected);
              }),
              "The OneDrive file exceeds the allowed size.")
        << largest;
  }
  EXPECT_EQ(failureOf([&] { download(session_, "", "access-1", nullptr, 100, std::nullopt); }),
            "The OneDrive file is missing.");
  EXPECT_EQ(failureOf([&] { download(session_, "item-1", "", nullptr, 100, std::nullopt); }),
            "Please sign in to OneDrive first.");
}

TEST_F(GraphSessionTest, FiveRedirectsAreFollowedASixthIsNot) {
  // Builds a chain of redirects: /content leads to hop 1, each hop below `hops` leads to the next,
  // and the last answers "done" or, when lastTarget is given, redirects there. So chain(5) makes
  // five redirects and chain(6) six.
  const auto chain = [this](int hops, std::string lastTarget = {}) {
    graph_.setOverride([this, hops, lastTarget](const RecordedRequest& request) -> std::optional<std::string> {
      if (request.target.ends_with("/content")) return httpAnswer(302, "", {{"Location", graph_.url("/hop/1")}});
      if (!request.target.starts_with("/hop/")) return std::nullopt;
      // Cuts off "/hop/", five characters, and reads the rest as the hop's number.
      const int hop = std::stoi(request.target.substr(5));
      if (hop < hops) return httpAnswer(302, "", {{"Location", graph_.url("/hop/" + std::to_string(hop + 1))}});
      if (!lastTarget.empty()) return httpAnswer(302, "", {{"Location", lastTarget}});
      return httpAnswer(200, "done");
    });
  };
  chain(5);
  EXPECT_EQ(download(session_, "x", "access-1", nullptr, 100, 4), "done");
  const std::string invalid = "The OneDrive download redirect is invalid.";
  chain(6);
  std::string german;
  EXPECT_EQ(failureOf([&] { download(session_, "x", "access-1", nullptr, 100, 4); }, &german), invalid);
  EXPECT_EQ(german, "Die Weiterleitung des OneDrive-Downloads ist ungültig.");
  // A loop: /content leads to hop 1, hop 1 to hop 2 and hop 2 back to hop 1.
  chain(2, graph_.url("/hop/1"));
  EXPECT_EQ(failureOf([&] { download(session_, "x", "access-1", nullptr, 100, 4); }), invalid);
  // A redirect to an address without TLS is refused, as is the 302 without a Location below.
  chain(1, "http://127.0.0.1/plain");
  EXPECT_EQ(failureOf([&] { download(session_, "x", "access-1", nullptr, 100, 4); }), invalid);
  graph_.setOverride([](const RecordedRequest&) -> std::optional<std::string> { return httpAnswer(302, ""); });
  EXPECT_EQ(failureOf([&] { download(session_, "x", "access-1", nullptr, 100, 4); }), invalid);
  // The body has exactly the two bytes expected, so it is the status 206, a partial answer, that
  // makes the download fail and not the size.
  graph_.setOverride([](const RecordedRequest&) -> std::optional<std::string> { return httpAnswer(206, "do"); });
  EXPECT_EQ(failureOf([&] { download(session_, "x", "access-1", nullptr, 100, 2); }),
            "The OneDrive file was not downloaded completely.");
}

TEST_F(GraphSessionTest, UploadCreatesTheFileThroughASessionWithoutTheToken) {
  const std::string bytes(100, 'u');
  const DriveItem item = upload(session_, GraphStandIn::kAppFolderId, "yorl-v1-a.yorl", bytes, "access-1", nullptr);
  EXPECT_EQ(item.name, "yorl-v1-a.yorl");
  EXPECT_EQ(item.size, 100u);
  // ASSERT because the next line reads through the result, which is empty when the file was not
  // stored.
  ASSERT_TRUE(graph_.file("yorl-v1-a.yorl"));
  EXPECT_EQ(graph_.file("yorl-v1-a.yorl")->bytes, bytes);
  const std::vector<RecordedRequest> requests = graph_.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].target, std::string("/v1.0/me/drive/items/") + GraphStandIn::kAppFolderId +
                                    ":/yorl-v1-a.yorl:/createUploadSession");
  // Compared as text, so the order of the keys counts too. The behavior "fail" is why the second
  // upload under the same name below ends as a changed file instead of replacing the first.
  EXPECT_EQ(requests[0].body, R"({"item":{"@microsoft.graph.conflictBehavior":"fail","name":"yorl-v1-a.yorl"}})");
  EXPECT_EQ(requests[1].method, "PUT");
  // The range names its first and last byte, so 100 bytes are 0-99, followed by the total.
  EXPECT_EQ(requests[1].header("content-range"), "bytes 0-99/100");
  EXPECT_EQ(requests[1].header("content-type"), "application/octet-stream");
  EXPECT_EQ(requests[1].header("authorization"), "");

  EXPECT_EQ(
      failureOf([&] { upload(session_, GraphStandIn::kAppFolderId, "yorl-v1-a.yorl", "x", "access-1", nullptr); }),
      "The OneDrive file has changed. Please sync again.");
}

TEST_F(GraphSessionTest, UnfinishedUploadIsReported) {
  graph_.setOverride([](const RecordedRequest& request) -> std::optional<std::string> {
    if (request.method == "PUT") return httpAnswer(202, R"({"nextExpectedRanges":["50-"]})");
    return std::nullopt;
  });
  std::string german;
  EXPECT_EQ(
      failureOf([&] { upload(session_, GraphStandIn::kAppFolderId, "b.yorl", "x", "access-1", nullptr); }, &german),
      "The OneDrive upload was not completed.");
  EXPECT_EQ(german, "Der OneDrive-Upload wurde nicht abgeschlossen.");
}

TEST_F(GraphSessionTest, NamesAndSizesAreCheckedBeforeAnyRequest) {
  const std::string name = "The OneDrive revision name is invalid.";
  const std::string size = "The OneDrive save is empty or larger than 16 MiB.";
  // The sizes are kept as numbers and the bytes made only for the call, so the table holds no 16
  // MiB text. 16777217 is one byte too many.
  const std::vector<std::tuple<std::string, std::string, std::uint64_t, std::string>> cases = {
      {"long", std::string(201, 'a'), 1, name},
      {"blank", "a b.yorl", 1, name},
      {"dots", "..", 1, name},
      {"dot", ".", 1, name},
      {"slash", "a/b", 1, name},
      {"empty", "", 1, name},
      {"no bytes", "a.yorl", 0, size},
      {"over 16 MiB", "a.yorl", 16777217, size},
  };
  for (const auto& [label, file, length, expected] : cases) {
    EXPECT_EQ(failureOf([&, &file = file, length = length] {
                upload(session_, GraphStandIn::kAppFolderId, file, std::string(length, 'x'), "access-1", nullptr);
              }),
              expected)
        << label;
  }
  // A missing folder id gets the same text as a bad name.
  EXPECT_EQ(failureOf([&] { upload(session_, "", "a.yorl", "x", "access-1", nullptr); }), name);
  EXPECT_TRUE(graph_.requests().empty());
  // Both upper limits in one accepted call: a name of 200 characters and exactly 16 MiB. It comes
  // after the check for no requests because it does send some.
  const std::string largest(16777216, 'x');
  EXPECT_EQ(upload(session_, GraphStandIn::kAppFolderId, std::string(200, 'a'), largest, "access-1", nullptr).size,
            16777216u);
}

}  // namespace
}  // namespace yorl::onedrive
