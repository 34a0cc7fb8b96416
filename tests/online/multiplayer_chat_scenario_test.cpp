// Two games chat in one room through the game-server and room-server stand-ins, each run by its own multiplayer driver
// over the real WebSocket transport: a room message is heard, muted general chat stays silent, blocking hides the
// blocked player's lines from both histories, and a report reaches the game server once with its request id.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "doubles/game_server_stand_in.h"
#include "doubles/room_stand_in.h"
#include "game/played_harness.h"
#include "game/shipped_player.h"
#include "game/shipped_world.h"
#include "online/link_desk.h"
#include "online/multiplayer_driver.h"
#include "online/multiplayer_session.h"
#include "online/online_session.h"

namespace yorl {
namespace {

using namespace std::chrono_literals;
using SteadyTime = std::chrono::steady_clock::time_point;

// One game at the table: its session, its driver and what it heard; the window's text dialog answers from a queue.
class ChatDesk {
 public:
  ChatDesk(test::GameServerStandIn& server, const std::string& account, const std::string& language,
           const SteadyTime& clock)
      : player(language), online(player.game), session(player.game, online, [&clock] { return clock; }) {
    online.restoreSignIn(nlohmann::json{{"token", server.signIn(account)}, {"username", account}}.dump());
    MultiplayerDriverHooks hooks;
    hooks.endpoint = server.endpoint();
    hooks.makeTransport = test::standInTransports(server.endpoint());
    hooks.askText = [this](const std::string&, const std::string&) -> std::optional<std::string> {
      if (answers.empty()) return std::nullopt;
      std::string answer = answers.front();
      answers.pop_front();
      return answer;
    };
    driver = std::make_unique<MultiplayerDriver>(session, std::make_unique<TransportRoomLink>(), std::move(hooks));
    (void)player.played.takeOutputs();
  }

  void poll() {
    driver->poll();
    for (std::string& text : test::takeSpokenTexts(player.played)) heard.push_back(std::move(text));
  }

  bool heardLine(const std::string& line) const { return std::find(heard.begin(), heard.end(), line) != heard.end(); }

  // Writes a whole message on the game screen, sends it and leaves the prompt, as typing, Enter and Escape do.
  void write(Action channel, const std::string& text) {
    session.action(channel);
    session.insertText(text);
    session.editText(6);
    session.editText(7);
  }

  // Focuses the row with the label and confirms it.
  bool choose(const std::string& label) {
    const std::vector<std::string>& rows = player.played.menus().rows();
    const auto found = std::find(rows.begin(), rows.end(), label);
    if (found == rows.end()) return false;
    player.played.menus().select(static_cast<std::int32_t>(found - rows.begin()));
    session.action(Action::Confirm);
    return true;
  }

  // The channel's history as the player reads it; the current channel stays as it was.
  std::vector<std::string> history(ChatChannel channel) {
    const bool other = session.chatChannel() != channel;
    if (other) session.changeChatChannel();
    std::vector<std::string> lines = session.chatView().lines;
    if (other) session.changeChatChannel();
    return lines;
  }

  bool historyHolds(const std::string& account) {
    const auto from = [&](const std::string& line) { return line.find(". " + account + ": ") != std::string::npos; };
    const std::vector<std::string> room = history(ChatChannel::room);
    const std::vector<std::string> general = history(ChatChannel::general);
    return std::any_of(room.begin(), room.end(), from) || std::any_of(general.begin(), general.end(), from);
  }

  bool hasRow(const std::string& label) const {
    const std::vector<std::string>& rows = player.played.menus().rows();
    return std::find(rows.begin(), rows.end(), label) != rows.end();
  }

  test::ShippedPlayer player;
  OnlineSession online;
  MultiplayerSession session;
  std::unique_ptr<MultiplayerDriver> driver;
  std::deque<std::string> answers;
  std::vector<std::string> heard;
};

class MultiplayerChatScenarioTest : public ::testing::TestWithParam<const char*> {
 protected:
  MultiplayerChatScenarioTest() {
    for (const char* name : {"Ada", "Bo"})
      server.addAccount({name, "secret", std::string(name) + "@example.org", true});
    server.setRoomEndpoint(rooms.url());
    rooms.giveIdentities([this](const std::string& account) { return server.accountId(account); },
                         test::shippedWorld().packageRegistry);
  }

  // Polls the desks with short real pauses until the condition holds; the round count is only a hang guard.
  bool settle(const std::vector<ChatDesk*>& desks, const std::function<bool()>& done) {
    for (int round = 0; round < 3000; ++round) {
      for (ChatDesk* desk : desks) desk->poll();
      if (done()) return true;
      std::this_thread::sleep_for(2ms);
    }
    return false;
  }

