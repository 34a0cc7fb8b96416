// The game's own environment chat while a multiplayer session takes it: each line is rendered and checked in full
// before it reaches the room's chat history, at the limits of a line's text and of a scene's turns, and a line that
// cannot be rendered never reaches the history. Over the fixture's forest characters: the crier "wander_crier" and
// the piper's two-turn scene "duet".
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/heard.h"
#include "game/links/multiplayer_links.h"
#include "game/script/fixture_packages.h"
#include "online/multiplayer_session.h"
#include "online/online_session.h"
#include "online/room_protocol.h"
#include "script/environment/environment_types.h"

namespace yorl {
namespace {

// "{account} enters the room." with an account name that makes the line's text exactly `bytes` long.
ScriptMessage textOfLength(std::size_t bytes) {
  const std::string tail = " enters the room.";
  return ScriptMessage{"multiplayer.entered", {{"account", std::string(bytes - tail.size(), 'a')}}, std::nullopt};
}

class MultiplayerCharacterChatTest : public ::testing::Test {
 public:
  MultiplayerCharacterChatTest() : game(*fixture.game) {
    game.newGame();
    game.state.map = "foxwood_hollow";
    game.takeOutputs();
    online.restoreSignIn(nlohmann::json{{"token", std::string(64, 'a')}, {"username", "ana"}}.dump());
    session = std::make_unique<MultiplayerSession>(game.whole(), online,
                                                   [] { return std::chrono::steady_clock::time_point{}; });
  }

  MultiplayerQuestions& questions() { return *game.feature<MultiplayerSeat>().multiplayerQuestions(); }
  const RoomProtocol& protocol() const { return session->room(); }

  // The refusal the sink throws, "" when it took the line.
  std::string refusalOf(const EnvironmentEvent& event) {
    try {
      EXPECT_TRUE(questions().environmentEventSink(event));
      return "";
    } catch (const std::invalid_argument& error) {
      return error.what();
    }
  }

  test::FixtureGame fixture;
  test::PlayedGame game;
  OnlineSession online{game.whole()};
  std::unique_ptr<MultiplayerSession> session;
};

TEST_F(MultiplayerCharacterChatTest, LinesAreCheckedInFullBeforeTheyReachTheHistory) {
  EnvironmentEvent chat;
  chat.kind = EnvironmentEventKind::chat;
  chat.actorId = "wander_crier";
  EnvironmentEvent turn;
  turn.kind = EnvironmentEventKind::sceneTurn;
  turn.actorId = "wander_piper";
  turn.sceneId = "duet";

  struct Case {
    const char* name;
    std::function<void(EnvironmentEvent&)> change;
    bool sceneTurn;
    const char* refusal;
  };
  const std::vector<Case> cases = {
      {"2000 bytes of text", [](EnvironmentEvent& e) { e.message = textOfLength(2000); }, false, ""},
      {"2001 bytes of text", [](EnvironmentEvent& e) { e.message = textOfLength(2001); }, false,
       "Invalid rendered NPC chat"},
      {"a line break in the text",
       [](EnvironmentEvent& e) {
         e.message = ScriptMessage{"multiplayer.entered", {{"account", std::string("a\nb")}}, std::nullopt};
       },
       false, "Invalid rendered NPC chat"},
      {"the general channel", [](EnvironmentEvent& e) { e.scope = 1; }, false, ""},
      {"the scene's last turn", [](EnvironmentEvent& e) { e.turn = 1; }, true, ""},
      {"a turn index equal to the turn count", [](EnvironmentEvent& e) { e.turn = 2; }, true, "Invalid NPC scene turn"},
      {"a negative turn", [](EnvironmentEvent& e) { e.turn = -1; }, true, "Invalid NPC scene turn"},
      {"a scene of another character", [](EnvironmentEvent& e) { e.actorId = "wander_crier"; }, true,
       "Invalid NPC scene turn"},
      {"a speaker nobody knows", [](EnvironmentEvent& e) { e.actorId = "nobody_at_all"; }, false,
       "Unknown NPC speaker"},
      {"a movement is no chat", [](EnvironmentEvent& e) { e.kind = EnvironmentEventKind::movement; }, false,
       "Not an NPC chat event"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnvironmentEvent event = c.sceneTurn ? turn : chat;
    if (!c.sceneTurn) event.message = ScriptMessage{"wander.crier.news", {}, std::nullopt};
    c.change(event);
    const std::size_t room = protocol().roomHistory.size();
    const std::size_t general = protocol().generalHistory.size();
    EXPECT_EQ(refusalOf(event), c.refusal);
    const bool taken = std::string(c.refusal).empty();
    const bool toGeneral = event.scope == 1;
    EXPECT_EQ(protocol().roomHistory.size(), room + (taken && !toGeneral ? 1 : 0));
    EXPECT_EQ(protocol().generalHistory.size(), general + (taken && toGeneral ? 1 : 0));
    if (taken) {
      const RoomChatMessage& added = toGeneral ? protocol().generalHistory.back() : protocol().roomHistory.back();
      ASSERT_TRUE(added.npcLine);
      EXPECT_EQ(added.npcLine->language, "en");
      if (c.sceneTurn) {
        EXPECT_EQ(added.npcLine->actor, "wander_drummer");
      }
    }
  }
}

}  // namespace
}  // namespace yorl
