// The travel scenes: each scene takes its three variants in turn on its own count, names the helper's species,
// refuses an unknown scene without keeping a count, and keeps its turn across a new game.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/links/world_links.h"
#include "game/party/party_fixture.h"
#include "game/world/travel_scenes.h"

namespace yorl {
namespace {

using test::PartyHarness;

TEST(TravelScenes, EachSceneTakesItsVariantsInTurn) {
  PartyHarness harness;
  const Toolbox tools = harness.game->featureContext().tools;
  TravelSceneTurns turns;
  struct Call {
    std::string scene;
    std::int32_t species;
    std::string start;
  };
  // A landing in between does not move the water helper's turn.
  const Call calls[] = {
      {"surf_helper", 131, "A Tidelon from the travel service"},
      {"surf_helper", 9, "A Cannorta waits for you"},
      {"land", 0, "Your companion stops close to shore."},
      {"surf_helper", 160, "A Jawdrake from the travel service"},
      {"surf_helper", 131, "A Tidelon from the travel service"},
      {"land", 0, "You wait until your companion is still"},
  };
  for (const Call& call : calls) {
    std::int32_t species = -1;
    const std::string said = travelSceneText(tools, turns, call.scene, &species);
    EXPECT_TRUE(said.starts_with(call.start)) << call.scene << ": " << said;
    EXPECT_EQ(species, call.species) << call.scene;
  }
  EXPECT_EQ(turns.at("surf_helper"), 1);
  EXPECT_EQ(turns.at("land"), 2);
}

TEST(TravelScenes, AnUnknownSceneKeepsNoCount) {
  PartyHarness harness;
  TravelSceneTurns turns;
  EXPECT_THROW(travelSceneText(harness.game->featureContext().tools, turns, "waterfall"), std::out_of_range);
  EXPECT_FALSE(turns.contains("waterfall"));
  EXPECT_TRUE(turns.empty());
}

TEST(TravelScenes, TheTurnOutlivesANewGameAndSpeaksGerman) {
  PartyHarness harness("de");
  test::PlayedGame& game = *harness.game;
  TravelScenes& scenes = game.featureContext().links.get<TravelScenes>();
  EXPECT_EQ(scenes.travelSceneText("fly", nullptr),
            "Ein Sturmkamm des Reisedienstes landet vor dir und senkt den Rücken. Du steigst auf, und kräftige "
            "Flügelschläge tragen dich in die Luft.");
  game.newGame();
  std::int32_t species = 0;
  EXPECT_EQ(scenes.travelSceneText("fly", &species),
            "Ein Schnabelwind kreist über dir und landet neben dir. Sobald du sicher sitzt, tragen dich ein paar "
            "Flügelschläge davon.");
  EXPECT_EQ(species, 22);
}

}  // namespace
}  // namespace yorl
