// The step handler of the live multiplayer smoke over a scripted clock and recorded keys: which commands it carries
// out, what it writes to "status.json" and the report, when it ends and whether the end is a failure. Also the reply
// rules that say a link battle or a trade completed.
#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/smoke/live_multiplayer_smoke.h"
#include "online/multipart_body.h"
#include "support/temp_folder.h"

namespace yorl::smoke {
namespace {

// A file that is missing or cannot be opened gives an empty string, not an exception, so an absent
// report or status shows up as an unequal comparison. Binary mode keeps line ends as written,
// which the exact text checks need.
std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Each call replaces the whole file. The stream closes as the function returns, so the next step()
// finds the complete text on disk.
void writeFile(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
}

// One run of the handler in a temporary folder; the clock is whatever the case sets.
struct Bench {
  test::TempFolder folder;
  std::uint64_t now = 1000;
  std::vector<int> pressed;
  // Empty until the end hook runs, so "not ended yet" and "ended as a failure" stay apart.
  std::optional<bool> ended;
  bool verdict = true;
  int statusWrites = 0;
  // This member must stay the last one: members are built in declaration order, and the arguments
  // use the folder while the hooks reach the clock, key list and counters above. The 1000 equals
  // the first value of `now`, so a case can count elapsed time from zero.
  LiveSteps steps{folder.root() / "report.txt", "battle", 1000, hooks()};

