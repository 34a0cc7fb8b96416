// Scenario on the shipped data folder, in English and German.
// Covers: the location sentence, the room screen with the potion, and guidance toward a marked destination.
// Actions: new game in "home" → describe location → O → take the potion → its stale row → V → mark the village
// square (Dawnvale) → V. End state: the potion is in the Bag once, the marker names the square, the status says "1
// down.".
#include <gtest/gtest.h>

#include "content/database.h"
#include "game/base/feature_groups.h"
#include "game/played_harness.h"
#include "game/shipped_world.h"
#include "game/world/world_feature.h"

namespace yorl::test {
namespace {

struct Expected {
  const char* language;
  const char* locationStart;
  const char* taken;
  // Said after the taking, which closed the object's menu.
  const char* place;
  const char* destination;
  const char* status;
};

class WorldScenario : public ::testing::TestWithParam<Expected> {};

std::vector<std::string> spoken(PlayedGame& game) {
  std::vector<std::string> texts;
  for (const GameOutput& output : game.takeOutputs()) {
    if (!output.text.empty()) texts.push_back(output.text);
  }
  return texts;
}

TEST_P(WorldScenario, HomeRoomAndGuidance) {
  const Expected& expected = GetParam();
  ScriptedRandom random;
  KeptGame kept(shippedWorld(), random);
  PlayedGame& game = kept.played;
  game.localization.setLanguagePreference(expected.language);
  game.newGame();
  game.outputQueue().setWaiting(false);
  spoken(game);
  ASSERT_EQ(game.state.map, "home");
  auto& world = dynamic_cast<WorldFeature&>(game.feature<WorldOperations>());

  game.action(Action::DescribeLocation);
  const std::vector<std::string> location = spoken(game);
  ASSERT_EQ(location.size(), 1U);
  EXPECT_TRUE(location[0].starts_with(expected.locationStart)) << location[0];

  game.action(Action::Status);
  ASSERT_EQ(game.menus().current(), "room");
  const std::vector<std::string> roomRows = game.menus().rows();
  const std::vector<RoomMenuEntry>& entries = world.roomEntries();
  const auto potionEntry = std::find_if(entries.begin(), entries.end(),
                                        [](const RoomMenuEntry& entry) { return entry.id == "home_potion"; });
  ASSERT_NE(potionEntry, entries.end());
  const auto potionRow = static_cast<std::int32_t>(potionEntry - entries.begin());
  game.menus().select(potionRow);
  const std::int32_t potions = game.state.inventory["potion"];
  game.action(Action::Confirm);
  ASSERT_EQ(game.menus().current(), "object:home_potion");
  spoken(game);
  game.menus().select(0);
  game.action(Action::Confirm);
  EXPECT_EQ(spoken(game), (std::vector<std::string>{expected.taken, expected.place}));
  game.outputQueue().setWaiting(false);
  EXPECT_EQ(game.state.inventory["potion"], potions + 1);

  // The room screen from before the potion was taken refreshes without it.
  game.menus().open("room", roomRows);
  game.menus().select(potionRow);
  game.action(Action::Confirm);
  EXPECT_EQ(game.menus().rows().size(), roomRows.size() - 1);
  EXPECT_EQ(game.state.inventory["potion"], potions + 1);
  spoken(game);

  EXPECT_EQ(world.navigationStatus(), game.localize("navigation.no_destination", "No destination is selected."));
  world.setNavigationTarget("morgenau");
  EXPECT_EQ(spoken(game), std::vector<std::string>{expected.destination});
  game.outputQueue().setWaiting(false);
  game.action(Action::Guidance);
  EXPECT_EQ(spoken(game), std::vector<std::string>{expected.status});
}

INSTANTIATE_TEST_SUITE_P(Languages, WorldScenario,
                         ::testing::Values(Expected{"en", "Your Home. Sunlight falls", "You receive Potion.",
                                                    "Your Home.", "Destination: Dawnvale. 1 down.", "1 down."},
                                           Expected{"de", "Dein Zuhause. Sonnenlicht fällt", "Du erhältst Trank.",
                                                    "Dein Zuhause.", "Ziel: Morgenau. 1 runter.", "1 runter."}));

}  // namespace
}  // namespace yorl::test
