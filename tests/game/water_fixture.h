// A small world for the field and water tests: three water rooms, a swarm, a settable hour and day, and a
// strict scripted random source swapped in for each action.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/database.h"
#include "content/scripted_random.h"
#include "content/small_database.h"
#include "game/base/feature_groups.h"
#include "game/played_harness.h"
#include "game/world/world_feature.h"

namespace yorl::test {

// Water Zevuduz and leads: Flopfish, Finfancy, Quakling (Damp), Inkpus (Suction Cups), Sparrit (Keen Eye).
inline constexpr std::int32_t kFlopfish = 129;
inline constexpr std::int32_t kFinfancy = 118;
inline constexpr std::int32_t kQuakling = 54;
inline constexpr std::int32_t kInkpus = 224;
inline constexpr std::int32_t kSparrit = 16;

inline Zevuduz partyMember(std::int32_t species, std::int32_t level, std::int32_t hp = 20) {
  Zevuduz z;
  z.species = species;
  z.level = level;
  z.hp = hp;
  // Even personality: first ability slot.
  z.personality = 0;
  return z;
}

// Slot lists of one method whose levels tell the period: base + period, weight 10.
inline std::array<std::vector<WaterEncounterSlot>, kDayPeriods> byPeriod(std::int32_t species, std::int32_t base) {
  return {std::vector<WaterEncounterSlot>{{species, base, base, 10}},
          std::vector<WaterEncounterSlot>{{species, base + 1, base + 1, 10}},
          std::vector<WaterEncounterSlot>{{species, base + 2, base + 2, 10}}};
}

class WaterWorld : public ::testing::Test {
 protected:
  WaterWorld() : database(testing::smallDatabase({kFlopfish, kFinfancy, kQuakling, kInkpus, kSparrit})) {
    for (const char* room : {"home", "lake", "pier", "bay"}) {
      Map map;
      map.id = room;
      database.maps[room] = map;
    }
    database.maps["lake"].terrain = "water";
    database.maps["bay"].terrain = "water";
    database.maps["pier"].terrain = "route";

    // The lake fishes Flopfish and surfs Flopfish; on its swarm day the rods hook Finfancy instead.
    database.waterPopulations["lake_water"]["old_rod"] = byPeriod(kFlopfish, 10);
    database.waterPopulations["lake_water"]["surfing"] = byPeriod(kFlopfish, 20);
    database.waterPopulations["lake_swarm"]["old_rod"] = byPeriod(kFinfancy, 30);
    database.waterPopulations["lake_swarm"]["surfing"] = byPeriod(kFinfancy, 40);
    database.waterSites["lake"] = "lake_water";
    database.waterSwarmProfiles["lake"] = "lake_swarm";
    database.waterSites["pier"] = "lake_water";
    // A site whose room the map table lacks, and one whose profile is missing.
    database.waterSites["ghost"] = "lake_water";
    database.waterSites["bay"] = "nowhere";
    // Swarm rooms in id order: bay on 1970-01-01, lake on 1970-01-02.
    database.broadcasts["bay"] = HabitatBroadcast{kFinfancy, "bay news"};
    database.broadcasts["lake"] = HabitatBroadcast{kFinfancy, "lake news"};

    // Battle openings name the wild Zevuduz and the player's partner.
    database.localization = catalogLocalization({{"terms.species.129", "Flopfish"},
                                                 {"terms.species.118", "Finfancy"},
                                                 {"terms.species.54", "Quakling"},
                                                 {"terms.species.224", "Inkpus"},
                                                 {"terms.species.16", "Sparrit"},
                                                 {"terms.zevuduz.shiny", "shiny {zevuduz}"}});
    setupRandom.values = {0x1234, 0xABCD};
    kept = std::make_unique<KeptGame>(
        database, setupRandom, [this] { return hour; }, [this] { return day; }, [] { return std::int64_t{0}; });
    game = &kept->played;
    game->takeOutputs();
  }

  // A player on the lake who has earned Surf, carries the Travel Radio and leads with a level-30 Quakling.
  void readyOnLake() {
    game->state.map = "lake";
    game->state.flags.insert("fieldtool:earned:surf");
    game->state.inventory["travel_radio"] = 1;
    game->state.party = {partyMember(kQuakling, 30)};
  }

  WorldFeature& world() { return dynamic_cast<WorldFeature&>(game->feature<WorldOperations>()); }

  struct Outcome {
    bool started = false;
    std::vector<GameOutput> outputs;
  };

  // The water action with exactly these draws.
  Outcome water(const std::string& method, bool rollBite, std::vector<testing::ScriptedDraw> draws) {
    testing::ScriptedRandom scripted(std::move(draws));
    game->random = &scripted;
    Outcome outcome;
    outcome.started = world().waterEncounter(method, rollBite);
    game->random = &setupRandom;
    outcome.outputs = game->takeOutputs();
    return outcome;
  }

  Database database;
  ScriptedRandom setupRandom;
  std::int32_t hour = 12;
  CalendarDay day{1970, 1, 1, 3};
  std::unique_ptr<KeptGame> kept;
  PlayedGame* game = nullptr;
};

// The draws of a new wild Zevuduz under a lead without Synchronize or Cute Charm: nature, personality (equal to the
// nature, so no redraw), six IVs and the held item.
inline std::vector<testing::ScriptedDraw> wildDraws(std::int32_t nature) {
  std::vector<testing::ScriptedDraw> draws = {{0, 24, nature}, {0, 65535, nature}, {0, 65535, 0}};
  for (int i = 0; i < 6; ++i) draws.push_back({0, 31, 10});
  draws.push_back({0, 99, 0});
  return draws;
}

// A wild Zevuduz and then the four turn-order words its battle draws.
inline std::vector<testing::ScriptedDraw> wildBattleDraws(std::int32_t nature) {
  std::vector<testing::ScriptedDraw> draws = wildDraws(nature);
  for (int i = 0; i < 4; ++i) draws.push_back({0, 65535, i});
  return draws;
}

inline std::vector<testing::ScriptedDraw> joined(std::vector<testing::ScriptedDraw> first,
                                                 const std::vector<testing::ScriptedDraw>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

}  // namespace yorl::test
