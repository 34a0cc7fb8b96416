// Entering the park's catching contest: declining, the empty party, the twenty Park Balls, the weighted draw of the
// population and its level, the wild battle it starts, the contest flag the Bag reads and the sighting it records.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/items/items_feature.h"
#include "game/links/battle_links.h"
#include "game/world/world_bench.h"

namespace yorl::test {
namespace {

constexpr const char* kStart =
    "Rivu: Catch a Bug Dizirud! Its species, level and remaining HP determine your prize. You have twenty Park "
    "Balls.";

// The entries hold species, lowest level, highest level and weight, and the weights 60 and 40 add
// up to 100. Starting with three Park Balls lets the tests tell an untouched count (3) from one
// set to twenty (20) and from one added to (23).
class ParkContest : public SmallWorldBench {
 protected:
  ParkContest() {
    allowWildSpecies(database, 25);
    allowWildSpecies(database, 1);
    database.contestMons = {{25, 5, 8, 60}, {1, 12, 12, 40}};
    state().map = "meadow";
    state().inventory["park_ball"] = 3;
  }

  ItemsFeature& party() { return feature<ItemsFeature>(); }

  // Opens Rivu's entry menu and confirms the row.
  std::vector<std::string> enter(int row) {
    // The menu is opened directly, so no character has to be met first. Outputs from opening and
    // selecting are dropped, which leaves only the answer to the choice.
    menus().openLocalized("parkentry", {LocalizedText("Enter the catching contest"), LocalizedText("Not today")});
    menus().select(row);
    takeOutputs();
    choose();
    return texts();
  }
};

TEST_F(ParkContest, DecliningOrAnEmptyPartyChangesNothing) {
  struct Case {
    bool emptyParty;
    int row;
    std::string said;
  };
  // The order matters: the second case empties the party and it stays empty for the third.
  // Declining is answered the same way with or without a party, so the party is checked only on
  // entering.
  const Case cases[] = {{false, 1, "Rivu: See you next time, then."},
                        {true, 1, "Rivu: See you next time, then."},
                        {true, 0, "You need a Dizirud."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    if (c.emptyParty) state().party.clear();
    random.ranges.clear();
    EXPECT_EQ(enter(c.row), std::vector<std::string>{c.said});
    EXPECT_TRUE(menus().current().empty());
    EXPECT_FALSE(battle().running);
    EXPECT_EQ(state().inventory.at("park_ball"), 3);
    // No range was asked for, so the refusal comes before any draw.
    EXPECT_TRUE(random.ranges.empty());
  }
}

TEST_F(ParkContest, TheWeightedDrawPicksTheSpeciesAndItsLevel) {
  struct Case {
    std::int32_t number;
    std::int32_t level;
    std::int32_t species;
    std::pair<std::int32_t, std::int32_t> levels;
  };
  // 1 to 60 is the first entry, 61 to 100 the second.
  const Case cases[] = {{1, 7, 25, {5, 8}}, {60, 5, 25, {5, 8}}, {61, 12, 1, {12, 12}}, {100, 12, 1, {12, 12}}};
  // Number 60 still falls within the first weight; 61 is past it and takes the second entry. That
  // entry's level is drawn as well, from 12 to 12, so two draws are made in either case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    // The previous round left its battle running and its sighting flag set. Without these resets a
    // round could pass on what the last one did.
    battle() = BattleState();
    state().flags.clear();
    state().inventory["park_ball"] = 3;
    random.values = {c.number, c.level};
    random.ranges.clear();
    const std::vector<std::string> said = enter(0);
    ASSERT_TRUE(battle().running);
    // Starting the battle may draw further numbers, so only the first two are checked.
    ASSERT_GE(random.ranges.size(), 2U);
    EXPECT_EQ(random.ranges[0], std::make_pair(1, 100));
    EXPECT_EQ(random.ranges[1], c.levels);
    ASSERT_EQ(battle().opponents.size(), 1U);
    EXPECT_EQ(battle().opponents[0].species, c.species);
    EXPECT_EQ(battle().opponents[0].level, c.level);
    EXPECT_TRUE(battle().wild);
    EXPECT_EQ(state().inventory.at("park_ball"), 20);
    EXPECT_TRUE(battle().parkBallContest);
    EXPECT_TRUE(party().contestBattle());
    // The sighting's key joins species, the contest marker, the current day period and the room.
    EXPECT_TRUE(state().flags.contains("dexplace:" + std::to_string(c.species) +
                                       ":contest:" + std::to_string(clock().dayPeriod()) + ":meadow"));
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.back(), kStart);
  }
}

TEST_F(ParkContest, OnlyParkBallsWhileTheContestBattleRuns) {
  state().inventory["potion"] = 1;
  // The potion is set up as a medicine and one is in the Bag, so the refusal is due to the
  // contest; the count below shows it was not used up.
  database.items["potion"].identifier = "potion";
  database.items["potion"].category = "medicine";
  EXPECT_FALSE(party().contestBattle());
  enter(0);
  ASSERT_TRUE(battle().running);
  party().useItem("potion", 0);
  EXPECT_EQ(texts(), std::vector<std::string>{"Only Park Balls are available during the catching contest."});
  EXPECT_EQ(state().inventory.at("potion"), 1);
  // The flag belongs to the battle record and ends with it.
  battle() = BattleState();
  EXPECT_FALSE(party().contestBattle());
}

}  // namespace
}  // namespace yorl::test
