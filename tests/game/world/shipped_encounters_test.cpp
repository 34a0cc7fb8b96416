// Every encounter room of the shipped region meets its own Zevuduz, at the levels of its table and about as often as
// the table's weights say.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "content/database.h"
#include "content/zevuduz_creation.h"
#include "game/base/feature_groups.h"
#include "game/base/mersenne_random.h"
#include "game/heard.h"
#include "game/links/battle_links.h"
#include "game/shipped_world.h"
#include "game/world/world_feature.h"

namespace yorl {
namespace {

TEST(ShippedEncounters, EveryRoomMeetsItsTableAtItsLevelsAndWeights) {
  const Database& database = test::shippedWorld();
  int rooms = 0;
  for (const auto& [room, map] : database.maps) {
    if (map.encounters.empty()) continue;
    SCOPED_TRACE(room);
    ++rooms;
#if defined(__SANITIZE_ADDRESS__)
    // Every room's meetings run the same code: the sanitizer build meets every fourth room's table, the normal build
    // (which builds this source because of this line) meets them all.
    if (rooms % 4 != 1) continue;
#endif
    MersenneRandom random(static_cast<std::uint32_t>(room.size()) * 7919U);
    test::KeptGame kept(
        database, random, [] { return 12; }, nullptr, [] { return std::int64_t{1700000000}; });
    test::PlayedGame& game = kept.played;
    game.newGame();
    game.state.map = room;
    game.state.party = {createZevuduz(database, 1, 1, nullptr, kContentTrainerId)};
    auto& world = dynamic_cast<WorldFeature&>(game.feature<WorldOperations>());
    const std::vector<EncounterSlot> table = world.encounterTableNow(room);
    ASSERT_FALSE(table.empty());
    std::map<std::int32_t, std::int32_t> weightOf;
    std::int32_t total = 0;
    for (const EncounterSlot& slot : table) {
      weightOf[slot.species] += slot.weight;
      total += slot.weight;
    }
    constexpr int kMeetings = 600;
    std::map<std::int32_t, int> met;
    for (int n = 0; n < kMeetings; ++n) {
      world.startWildEncounter();
      ASSERT_TRUE(game.battleRunning());
      const Zevuduz& wild = game.battle.opponents.at(0);
      ++met[wild.species];
      bool levelInASlot = false;
      for (const EncounterSlot& slot : table) {
        levelInASlot |= slot.species == wild.species && wild.level >= slot.minLevel && wild.level <= slot.maxLevel;
      }
      EXPECT_TRUE(levelInASlot) << wild.species << " at level " << wild.level;
      game.battle = BattleState();
      game.menus().close();
      game.menus().clearRows();
      game.outputQueue().clearSteps();
      game.outputQueue().clearPending();
      game.outputQueue().setWaiting(false);
      game.takeOutputs();
    }
    for (const auto& [species, count] : met) EXPECT_TRUE(weightOf.contains(species)) << species;
    for (const auto& [species, weight] : weightOf) {
      const double expected = static_cast<double>(weight) / total;
      const double seen = static_cast<double>(met[species]) / kMeetings;
      EXPECT_NEAR(seen, expected, 0.07) << "species " << species;
    }
  }
  EXPECT_GT(rooms, 3);
}

}  // namespace
}  // namespace yorl
