// The travel tools on the shipped world, pressed as keys in English and German: the Fly machine received as a gift
// brings the Travel Radio, whose flying service carries the player from Echoford to Dawnvale through the Bag; then
// the Old Rod is bound to the quick action and used by the View or J button alone.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/links/travel_tools.h"
#include "game/links/world_links.h"
#include "game/shipped_player.h"

namespace yorl {
namespace {

using test::anyHeard;
using test::Heard;

struct RadioTripTexts {
  std::string language;
  std::string radioAdded;
  std::string flyUnlocked;
  std::string radioRow;
  std::string useNow;
  std::string callFly;
  std::string dawnvale;
  std::string landed;
  std::string rodRow;
  std::string assign;
  std::string assigned;
  std::string noAssignment;
  std::string noFishingSpot;
};

void PrintTo(const RadioTripTexts& texts, std::ostream* out) { *out << texts.language; }

class TravelToolsTrip : public ::testing::TestWithParam<RadioTripTexts> {};

TEST_P(TravelToolsTrip, FlyFromEchofordToDawnvaleThenTheOldRodOnJ) {
  const RadioTripTexts& expected = GetParam();
  test::ShippedPlayer player(expected.language);
  test::PlayedGame& game = player.played;
  game.state.map = "klang";
  game.state.x = 3;
  game.state.y = 2;
  game.state.flags.insert("visited:klang");

  // The Fly machine as a gift: the Travel Radio arrives and its flying service is unlocked.
  game.state.inventory["pt_hm02"] = 1;
  game.featureContext().links.get<TravelToolGrants>().grantItemTravelTools("pt_hm02");
  const std::vector<GameOutput> gifts = game.takeOutputs();
  ASSERT_EQ(gifts.size(), 2u);
  EXPECT_EQ(gifts[0].text, expected.radioAdded);
  EXPECT_EQ(gifts[1].text, expected.flyUnlocked);
  EXPECT_EQ(player.count("travel_radio"), 1);

  (void)player.press(Action::Bag);
  ASSERT_EQ(game.menus().current(), "inventory");
  (void)player.choose(expected.radioRow);
  ASSERT_EQ(game.menus().current(), "shortcutitem:travel_radio");
  (void)player.choose(expected.useNow);
  ASSERT_EQ(game.menus().current(), "fieldtool:travel");
  EXPECT_EQ(game.menus().rows(), std::vector<std::string>{expected.callFly});
  (void)player.choose(expected.callFly);
  ASSERT_EQ(game.menus().current(), "fieldtool:fly");
  const std::vector<Heard> landing = player.choose(expected.dawnvale);
  EXPECT_EQ(game.state.map, "morgenau");
  EXPECT_EQ(game.state.x, 3);
  EXPECT_EQ(game.state.y, 2);
  EXPECT_TRUE(game.menus().current().empty());
  ASSERT_FALSE(landing.empty());
  EXPECT_NE(landing.front().text.find(expected.landed), std::string::npos) << landing.front().text;

  // The Old Rod on J: assigned in the Bag, used with every menu closed.
  game.state.inventory["old_rod"] = 1;
  EXPECT_TRUE(anyHeard(player.press(Action::QuickAction), expected.noAssignment));
  (void)player.press(Action::Bag);
  (void)player.choose(expected.rodRow);
  ASSERT_EQ(game.menus().current(), "shortcutitem:old_rod");
  EXPECT_TRUE(anyHeard(player.choose(expected.assign), expected.assigned));
  player.leaveMenus();
  EXPECT_TRUE(game.state.flags.contains("shortcut:item:old_rod"));
  // The rod's own use answers: the village square has no fishing spot.
  const std::vector<Heard> fished = player.press(Action::QuickAction);
  ASSERT_EQ(fished.size(), 1u);
  EXPECT_EQ(fished[0].text, expected.noFishingSpot);
  EXPECT_EQ(player.count("old_rod"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, TravelToolsTrip,
    ::testing::Values(RadioTripTexts{"en", "Travel equipment added: Travel Radio.", "Travel Radio: Fly unlocked.",
                                     "Travel Radio", "Use now", "Call for Fly travel help", "Dawnvale",
                                     " You land in Dawnvale. ", "Old Rod", "Assign to quick action",
                                     "Old Rod assigned to View or J.",
                                     "No quick action assigned. Assign a travel item in your Bag.",
                                     "There is no fishing spot for this rod here."},
                      RadioTripTexts{"de", "Reisewerkzeug erhalten: Reiseradio.", "Reiseradio: Fliegen freigeschaltet.",
                                     "Reiseradio", "Jetzt benutzen", "Reisehilfe für Fliegen rufen", "Morgenau",
                                     " Du landest in Morgenau. ", "Angel", "Der Schnellaktion zuweisen",
                                     "Angel liegt jetzt auf Ansicht oder J.",
                                     "Keine Schnellaktion belegt. Weise im Beutel ein Reise-Item zu.",
                                     "Hier gibt es keinen Angelplatz für diese Angel."}));

}  // namespace
}  // namespace yorl
