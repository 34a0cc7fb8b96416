// The multiplayer driver's tick against a recording session, a scripted room link and a scripted game server: refused
// sends, the modal guard, the text prompt and the handle a reply is returned with.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "online/multiplayer_driver.h"

namespace yorl {
namespace {

// Stands in for the session on the other side of the driver. The void methods append a line to
// calls, so a test can check what the driver called and in which order, while the take methods
// hand out what the test put in the fields.
class RecordingSession final : public MultiplayerDriven {
 public:
  int connectionState() const override { return state; }
  void tick() override { calls.push_back("tick"); }
  void response(std::uint64_t handle, std::int32_t status, const std::string& body) override {
    calls.push_back("response " + std::to_string(handle) + " " + std::to_string(status) + " " + body);
  }
  std::optional<MultiplayerConnectRequest> takeConnectRequest() override {
    // The exchange empties the field as it is read, so a request set once is handed over once,
    // however often the driver polls.
    return std::exchange(connect, std::nullopt);
  }
  void onConnectionOpened(std::uint64_t handle) override { calls.push_back("opened " + std::to_string(handle)); }
  void onConnectionClosed(std::uint64_t handle) override { calls.push_back("closed " + std::to_string(handle)); }
  void onRoomMessage(std::uint64_t handle, const std::string& text) override {
    calls.push_back("message " + std::to_string(handle) + " " + text);
  }
  std::uint64_t connectionHandle() const override { return handle; }
  std::vector<std::string> takeOutgoing() override { return std::exchange(outgoing, {}); }
  void announceEvents() override { calls.push_back("announce"); }
  std::string takeRequest() override { return std::exchange(request, std::string()); }
  std::string requestToken() const override { return "t0k"; }
  std::string textPrompt() const override { return prompt; }
  std::string textPromptValue() const override { return "draft"; }
  void submitText(const std::optional<std::string>& text) override {
    calls.push_back("submit " + text.value_or("<cancel>"));
    // Ends the prompt: without this, textPrompt would return the same text on the next poll.
    prompt.clear();
  }

  // A poll in state 4 leaves the link open, while 0 and 5 make the driver close it.
  int state = 4;
  std::uint64_t handle = 7;
  std::optional<MultiplayerConnectRequest> connect;
  std::vector<std::string> outgoing;
  std::string request;
  std::string prompt;
  std::vector<std::string> calls;
};

// Kept apart from the link because the driver takes ownership of the link; the test scripts and
// inspects it through this record.
struct LinkRecord {
  std::vector<std::string> sent;
  std::vector<std::string> opened;
  int closes = 0;
  // Sends at these positions (0-based over the link's life) are refused.
  std::vector<std::size_t> refuse;
  std::deque<RoomTransportEvent> events;
};

class ScriptedLink final : public RoomLink {
 public:
  // Only a reference is kept, so the record must outlive the driver that owns this link.
  explicit ScriptedLink(LinkRecord& record) : record_(record) {}
  void open(std::uint64_t handle, std::string endpoint) override {
    record_.opened.push_back(std::to_string(handle) + " " + endpoint);
  }
  bool send(std::uint64_t, std::string text) override {
    // Refused attempts are counted too. With refuse = {1}, "first" is attempt 0 and is kept,
    // "second" is attempt 1 and is refused, and a "third" would be attempt 2 and be accepted if
    // the driver still tried it.
    const std::size_t index = sends_++;
    if (std::find(record_.refuse.begin(), record_.refuse.end(), index) != record_.refuse.end()) return false;
    record_.sent.push_back(std::move(text));
    return true;
  }
  std::vector<RoomTransportEvent> takeEvents() override {
    std::vector<RoomTransportEvent> taken(record_.events.begin(), record_.events.end());
    record_.events.clear();
    return taken;
  }
  void close() override { ++record_.closes; }

 private:
  LinkRecord& record_;
  std::size_t sends_ = 0;
};

class EchoServer final : public net::HttpTransport {
 public:
  net::HttpResponse request(const net::HttpRequest& request, const std::atomic<bool>*) override {
    net::HttpResponse reply;
    reply.status = 200;
    // Echoes token and body in one string, so the recorded response shows what was sent as well as
    // what came back.
    reply.body = request.headers.at("Authorization") + "|" + request.body;
    return reply;
  }
};

class MultiplayerDriverTest : public ::testing::Test {
 protected:
  MultiplayerDriver makeDriver(MultiplayerDriverHooks hooks = {}) {
    hooks.endpoint = "https://127.0.0.1:9/api";
    // Replies are made in the process, so nothing has to listen at the endpoint.
    hooks.makeTransport = [] { return std::make_unique<EchoServer>(); };
    // Reads the fixture's flag at each call, so a test can open and close the dialog after the
    // driver is built. A hook the test supplied is kept.
    if (!hooks.dialogOpen) hooks.dialogOpen = [this] { return dialogOpen; };
    return MultiplayerDriver(session, std::make_unique<ScriptedLink>(link), std::move(hooks));
  }

