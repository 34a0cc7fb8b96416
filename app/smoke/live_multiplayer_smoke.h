// The live multiplayer smoke: the window, prepared with a test account and a one-Zevuduz save, is steered key by key
// by an outside driver through "command.json" beside the report and answers with "status.json" every 100 ms, until
// "finish" checks the durable save and writes one verdict line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace yorl {
class WindowFace;
}

namespace yorl::smoke {

// The report line of a step failure or a time-out; the exception's own text is never written.
inline constexpr const char* kLiveDriverFailure = "SMOKE FAIL native GUI driver or API failure\n";
// A run without "finish" fails once this much time has passed since the set-up.
inline constexpr std::uint64_t kLiveTimeoutMs = 180001;
// "command.json" is a few dozen bytes; anything longer is no command.
inline constexpr std::uint64_t kLiveCommandByteLimit = 4096;
// The fixture holds a few short texts and numbers.
inline constexpr std::uint64_t kLiveFixtureByteLimit = 65536;

// The verdict line of a run that reached "finish".
std::string liveVerdictLine(bool passed, const std::string& mode);

// What the run learns from the window's traffic with the game server: the window hands each request its online
// sessions send to `sent` as it goes, and to `exchange` with the reply that came back.
struct LiveObservations {
  // A reply of status 200 whose body is {"ok": true, "data": {"phase": "finished", "reason": "complete"}}.
  bool battleComplete = false;
  // The "ok" of the last 200 reply to a "trade.ack" request (false when the body is no object).
  bool tradeComplete = false;
  // The "action" of the last trade request sent.
  std::string tradeAction;

  void gameReply(int status, const std::string& body);
  void tradeRequest(const std::string& action);
  void tradeReply(const std::string& action, int status, const std::string& body);
  // One request as it goes (its content type and body): a trade request's action is noted.
  void sent(const std::string& contentType, const std::string& requestBody);
  // The same request with its reply: a trade request's reply is looked at by its action, and every reply for the
  // battle's end.
  void exchange(const std::string& contentType, const std::string& requestBody, int status,
                const std::string& replyBody);
};

// The "action" of a game-server request body, plain JSON or the one JSON part of a multipart body; empty when none.
std::string requestAction(const std::string& contentType, const std::string& body);

// What the step handler reads and does through the window; tests put their own in.
struct LiveStepHooks {
  // The monotonic millisecond tick count.
  std::function<std::uint64_t()> now;
  // One key through the window's own key handler.
  std::function<void(int code)> press;
  // The window's state as the compact "status.json" text.
  std::function<std::string()> status;
  // Checks the durable save; true when the verdict passes. May throw (a final save that cannot be read).
  std::function<bool()> verdict;
  // The run has ended (the report is written): stop the timer and close the window; false when it failed.
  std::function<void(bool passed)> end;
};

// The step state of one run, owned by the step timer.
class LiveSteps {
 public:
  LiveSteps(std::filesystem::path report, std::string mode, std::uint64_t startTick, LiveStepHooks hooks);

  // One timer event: the time-out, the next command, the status. False once the run has ended.
  bool step();
  std::uint64_t lastStep() const { return lastStep_; }
  bool ended() const { return ended_; }

 private:
  // Carries out one command; false when it ended the run.
  bool carryOut();
  void finish();
  void fail();
  void writeStatus();

  std::filesystem::path report_;
  std::filesystem::path folder_;
  std::string mode_;
  std::uint64_t startTick_;
  LiveStepHooks hooks_;
  std::uint64_t lastStep_ = 0;
  bool ended_ = false;
};

// Whether the address is one of the game server's local test addresses: HTTPS on the loopback interface, any port,
// the test path. Only such an address may receive the fixture's session token.
bool isLocalTestAddress(const std::string& url);
// The game-server address the fixture names, when it is a local test address: the test server of a run listens on a
// port of its own, which the window takes before it is built. Nothing for any other address and for a fixture that
// cannot be read (the set-up reports that one).
std::optional<std::string> liveFixtureAddress(const std::filesystem::path& fixture);

// Sets the run up on the window and starts the step timer; returns at once. Throws on any set-up failure. `failed`
// is called when the run ends with a failing verdict or a step failure, so the process can end with 1.
void liveMultiplayerSmoke(WindowFace& frame, const std::filesystem::path& report, const std::filesystem::path& fixture,
                          std::function<void()> failed);

}  // namespace yorl::smoke