  test::GameServerStandIn server;
  test::RoomStandIn rooms{[this](const std::string& ticket) { return server.redeemTicket(ticket); }};
  SteadyTime now{std::chrono::seconds(5000)};
};

TEST_P(MultiplayerChatScenarioTest, ChatMuteBlockAndReportBetweenTwoGames) {
  const bool german = std::string(GetParam()) == "de";
  ChatDesk a(server, "Ada", GetParam(), now);
  ChatDesk b(server, "Bo", "en", now);
  a.session.connect();
  ASSERT_TRUE(settle({&a}, [&] { return a.session.connectionState() == 4; }));
  b.session.connect();
  // A hears Bo come in, or named among the people here when A's own arrival is told after Bo's.
  const std::string entered = german ? "Bo betritt den Raum." : "Bo enters the room.";
  const std::string here = german ? "Hier: " : "Here: ";
  ASSERT_TRUE(settle({&a, &b}, [&] {
    return b.session.connectionState() == 4 &&
           std::any_of(a.heard.begin(), a.heard.end(), [&](const std::string& line) {
             return line == entered || (line.starts_with(here) && line.find("Bo") != std::string::npos);
           });
  }));

  // Both sides have their block lists (one request at a time) and have finished entering the room (personal views
  // answered) before anyone writes; a write before that is refused with "Finish your current action", which the chat
  // status tells until then.
  ASSERT_TRUE(settle({&a, &b}, [&] {
    return !a.session.requestPending() && !b.session.requestPending() && a.session.chatView().status.empty() &&
           b.session.chatView().status.empty();
  }));

  // B's room message is heard by A.
  b.write(Action::Copy, "hello");
  const std::string roomLine = german ? "Aktueller Raum. Bo: hello" : "Current room. Bo: hello";
  ASSERT_TRUE(settle({&a, &b}, [&] { return a.heardLine(roomLine); })) << [&] {
    std::string all = "A heard:";
    for (const std::string& line : a.heard) all += "\n  " + line;
    all += "\nB heard:";
    for (const std::string& line : b.heard) all += "\n  " + line;
    return all;
  }();

  // A mutes general chat; B's general message reaches A's history but is not spoken.
  a.session.action(Action::F4Command);
  b.write(Action::ShiftCopy, "anyone here");
  ASSERT_TRUE(settle({&a, &b}, [&] {
    const std::vector<std::string> general = a.history(ChatChannel::general);
    return !general.empty() && general.back().ends_with("Bo: anyone here");
  }));
  for (int round = 0; round < 5; ++round) a.poll();
  for (const std::string& line : a.heard) EXPECT_EQ(line.find("anyone here"), std::string::npos) << line;

  // A blocks B from the player's menu; B's lines leave A's histories.
  ASSERT_TRUE(a.historyHolds("Bo"));
  a.session.openRoot();
  const std::string players = german ? "Spieler in diesem Raum" : "Players in this room";
  ASSERT_TRUE(a.choose(players));
  ASSERT_TRUE(a.choose(german ? "Bo: Status nicht verfügbar" : "Bo: Status unavailable"));
  ASSERT_TRUE(a.choose(german ? "Spieleroptionen" : "Player options"));
  ASSERT_TRUE(a.choose(german ? "Spieler blockieren" : "Block player"));
  ASSERT_TRUE(a.choose(german ? "Bo blockieren? Du kannst das unter Blockierte Spieler rückgängig machen."
                              : "Block Bo? You can undo this under Blocked players."));
  const std::string boId = server.accountId("Bo");
  // Bo's options now offer to lift the block.
  ASSERT_TRUE(settle({&a}, [&] { return a.hasRow(german ? "Blockierung aufheben" : "Unblock player"); }));
  EXPECT_FALSE(a.historyHolds("Bo"));

  // A reports B: the description comes from the window's dialog, and the stand-in records one report.
  a.answers.push_back("Spam in the general channel");
  ASSERT_TRUE(a.choose(german ? "Spieler melden" : "Report player"));
  ASSERT_TRUE(a.choose(german ? "Beschreiben, was passiert ist" : "Describe what happened"));
  const std::string send = german ? "Meldung senden" : "Send report";
  ASSERT_TRUE(settle({&a}, [&] { return a.hasRow(send); }));
  ASSERT_TRUE(a.choose(send));
  const std::string sent =
      german ? "Deine Meldung wurde an die Administration gesendet." : "Your report was sent to the administrators.";
  ASSERT_TRUE(settle({&a}, [&] { return a.heardLine(sent); }));
  const std::vector<std::string> reports = server.realtimeReports();
  ASSERT_EQ(reports.size(), 1u);
  const nlohmann::json report = nlohmann::json::parse(reports.front());
  EXPECT_EQ(report.at("targetId"), boId);
  EXPECT_EQ(report.at("description"), "Spam in the general channel");
  const std::string requestId = report.at("requestId").get<std::string>();
  EXPECT_EQ(requestId.size(), 32u);
  EXPECT_EQ(requestId.find_first_not_of("0123456789abcdef"), std::string::npos);
  // The sent report is no draft any more: the screen no longer offers to continue it.
  a.session.openRoot();
  EXPECT_FALSE(a.hasRow(german ? "Spielermeldung fortsetzen" : "Continue player report"));
}

INSTANTIATE_TEST_SUITE_P(Languages, MultiplayerChatScenarioTest, ::testing::Values("en", "de"));

}  // namespace
}  // namespace yorl