  RecordingSession session;
  LinkRecord link;
  bool dialogOpen = false;
};

TEST_F(MultiplayerDriverTest, ARefusedSendClosesTheConnectionAndDropsTheRest) {
  MultiplayerDriver driver = makeDriver();
  session.outgoing = {"first", "second", "third"};
  link.refuse = {1};
  EXPECT_TRUE(driver.poll());
  EXPECT_EQ(link.sent, std::vector<std::string>{"first"});
  EXPECT_NE(std::find(session.calls.begin(), session.calls.end(), "closed 7"), session.calls.end());
}

TEST_F(MultiplayerDriverTest, NothingRunsWhileAModalDialogIsOpen) {
  MultiplayerDriver driver = makeDriver();
  dialogOpen = true;
  session.outgoing = {"held"};
  session.request = R"({"action":"realtime.ticket"})";
  link.events.push_back({kRoomOpened, 7, ""});
  EXPECT_FALSE(driver.poll());
  EXPECT_TRUE(session.calls.empty());
  EXPECT_TRUE(link.sent.empty());
  EXPECT_FALSE(driver.requestInFlight());
  dialogOpen = false;
  driver.poll();
  // takeOutgoing empties the queue, so the text can only arrive now if the earlier poll left it
  // untaken.
  EXPECT_EQ(link.sent, std::vector<std::string>{"held"});
}

TEST_F(MultiplayerDriverTest, EventsGatheredDuringThePromptArriveRightAfterIt) {
  MultiplayerDriverHooks hooks;
  std::vector<std::string> asked;
  hooks.askText = [&](const std::string& prompt, const std::string& value) -> std::optional<std::string> {
    asked.push_back(prompt + "=" + value);
    // Queued from inside the prompt, so the event cannot have been gathered before the prompt
    // opened.
    link.events.push_back({kRoomMessage, 7, "during"});
    return "typed";
  };
  MultiplayerDriver driver = makeDriver(std::move(hooks));
  session.prompt = "Nickname";
  EXPECT_TRUE(driver.poll());
  EXPECT_EQ(asked, std::vector<std::string>{"Nickname=draft"});
  // Stops the test before size() - 2 could wrap around on a shorter list.
  ASSERT_GE(session.calls.size(), 2u);
  // The message must be delivered in the same poll and ahead of the submitted text.
  EXPECT_EQ(session.calls[session.calls.size() - 2], "message 7 during");
  EXPECT_EQ(session.calls.back(), "submit typed");
}

TEST_F(MultiplayerDriverTest, AReplyComesBackWithTheHandleItWasSentUnder) {
  MultiplayerDriver driver = makeDriver();
  session.request = R"({"action":"realtime.blocks"})";
  session.connect = MultiplayerConnectRequest{7, "ws://127.0.0.1:9/rooms"};
  driver.poll();
  EXPECT_EQ(link.opened, std::vector<std::string>{"7 ws://127.0.0.1:9/rooms"});
  ASSERT_TRUE(driver.requestInFlight());
  // The session moves to another handle while the request is under way; the reply must still carry
  // 7, not 8.
  session.handle = 8;
  // The reply is delivered by a later poll. The guard ends the wait after 5000 rounds of at least
  // a millisecond, so a lost reply fails the check below instead of hanging.
  for (int guard = 0; guard < 5000 && driver.requestInFlight(); ++guard) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    driver.poll();
  }
  EXPECT_NE(std::find(session.calls.begin(), session.calls.end(),
                      R"(response 7 200 Bearer t0k|{"action":"realtime.blocks"})"),
            session.calls.end());
}

TEST_F(MultiplayerDriverTest, AClosedOrIdleSessionClosesTheRoomConnection) {
  MultiplayerDriver driver = makeDriver();
  session.state = 4;
  driver.poll();
  EXPECT_EQ(link.closes, 0);
  // One poll per state, each adding one close: 0 brings the count to 1 and 5 brings it to 2, even
  // though the link was already closed.
  for (const int state : {0, 5}) {
    session.state = state;
    driver.poll();
  }
  EXPECT_EQ(link.closes, 2);
}

}  // namespace
}  // namespace yorl
