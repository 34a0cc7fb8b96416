// Scenario: the refusal of a save names what holds the game in the shipped world, in English and German. Actions: a
// player talks to Move Deleter Otto and to Market Trader Arnulf and asks to save while each greeting waits, then
// boards the Valley Line at Dawnvale Halt and asks again while the train is on its way. Expected: the greetings are
// refused with the words F9 says there ("The current dialogue is still open."), the ride with where it goes; nothing
// asks the player to start the game first. Once the train has arrived, saving is allowed again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game.h"
#include "game/heard.h"
#include "game/shipped_player.h"

namespace yorl::test {
namespace {

struct RefusalWords {
  const char* language;
  const char* otto;
  const char* arnulf;
  const char* attendant;
  const char* travel;
  std::string dialogue;
  std::string ride;
};

class SaveRefusalTrip : public ::testing::TestWithParam<RefusalWords> {};

TEST_P(SaveRefusalTrip, ARefusedSaveNamesTheConversationOrTheRide) {
  const RefusalWords& words = GetParam();
  ShippedPlayer player(words.language);
  PlayedGame& played = player.played;
  Game& game = player.game;

  for (const auto& [room, person] : {std::pair<const char*, const char*>{"klang_center_upper", words.otto},
                                     std::pair<const char*, const char*>{"weiden_market", words.arnulf}}) {
    SCOPED_TRACE(person);
    played.setCurrentRoom(room);
    (void)played.takeOutputs();
    ASSERT_TRUE(game.isSafePoint());
    (void)player.talkTo(person);
    ASSERT_FALSE(game.isSafePoint());
    EXPECT_EQ(game.safePointRefusal(), words.dialogue);
    player.standInRoom();
  }

  played.setCurrentRoom("morgenau_halt");
  (void)played.takeOutputs();
  (void)player.talkTo(words.attendant);
  EXPECT_EQ(game.safePointRefusal(), words.dialogue);
  (void)player.press(Action::Confirm);
  (void)player.choose(words.travel);
  ASSERT_EQ(played.state.map, "morgenau_halt");
  ASSERT_FALSE(game.isSafePoint());
  EXPECT_EQ(game.safePointRefusal(), words.ride);
  player.standInRoom();
  EXPECT_EQ(played.state.map, "klang_station");
  EXPECT_TRUE(game.isSafePoint());
}

INSTANTIATE_TEST_SUITE_P(
    Languages, SaveRefusalTrip,
    ::testing::Values(
        RefusalWords{"en", "Move Deleter Otto", "Market Trader Arnulf", "Halt Attendant Rosi",
                     "Travel to Echoford Station", "The current dialogue is still open.",
                     "You are still on your way to Echoford Station. You can save once you have arrived."},
        RefusalWords{"de", "Attackenvergesser Otto", "Markthändler Arnulf", "Schaffnerin Rosi",
                     "Fahrt zum Bahnhof Klangfurt", "Der aktuelle Dialog ist noch offen.",
                     "Du bist noch unterwegs zum Bahnhof Klangfurt. Speichern kannst du, sobald du "
                     "angekommen bist."}),
    [](const ::testing::TestParamInfo<RefusalWords>& info) { return std::string(info.param.language); });

}  // namespace
}  // namespace yorl::test
