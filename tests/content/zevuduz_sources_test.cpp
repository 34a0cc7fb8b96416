// Which species a player can obtain in the shipped world: wild by place, day period and method (walking, the rods,
// surfing, the catching contest), the first partners, the gift characters (the caretakers, the fossil keepers at the
// dig sites, the visiting professors in the Hall of Fame), the packages' wild encounters (the rare ones waiting for a
// holder of eight badges), then every evolution of those (level, item, friendship, trades with Vezad) and breeding
// back to a line's first form. A species no way reaches must be named below with the reason; the check fails when
// another species falls out of reach, and when a named one becomes obtainable (so the list only ever shrinks).
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/database.h"
#include "game/shipped_world.h"
#include "script/packages/package_registry.h"

namespace yorl {
namespace {

// The species the shipped world does not hand out yet, by reason: none at present; a species a design leaves out
// is named here with its reason.
const std::map<std::string, std::set<std::int32_t>>& kNotYetObtainable() {
  static const std::map<std::string, std::set<std::int32_t>> reasons{};
  return reasons;
}

// The ways of obtaining a species the count leaves out (all counted by default).
struct Without {
  bool walking = false;
  bool water = false;
  bool contest = false;
  bool gifts = false;
  bool packages = false;
};

std::set<std::int32_t> obtainableSpecies(const Database& database, Without without = {}) {
  std::set<std::int32_t> found;
  if (!without.walking) {
    for (const auto& [id, room] : database.maps) {
      for (const EncounterSlot& slot : room.encounters) found.insert(slot.species);
    }
    for (const auto& [room, periods] : database.timeEncounters) {
      for (const auto& slots : periods) {
        for (const EncounterSlot& slot : slots) found.insert(slot.species);
      }
    }
  }
  if (!without.water) {
    for (const auto& [profile, methods] : database.waterPopulations) {
      for (const auto& [method, periods] : methods) {
        for (const auto& slots : periods) {
          for (const WaterEncounterSlot& slot : slots) found.insert(slot.species);
        }
      }
    }
  }
  if (!without.contest) {
    for (const ContestEntry& entry : database.contestMons) found.insert(entry.species);
  }
  if (!without.gifts) {
    for (const auto& [actor, gift] : database.zevuduzGifts) found.insert(gift.species);
  }
  if (!without.packages) {
    for (const scriptPackages::PersonalStateDeclaration& personal : database.packageRegistry->personalStates()) {
      for (const scriptPackages::ZevuduzRewardDeclaration& reward : personal.zevuduzRewards) {
        found.insert(reward.species);
      }
    }
    for (const scriptPackages::WildEncounterDeclaration& wild : database.packageRegistry->wildEncounters()) {
      found.insert(wild.species);
    }
  }

  std::map<std::int32_t, std::set<std::int32_t>> earlierForms;
  for (const auto& [species, evolutions] : database.evolutions) {
    for (const Evolution& evolution : evolutions) earlierForms[evolution.targetSpecies].insert(species);
  }
  const auto breeds = [&](std::int32_t species) {
    const auto data = database.breeding.find(species);
    return data != database.breeding.end() && data->second.eggGroup1 != "NONE";
  };
  for (bool grew = true; grew;) {
    grew = false;
    for (const std::int32_t species : std::set<std::int32_t>(found)) {
      const auto evolutions = database.evolutions.find(species);
      if (evolutions != database.evolutions.end()) {
        for (const Evolution& evolution : evolutions->second) grew |= found.insert(evolution.targetSpecies).second;
      }
      // An Egg hatches as the first form of the parent's line.
      if (breeds(species)) {
        for (const std::int32_t earlier : earlierForms[species]) grew |= found.insert(earlier).second;
      }
    }
  }
  return found;
}

TEST(SpeciesObtainable, EverySpeciesIsObtainableOrNamedWithItsReason) {
  const Database& database = test::shippedWorld();
  const std::set<std::int32_t> found = obtainableSpecies(database);
  std::set<std::int32_t> named;
  for (const auto& [reason, species] : kNotYetObtainable()) named.insert(species.begin(), species.end());
  std::vector<std::int32_t> lost;
  std::vector<std::int32_t> nowObtainable;
  for (const auto& [number, species] : database.species) {
    if (found.count(number) == 0 && named.count(number) == 0) lost.push_back(number);
    if (found.count(number) != 0 && named.count(number) != 0) nowObtainable.push_back(number);
  }
  EXPECT_TRUE(lost.empty()) << "Species no way in the world reaches: " << ::testing::PrintToString(lost);
  EXPECT_TRUE(nowObtainable.empty()) << "Obtainable now, strike them from the list: "
                                     << ::testing::PrintToString(nowObtainable);
  for (const std::int32_t number : named) EXPECT_TRUE(database.species.count(number) != 0) << number;
}

// Each way counts: a line met only through the ways left out falls out of reach, and comes back with them.
TEST(SpeciesObtainable, EachWayOfObtainingCounts) {
  const Database& database = test::shippedWorld();
  struct Case {
    const char* way;
    std::int32_t species;
    Without without;
  };
  const Case cases[] = {
      {"the first partners", 7, {.water = true, .packages = true}},
      {"the gift of the sea and the wood", 133, {.walking = true, .gifts = true}},
      {"the catching contest and the wood", 123, {.walking = true, .contest = true}},
      {"the rods and surfing", 129, {.water = true}},
      {"a fossil keeper at a dig site", 409, {.gifts = true}},
      {"a visiting professor in the Hall of Fame", 395, {.gifts = true}},
      {"a rare encounter for a holder of eight badges", 376, {.packages = true}},
  };
  const std::set<std::int32_t> all = obtainableSpecies(database);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    EXPECT_EQ(all.count(c.species), 1U);
    EXPECT_EQ(obtainableSpecies(database, c.without).count(c.species), 0U);
  }
}

}  // namespace
}  // namespace yorl