  // The callbacks capture `this`, so a Bench must stay where it was built; a copy or a move would
  // leave its steps calling into the old object. Calling this during construction is fine because
  // the callbacks are only created here, and the status one touches `steps` only when it runs.
  LiveStepHooks hooks() {
    LiveStepHooks result;
    result.now = [this] { return now; };
    result.press = [this](int code) { pressed.push_back(code); };
    result.status = [this] {
      // The count shows whether a status was asked for even when the written text would be the
      // same as before.
      ++statusWrites;
      return "{\"sequence\":" + std::to_string(steps.lastStep()) + "}";
    };
    result.verdict = [this] { return verdict; };
    result.end = [this](bool passed) { ended = passed; };
    return result;
  }
  void command(const std::string& text) { writeFile(folder.root() / "command.json", text); }
  std::string status() const { return readFile(folder.root() / "status.json"); }
  std::string report() const { return readFile(folder.root() / "report.txt"); }
};

TEST(LiveSmokeStepsTest, CommandsAreCarriedOutOnceInOrderAndBadFilesAreSkipped) {
  struct Case {
    const char* name;
    std::vector<std::string> commands;  // one per tick; "" leaves no file
    std::vector<int> pressed;
    std::uint64_t lastStep;
  };
  // Skipping a file does not use up its sequence: the malformed file carries 1, and the
  // well-formed file after it, also 1, still presses 27. With 5 and then 4, only 317 is recorded
  // and the last step stays 5. The oversized text is valid JSON with a known key, so its length
  // alone is the reason it is passed over.
  const std::vector<Case> cases = {
      {"no command file", {""}, {}, 0},
      {"sequence 0 is never carried out", {R"({"sequence":0,"key":"down"})"}, {}, 0},
      {"each key maps to its code",
       {R"({"sequence":1,"key":"down"})", R"({"sequence":2,"key":"back"})", R"({"sequence":3,"key":"team"})",
        R"({"sequence":4,"key":"confirm"})", R"({"sequence":5,"key":"menu"})"},
       {317, 27, 84, 32, 77},
       5},
      {"a repeated command presses once",
       {R"({"sequence":5,"key":"down"})", R"({"sequence":5,"key":"down"})"},
       {317},
       5},
      {"a lower sequence is ignored", {R"({"sequence":5,"key":"down"})", R"({"sequence":4,"key":"back"})"}, {317}, 5},
      {"a malformed file is skipped", {R"({"sequence":1,"key":)", R"({"sequence":1,"key":"back"})"}, {27}, 1},
      {"a file that is no object is skipped", {R"([1,"down"])", "7"}, {}, 0},
      {"an oversized file is skipped",
       {R"({"sequence":1,"key":"down","pad":")" + std::string(5000, 'x') + "\"}"},
       {},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench bench;
    for (const std::string& text : c.commands) {
      if (text.empty())
        std::filesystem::remove(bench.folder.root() / "command.json");
      else
        bench.command(text);
      // True means the run goes on, and a skipped file counts as an ordinary tick.
      EXPECT_TRUE(bench.steps.step());
      // The longest case has five ticks and so moves the clock by 500, far below the time-out.
      bench.now += 100;
    }
    EXPECT_EQ(bench.pressed, c.pressed);
    EXPECT_EQ(bench.steps.lastStep(), c.lastStep);
    // The status is written even when nothing was carried out; it then reads {"sequence":0}.
    EXPECT_EQ(bench.status(), "{\"sequence\":" + std::to_string(c.lastStep) + "}");
    EXPECT_FALSE(bench.ended.has_value());
  }
}

TEST(LiveSmokeStepsTest, StepFailuresWriteOnlyTheDriverFailureLine) {
  struct Case {
    const char* name;
    std::string command;
    std::uint64_t elapsed;
  };
  // Unlike the skipped files of the test above, these commands are readable objects with a wrong
  // key or sequence, and that ends the run. Sequence 0 is ignored there, while -1 is a failure
  // here.
  const std::vector<Case> cases = {
      {"an unknown key", R"({"sequence":1,"key":"left"})", 0},
      {"a key in another case", R"({"sequence":1,"key":"Down"})", 0},
      {"a missing key", R"({"sequence":1})", 0},
      {"a sequence that is no number", R"({"sequence":"1","key":"down"})", 0},
      {"a negative sequence", R"({"sequence":-1,"key":"down"})", 0},
      {"the time-out", "", 180001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench bench;
    // The old text proves that the failure line replaces the report and is not appended to it.
    writeFile(bench.folder.root() / "report.txt", "earlier lines\n");
    if (!c.command.empty()) bench.command(c.command);
    // In the time-out case the clock reaches 1000 + 180001 = 181001, one past the last tick that
    // still runs.
    bench.now += c.elapsed;
    EXPECT_FALSE(bench.steps.step());
    EXPECT_EQ(bench.report(), kLiveDriverFailure);
    ASSERT_TRUE(bench.ended.has_value());
    EXPECT_FALSE(*bench.ended);
    EXPECT_TRUE(bench.pressed.empty());
    // The run fails on its first tick, before any status was written, so the file must not exist
    // at all.
    EXPECT_FALSE(std::filesystem::exists(bench.folder.root() / "status.json"));
    // Ended is ended: nothing further is read, pressed or written.
    bench.command(R"({"sequence":9,"key":"down"})");
    EXPECT_FALSE(bench.steps.step());
    EXPECT_TRUE(bench.pressed.empty());
  }
}

TEST(LiveSmokeStepsTest, TheLastTickBeforeTheTimeOutStillRuns) {
  Bench bench;
  // The limit itself still belongs to the run: 180000 elapsed presses the key, 180001 ends it as a
  // failure.
  bench.now += 180000;
  bench.command(R"({"sequence":1,"key":"confirm"})");
  EXPECT_TRUE(bench.steps.step());
  EXPECT_EQ(bench.pressed, std::vector<int>{32});
  bench.now += 1;
  EXPECT_FALSE(bench.steps.step());
  EXPECT_EQ(bench.report(), kLiveDriverFailure);
}

TEST(LiveSmokeStepsTest, FinishWritesTheVerdictAndNoStatus) {
  for (const bool passed : {true, false}) {
    SCOPED_TRACE(passed);
    Bench bench;
    bench.verdict = passed;
    // A tick without a command comes first so that a status with sequence 0 exists. The finishing
    // tick must then leave both the write count and that file as they are, so sequence 1 never
    // appears in the status and the end is told by the report.
    EXPECT_TRUE(bench.steps.step());
    const int writes = bench.statusWrites;
    bench.command(R"({"sequence":1,"key":"finish"})");
    EXPECT_FALSE(bench.steps.step());
    EXPECT_EQ(bench.statusWrites, writes);
    EXPECT_EQ(bench.status(), "{\"sequence\":0}");
    EXPECT_EQ(bench.report(), std::string(passed ? "SMOKE PASS" : "SMOKE FAIL") +
                                  " native GUI battle completed with verified durable save\n");
    ASSERT_TRUE(bench.ended.has_value());
    EXPECT_EQ(*bench.ended, passed);
  }
}

TEST(LiveSmokeStepsTest, AFinalSaveThatCannotBeReadIsADriverFailure) {
  Bench bench;
  LiveStepHooks hooks = bench.hooks();
  hooks.verdict = []() -> bool { throw std::runtime_error("no save"); };
  // A second handler is needed because the bench's own already holds its hooks. The remaining
  // hooks still point at the bench, so the end is recorded in `bench.ended`. The exception must
  // not leave step(): it becomes the failure line, an end with false and a false return.
  LiveSteps steps(bench.folder.root() / "report.txt", "trade", 1000, std::move(hooks));
  bench.command(R"({"sequence":1,"key":"finish"})");
  EXPECT_FALSE(steps.step());
  EXPECT_EQ(bench.report(), kLiveDriverFailure);
  ASSERT_TRUE(bench.ended.has_value());
  EXPECT_FALSE(*bench.ended);
}

TEST(LiveSmokeObservationsTest, OnlyAFinishedCompleteBattleAndAnAcknowledgedTradeCount) {
  struct Reply {
    const char* name;
    int status;
    std::string body;
    bool complete;
  };
  // The rows with a readable body each change one thing from the first: reason, phase, ok or
  // status. Every one of these conditions is therefore needed by itself.
  const std::vector<Reply> battle = {
      {"finished and complete", 200, R"({"ok":true,"data":{"phase":"finished","reason":"complete"}})", true},
      {"another reason", 200, R"({"ok":true,"data":{"phase":"finished","reason":"cancel"}})", false},
      {"still running", 200, R"({"ok":true,"data":{"phase":"running","reason":"complete"}})", false},
      {"not ok", 200, R"({"ok":false,"data":{"phase":"finished","reason":"complete"}})", false},
      {"another status", 409, R"({"ok":true,"data":{"phase":"finished","reason":"complete"}})", false},
      {"no object", 200, "not json", false},
  };
  for (const Reply& reply : battle) {
    SCOPED_TRACE(reply.name);
    // A fresh object for each row keeps a completion seen earlier from hiding a wrong answer.
    LiveObservations seen;
    seen.gameReply(reply.status, reply.body);
    EXPECT_EQ(seen.battleComplete, reply.complete);
  }

  // From here one object takes all the replies, so the order matters: each check builds on the
  // state the earlier replies left.
  LiveObservations seen;
  seen.tradeRequest("trade.offer");
  EXPECT_EQ(seen.tradeAction, "trade.offer");
  seen.tradeReply("trade.confirm", 200, R"({"ok":true})");
  EXPECT_FALSE(seen.tradeComplete);
  // The body says ok, but status 500 alone is enough to keep the trade open.
  seen.tradeReply("trade.ack", 500, R"({"ok":true})");
  EXPECT_FALSE(seen.tradeComplete);
  seen.tradeReply("trade.ack", 200, R"({"ok":true})");
  EXPECT_TRUE(seen.tradeComplete);
  // Each acknowledged reply decides again: a refusal after it takes the completion back.
  seen.tradeReply("trade.ack", 200, R"({"ok":false})");
  EXPECT_FALSE(seen.tradeComplete);
  seen.tradeReply("trade.ack", 200, "[]");
  EXPECT_FALSE(seen.tradeComplete);
}

TEST(LiveSmokeStepsTest, TheWindowsExchangesAreToldByTheirRequestsAction) {
  // The trade's offer goes as a multipart body with one JSON part; everything else as JSON.
  const auto [offerType, offerBody] = multipartRequestBody(R"({"action":"trade.offer","id":"t"})");
  // An empty action means none was found. Unreadable or incomplete bodies give that result and do
  // not throw.
  const struct {
    const char* name;
    std::string type;
    std::string body;
    const char* action;
  } requests[] = {
      {"plain JSON", "application/json", R"({"action":"trade.ack","id":"t"})", "trade.ack"},
      {"one multipart part", offerType, offerBody, "trade.offer"},
      {"no action", "application/json", R"({"id":"t"})", ""},
      {"an action of another type", "application/json", R"({"action":7})", ""},
      {"no JSON", "application/json", "action=trade.ack", ""},
      {"a multipart body without its part", "multipart/form-data; boundary=x", "--x--", ""},
  };
  for (const auto& request : requests) {
    SCOPED_TRACE(request.name);
    EXPECT_EQ(requestAction(request.type, request.body), request.action);
  }

  // A trade request names its action as it goes, even when no reply ever comes; the acknowledgement's reply
  // completes the trade; a battle's end is seen in any reply.
  LiveObservations seen;
  seen.sent(offerType, offerBody);
  EXPECT_EQ(seen.tradeAction, "trade.offer");
  seen.sent("application/json", R"({"action":"trade.ack","id":"t"})");
  EXPECT_EQ(seen.tradeAction, "trade.ack");
  EXPECT_FALSE(seen.tradeComplete) << "sent is not answered";
  seen.exchange("application/json", R"({"action":"trade.ack","id":"t"})", 200, R"({"ok":true,"data":{}})");
  EXPECT_TRUE(seen.tradeComplete);
  EXPECT_FALSE(seen.battleComplete);
  // This reply is ok too, but it belongs to an offer, so it neither sets nor clears the
  // completion.
  seen.exchange(offerType, offerBody, 200, R"({"ok":true})");
  EXPECT_TRUE(seen.tradeComplete) << "only an acknowledgement decides the completion";
  seen.sent("application/json", R"({"action":"battle.ack","id":"b"})");
  // The battle is recognised by the phase and reason in the reply, not by the action of the
  // request.
  seen.exchange("application/json", R"({"action":"battle.ack","id":"b"})", 200,
                R"({"ok":true,"data":{"phase":"finished","reason":"complete"}})");
  EXPECT_TRUE(seen.battleComplete);
  EXPECT_EQ(seen.tradeAction, "trade.ack") << "a battle request is no trade request";
}

// The rest of the line is the same for a pass and a failure, so a reader of the report must go by
// the leading words.
TEST(LiveSmokeStepsTest, TheVerdictLineNamesTheMode) {
  EXPECT_EQ(liveVerdictLine(true, "reload"), "SMOKE PASS native GUI reload completed with verified durable save\n");
  EXPECT_EQ(liveVerdictLine(false, "trade"), "SMOKE FAIL native GUI trade completed with verified durable save\n");
}

// The window takes the game-server address of the fixture only when it is a local test address: the test server's
// own port on this machine, the test path. Every other address leaves the window on its fixed one, which the set-up
// then finds unequal to the fixture's and refuses, so the session token never leaves the machine.
TEST(LiveSmokeStepsTest, OnlyALocalTestAddressOfTheFixtureBecomesTheWindowsAddress) {
  // Each row differs from the first in one part of the address. The port may be left out, but if
  // given it must be a number in range: 99999 is above 65535 and "4a" is no number. The path must
  // match to its end, so a query or one more slash is refused, as is a user name before the host.
  const struct {
    const char* api;
    bool taken;
  } cases[] = {
      {"https://127.0.0.1:40123/api-test/index.php", true},
      {"https://127.0.0.1:8443/api-test/index.php", true},
      {"https://localhost:40123/api-test/index.php", true},
      {"https://127.0.0.1/api-test/index.php", true},
      {"http://127.0.0.1:40123/api-test/index.php", false},
      {"https://127.0.0.1:40123/api/index.php", false},
      {"https://127.0.0.1:40123/api-test/index.php?x=1", false},
      {"https://127.0.0.1:40123/api-test/index.php/", false},
      {"https://play.orvane.invalid:40123/api-test/index.php", false},
      {"https://10.0.0.1:40123/api-test/index.php", false},
      {"https://user@127.0.0.1:40123/api-test/index.php", false},
      {"https://127.0.0.1:99999/api-test/index.php", false},
      {"https://127.0.0.1:4a/api-test/index.php", false},
  };
  test::TempFolder folder;
  const std::filesystem::path fixture = folder.root() / "fixture.json";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.api);
    EXPECT_EQ(isLocalTestAddress(c.api), c.taken);
    // The address is put into the JSON without escaping, which works as long as no row contains a
    // quote or a backslash.
    writeFile(fixture, std::string(R"({"api":")") + c.api + R"(","username":"Rowan","session":"s"})");
    // An accepted address comes back exactly as the fixture spells it; "localhost" is not turned
    // into a number and no port is added.
    EXPECT_EQ(liveFixtureAddress(fixture), c.taken ? std::optional<std::string>(c.api) : std::nullopt);
  }
  // A fixture that cannot be read, or names no address, gives none; the set-up reports the fixture itself.
  for (const char* text : {"", "{", R"({"api":7})", R"({"username":"Rowan"})", "[]"}) {
    SCOPED_TRACE(text);
    writeFile(fixture, text);
    EXPECT_EQ(liveFixtureAddress(fixture), std::nullopt);
  }
  // A file that does not exist gives the same empty result as an empty or broken one, without an
  // exception.
  EXPECT_EQ(liveFixtureAddress(folder.root() / "missing.json"), std::nullopt);
}

}  // namespace
}  // namespace yorl::smoke
