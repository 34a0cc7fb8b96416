// Scenario: a new game on the shipped world with the fixture's hearth, played by keys: the blocked board refuses F5,
// the dice roller's draws and tally, a Bag item given to the host, and the guests whose scripts misbehave, after whom
// the game goes on. (The conversation with a save inside the board is played in the save tests.)
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/script/fixture_packages.h"
#include "game/script/hearth_player.h"
#include "game/script/script_feature.h"

namespace yorl {
namespace {

using test::Heard;
using test::HearthPlayer;
using test::PlayedGame;

TEST(HearthConversation, TheBlockedBoardRefusesF5AndSendsNothing) {
  HearthPlayer player("en");
  player.walkUpTo("Host Wilma");
  (void)player.press(Action::Confirm);
  (void)player.press(Action::Confirm);
  (void)player.press(Action::Down);
  (void)player.press(Action::Down);
  (void)player.press(Action::Confirm);
  ASSERT_TRUE(player.played.table().tableViewOpen());
  const std::uint64_t generation = player.scripts().localSession()->generation;
  EXPECT_EQ(player.say(Action::Save), std::vector<std::string>{"Please finish the battle or dialogue first."});
  EXPECT_EQ(player.scripts().localSession()->generation, generation);
  EXPECT_FALSE(player.played.keptRequests().pending().has_value());
  EXPECT_FALSE(player.played.isSafePoint());
}

TEST(HearthConversation, TheDiceRollerDrawsFromTheGamesSourceAndKeepsATallyForTheConversation) {
  HearthPlayer player("en");
  player.fixture.random.values = {3, 6};
  player.walkUpTo("Dice roller Bruno");
  EXPECT_EQ(player.say(Action::Confirm), std::vector<std::string>{"You rolled 3. Rolls so far: 1."});
  EXPECT_EQ(player.scripts().localSession()->fields.at("last"), ScriptStateValue{std::int64_t{3}});
  (void)player.press(Action::Confirm);
  ASSERT_EQ(player.played.menus().current(), "script:dice");
  EXPECT_EQ(player.say(Action::Confirm), std::vector<std::string>{"You rolled 6. Rolls so far: 2."});
  // Back on a menu whose back cancels ends the conversation; the tally goes with it.
  (void)player.press(Action::Confirm);
  const std::vector<std::string> bye = player.say(Action::Back);
  ASSERT_FALSE(bye.empty());
  EXPECT_EQ(bye[0], "Come back to the hearth soon.");
  EXPECT_FALSE(player.scripts().scriptInteractionActive());
  EXPECT_TRUE(player.scripts().localSession()->fields.empty());
}

TEST(HearthConversation, ABagItemUsedOnTheHostStartsHerConversationWithTheItem) {
  HearthPlayer player("en");
  PlayedGame& game = player.played;
  game.state.inventory["berry_juice"] = 1;
  // Every guest of the hearth could take it, so the player picks who gets it.
  player.scripts().useItemOnScriptTarget("berry_juice");
  ASSERT_EQ(game.menus().current(), "scriptitemtarget");
  (void)game.takeOutputs();
  while (game.menus().rows()[static_cast<std::size_t>(game.menus().selection())] != "Host Wilma") {
    (void)player.press(Action::Down);
  }
  const std::vector<Heard> heard = player.press(Action::Confirm);
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard[0].text, "Thank you for the juice!");
  EXPECT_NE(std::find(heard[0].cues.begin(), heard[0].cues.end(), AudioEvent::Healing), heard[0].cues.end());
  EXPECT_FALSE(heard[0].waits) << "a closing text does not hold the player";
  EXPECT_FALSE(player.scripts().scriptInteractionActive());
}

// Each misbehaving guest ends the conversation with the notice alone, and the room list still answers afterwards. The
// guest whose code never ends is named: visiting again would only stop it again.
TEST(HearthConversation, AGuestWhoseScriptMisbehavesEndsWithTheNoticeAndTheGameGoesOn) {
  const std::string cannotContinue = "This conversation cannot continue right now. Please visit again.";
  const struct {
    const char* guest;
    const char* reason;
    std::string notice;
  } guests[] = {
      {"Dreamer Ida", "instruction", "Dreamer Ida: The package code stopped. The session log names the cause."},
      {"Chatterer Ansgar", "effect-limit", cannotContinue},
      {"Muddler Lotte", "Invalid interaction effect batch", cannotContinue},
      {"Bell ringer Emil", "Undeclared script audio", cannotContinue},
  };
  for (const auto& [guest, reason, notice] : guests) {
    SCOPED_TRACE(guest);
    HearthPlayer player("en");
    player.walkUpTo(guest);
    const std::vector<Heard> heard = player.press(Action::Confirm);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard[0].text, notice);
    // A notice that closed the room's list is followed by the place, and by nothing else.
    for (std::size_t after = 1; after < heard.size(); ++after) {
      EXPECT_EQ(heard[after].text, player.played.currentRoomName() + ".");
    }
    EXPECT_TRUE(heard[0].cues.empty()) << "the notice comes without a sound";
    EXPECT_TRUE(heard[0].sounds.empty());
    EXPECT_FALSE(player.scripts().scriptInteractionActive());
    EXPECT_NE(player.scripts().localSession()->lastFailure.find(reason), std::string::npos)
        << player.scripts().localSession()->lastFailure;
    // The game goes on: the room list opens and another guest can be talked to.
    player.walkUpTo("Dice roller Bruno");
    EXPECT_EQ(player.played.menus().current(), "room");
  }
}

}  // namespace
}  // namespace yorl
