// The Zariviv on the shipped world, by keys in English and German: a wild Dizirud met on the Dawn Path is caught with
// a Master Ball, then found in the caught list, its entry and its observed place; Back leads from the place step by
// step to the root, and the place marked as destination is what the guidance key speaks the way to.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "content/database.h"
#include "content/zevuduz_creation.h"
#include "game/heard.h"
#include "game/links/battle_links.h"
#include "game/shipped_player.h"
#include "game/zareruz/zareruz_feature.h"

namespace yorl {
namespace {

using test::Heard;

struct TripTexts {
  std::string language;
  std::string caughtList;
  std::string observed;
  std::string mark;
  std::string placeRow;
  std::string destination;
  std::string ball;
  std::string way;
};

void PrintTo(const TripTexts& texts, std::ostream* out) { *out << texts.language; }

class ZareruzTrip : public ::testing::TestWithParam<TripTexts> {};

TEST_P(ZareruzTrip, CatchOnTheDawnPathThenFindItsPlaceAndMarkIt) {
  const TripTexts& expected = GetParam();
  test::ShippedPlayer player(expected.language);
  test::PlayedGame& game = player.played;
  game.state.party = {createZevuduz(*game.database, 25, 40, nullptr, kContentTrainerId)};
  game.state.inventory["masterball"] = 1;
  game.state.map = "morgenau";

  // Back and forth between the village and the Dawn Path until the tall grass holds a wild Dizirud.
  for (int step = 0; step < 400 && !game.battleRunning(); ++step) {
    (void)player.press(step % 2 == 0 ? Action::Down : Action::Up);
  }
  ASSERT_TRUE(game.battleRunning());
  ASSERT_EQ(game.state.map, "route1");
  const std::int32_t species = game.battle.opponents.at(0).species;
  const std::string place = "dexplace:" + std::to_string(species) + ":walking:";
  const auto sighting = game.state.flags.lower_bound(place);
  ASSERT_TRUE(sighting != game.state.flags.end() && sighting->starts_with(place));

  for (int guard = 0; guard < 20 && game.battleRunning(); ++guard) {
    if (game.menus().current() == "battle") {
      (void)player.chooseAt(2);
    } else if (game.menus().current() == "inventory") {
      (void)player.choose(expected.ball);
    } else {
      (void)player.press(Action::Confirm);
    }
  }
  ASSERT_FALSE(game.battleRunning());
  ASSERT_TRUE(game.state.caught.contains(species));
  // The catch's texts wait to be heard.
  for (int guard = 0; guard < 20 && (game.outputQueue().waiting() || !game.outputQueue().deferredSteps().empty());
       ++guard) {
    (void)player.press(Action::Confirm);
  }
  player.leaveMenus();

  ZareruzFeature& zareruz = *game.findFeature<ZareruzFeature>();
  zareruz.zareruzRootMenu();
  (void)player.choose(expected.caughtList);
  ASSERT_EQ(game.menus().current(), "dexlist");
  const auto row = std::find(zareruz.dexSpecies.begin(), zareruz.dexSpecies.end(), species);
  ASSERT_NE(row, zareruz.dexSpecies.end());
  (void)player.chooseAt(static_cast<std::int32_t>(row - zareruz.dexSpecies.begin()));
  ASSERT_EQ(game.menus().current(), "dexentry:" + std::to_string(species));
  (void)player.choose(expected.observed);
  ASSERT_EQ(game.menus().current(), "dexplaces:" + std::to_string(species));
  ASSERT_EQ(game.menus().rows().size(), 1u);
  EXPECT_EQ(game.menus().rows()[0], expected.placeRow);
  (void)player.chooseAt(0);
  ASSERT_EQ(game.menus().current(), "dexplace:" + std::to_string(species));

  // Back, step by step, to the root menu.
  const std::vector<std::pair<std::string, std::int32_t>> backs = {
      {"dexplaces:" + std::to_string(species), 0},
      {"dexentry:" + std::to_string(species), 4},
      {"dexlist", static_cast<std::int32_t>(row - zareruz.dexSpecies.begin())},
      {"zareruz", 0}};
  for (const auto& [menu, focus] : backs) {
    (void)player.press(Action::Back);
    EXPECT_EQ(game.menus().current(), menu);
    EXPECT_EQ(game.menus().selection(), focus) << menu;
  }

  // At home again: the way back into the place, then the marker and the guidance key.
  game.state.map = "home";
  (void)player.choose(expected.caughtList);
  (void)player.chooseAt(static_cast<std::int32_t>(row - zareruz.dexSpecies.begin()));
  (void)player.choose(expected.observed);
  (void)player.chooseAt(0);
  std::vector<Heard> heard = player.choose(expected.mark);
  EXPECT_TRUE(game.state.flags.contains("nav:route1"));
  EXPECT_TRUE(game.menus().current().empty());
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.front().text, expected.destination + " " + expected.way);
  heard = player.press(Action::Guidance);
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.front().text, expected.way);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, ZareruzTrip,
    ::testing::Values(TripTexts{"en", "Caught Dizirud", "Observed locations", "Mark as destination",
                                "Route 1: Dawn Path \xE2\x80\x93 Meadow Gate, while walking",
                                "Destination: Meadow Gate.", "Master Ball", "2 down."},
                      TripTexts{"de", "Gefangene Dizirud", "Beobachtete Orte", "Als Ziel markieren",
                                "Route 1: Morgenpfad \xE2\x80\x93 Wiesentor: beim Gehen", "Ziel: Wiesentor.",
                                "Meisterzireball", "2 runter."}));

}  // namespace
}  // namespace yorl
