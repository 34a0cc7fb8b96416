// Reading a save whose player stands in a sealed region without access: the player is taken out, and personal
// destinations inside sealed regions are gone.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/played_harness.h"
#include "game/world/waypoints.h"
#include "running_save_game.h"
#include "saving_database.h"

namespace yorl {
namespace {

// Built once on first use and shared by the saving and the reading game, so both see the same
// rooms and regions.
const Database& sealedLoadDatabase() {
  static const Database database = [] {
    Database built;
    test::fillSaveDatabase(built);
    built.maps["grotto"].id = "grotto";
    built.maps["grotto"].width = 8;
    built.maps["grotto"].height = 6;
    built.maps["grotto"].description = LocalizedText("Dripping walls.");
    // Puts every room, grotto included, into vale; the next line then moves grotto to its own
    // region, so the two must keep this order.
    for (const auto& [id, map] : built.maps) built.atlasRooms[id] = "vale";
    built.atlasRooms["grotto"] = "grotto";
    built.atlasRegions["vale"].anchor = "home";
    built.atlasRegions["grotto"].anchor = "grotto";
    built.sealedRegions.insert("grotto");
    test::Messages english = test::englishMessages();
    english["world.room.road.name"] = "Road";
    english["world.room.grotto.name"] = "Grotto";
    built.localization = test::catalogLocalization(english, test::germanMessages());
    return built;
  }();
  return database;
}

// A new game with a fixed clock and preset random values. random is declared before game, so it is
// constructed first and destroyed last and outlives the game that was given it.
struct SealedLoadGame {
  test::ScriptedRandom random;
  std::unique_ptr<test::HeldGame> game;

  SealedLoadGame() {
    random.values = {0x1234, 0xABCD};
    game = std::make_unique<test::HeldGame>(
        sealedLoadDatabase(), random, nullptr, nullptr, [] { return std::int64_t{1700000000}; },
        test::fakeSave10Services("Europe/Berlin"));
    game->newGame();
    // Discards the opening texts, so that what the test collects after loading does not include
    // them.
    game->takeOutputs();
    game->state.party.push_back(test::sampleZevuduz(1));
  }
};

// Places the player in the sealed room directly, writes the save to a string and reads it into a
// second, fresh game, so nothing but the stream carries state across.
TEST(SealedRegionLoad, TheLoadedPlayerLeavesTheSealedRegion) {
  SealedLoadGame saving;
  State& state = saving.game->state;
  state.map = "grotto";
  // Names the way out. The expected room is road, not home, the anchor of vale, which shows that
  // this flag decides the destination. Leaving uses it up, so it must be gone afterwards.
  state.flags.insert("travel:return:road");
  state.flags.insert("visited:road");
  // The two waypoints differ in number and room: the one in grotto must vanish on loading and the
  // one in road must survive.
  state.flags.insert(waypointKey(Waypoint{1, 0, "grotto", ""}));
  state.flags.insert(waypointKey(Waypoint{2, 0, "road", ""}));
  std::ostringstream out;
  test::writeSave(saving.game->whole(), out);

  SealedLoadGame reading;
  std::istringstream in(out.str());
  EXPECT_EQ(test::readSave(reading.game->whole(), in), 0);
  const State& loaded = reading.game->state;
  EXPECT_EQ(loaded.map, "road");
  EXPECT_FALSE(loaded.flags.contains("travel:return:road"));
  EXPECT_FALSE(loaded.flags.contains(waypointKey(Waypoint{1, 0, "grotto", ""})));
  EXPECT_TRUE(loaded.flags.contains(waypointKey(Waypoint{2, 0, "road", ""})));
  std::vector<std::string> spoken;
  for (const GameOutput& output : reading.game->takeOutputs()) spoken.push_back(output.text);
  ASSERT_FALSE(spoken.empty());
  // Only the start is compared, because more text follows the notice in the same output. Road is
  // the catalog name set above, not the room's key.
  EXPECT_TRUE(spoken.back().starts_with("This area is closed to you. You are taken to Road. ")) << spoken.back();
}

}  // namespace
}  // namespace yorl
