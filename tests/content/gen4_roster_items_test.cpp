// Row-by-row consistency of the built-in species and item tables, and their fixed examples.
#include "content/gen4/table_rows.h"
#include "content/gen4/tables.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace yorl::gen4 {
namespace {

// Reads species through findSpeciesData() for fixed examples and allSpeciesData() for sweeps, then
// does the same for items with findItemData() and allItemData(). The species sweeps go from single
// values to references between tables: each listed move must resolve through findMoveData(), and
// machine and tutor lists must agree with detail::machineRows() and detail::tutorRows(). The item
// sweep derives the expected state of most fields from the row's kind. Tests keep their lookup
// sets local, so they do not depend on the order in which they run.
TEST(Gen4Species, SeedletRow) {
  const SpeciesData* s = findSpeciesData(1);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->baseStats, (std::array<std::int32_t, 6>{45, 49, 49, 65, 65, 45}));
  EXPECT_EQ(s->effortYield, (std::array<std::int32_t, 6>{0, 0, 0, 1, 0, 0}));
  EXPECT_EQ(s->firstAbility, 65);
  EXPECT_EQ(s->secondAbility, 0);
  EXPECT_EQ(s->genderRatio, 31);
  EXPECT_EQ(s->baseExperience, 64);
  EXPECT_EQ(s->baseFriendship, 70);
  EXPECT_EQ(s->catchRate, 45);
  EXPECT_EQ(s->eggCycles, 20);
  EXPECT_EQ(s->growthRate, "EXP_RATE_MEDIUM_SLOW");
  ASSERT_EQ(s->levelUpMoves.size(), 14u);
  EXPECT_EQ(s->levelUpMoves.front().level, 1);
  EXPECT_EQ(s->levelUpMoves.front().move, "tackle");
  EXPECT_EQ(s->levelUpMoves.back().level, 37);
  EXPECT_EQ(s->levelUpMoves.back().move, "seed_bomb");
  EXPECT_EQ(s->eggMoves.size(), 12u);
  EXPECT_EQ(s->machineMoves.size(), 28u);
  EXPECT_EQ(s->tutorMoves.size(), 6u);
  EXPECT_EQ(s->preEvolution, 0u);
  EXPECT_EQ(s->commonItem, "ITEM_NONE");
  EXPECT_EQ(s->rareItem, "ITEM_NONE");
}

TEST(Gen4Species, ZaprilRow) {
  const SpeciesData* s = findSpeciesData(25);
  ASSERT_NE(s, nullptr);
  // A species can come from one with a higher number, here 25 from 172. That is why the sweep
  // below merely forbids a species from naming itself and does not ask for a smaller number.
  EXPECT_EQ(s->preEvolution, 172u);
  EXPECT_EQ(s->commonItem, "ITEM_ORAN_BERRY");
  EXPECT_EQ(s->rareItem, "ITEM_LIGHT_BALL");
}

TEST(Gen4Species, ValuesStayInTheirBounds) {
  // The accepted names are spelled out in full, so a misspelt growth rate fails here instead of
  // passing as an unknown string.
  const std::set<std::string_view> growthRates{"EXP_RATE_FAST", "EXP_RATE_MEDIUM_FAST", "EXP_RATE_MEDIUM_SLOW",
                                               "EXP_RATE_SLOW", "EXP_RATE_ERRATIC",     "EXP_RATE_FLUCTUATING"};
  for (const SpeciesData& s : allSpeciesData()) {
    SCOPED_TRACE("species " + std::to_string(s.nationalNumber));
    EXPECT_GE(s.nationalNumber, 1);
    EXPECT_LE(s.nationalNumber, 478);
    for (std::int32_t stat : s.baseStats) {
      EXPECT_GE(stat, 1);
      EXPECT_LE(stat, 255);
    }
    int effortTotal = 0;
    for (std::int32_t effort : s.effortYield) {
      EXPECT_GE(effort, 0);
      EXPECT_LE(effort, 3);
      effortTotal += effort;
    }
    // Single yields may reach 3, but so may their sum at most: 1 + 2 passes, 2 + 2 fails, and so
    // does a row of zeros.
    EXPECT_GE(effortTotal, 1);
    EXPECT_LE(effortTotal, 3);
    EXPECT_GE(s.firstAbility, 1);
    // Zero is allowed for the second ability, as in the row of species 1, but not for the first. A
    // species with one ability must therefore not repeat it in the second field.
    EXPECT_NE(s.secondAbility, s.firstAbility);
    EXPECT_LE(s.genderRatio, 255);
    EXPECT_GE(s.catchRate, 3);
    EXPECT_LE(s.catchRate, 255);
    EXPECT_TRUE(s.eggCycles >= 5 && s.eggCycles <= 120 && s.eggCycles % 5 == 0) << s.eggCycles;
    EXPECT_TRUE(growthRates.contains(s.growthRate)) << s.growthRate;
    EXPECT_NE(s.preEvolution, static_cast<std::uint32_t>(s.nationalNumber));
    EXPECT_LE(s.preEvolution, 478u);
    // An absent held item is written as ITEM_NONE, so an empty string fails the prefix check.
    EXPECT_TRUE(s.commonItem.starts_with("ITEM_")) << s.commonItem;
    EXPECT_TRUE(s.rareItem.starts_with("ITEM_")) << s.rareItem;
  }
}

TEST(Gen4Species, EveryListedMoveIsAMoveKey) {
  for (const SpeciesData& s : allSpeciesData()) {
    SCOPED_TRACE("species " + std::to_string(s.nationalNumber));
    for (const LevelUpMove& entry : s.levelUpMoves) {
      EXPECT_NE(findMoveData(entry.move), nullptr) << entry.move;
    }
    // The braced list compiles as long as the three fields have the same type; a field of another
    // type needs its own loop.
    for (auto list : {s.eggMoves, s.machineMoves, s.tutorMoves}) {
      for (std::string_view move : list) {
        EXPECT_NE(findMoveData(move), nullptr) << move;
      }
    }
  }
}

TEST(Gen4Species, LevelUpListsStartAtLevelOneAndKeepLevelOrder) {
  for (const SpeciesData& s : allSpeciesData()) {
    SCOPED_TRACE("species " + std::to_string(s.nationalNumber));
    // Has to stop the test, because front() on an empty list is undefined.
    ASSERT_FALSE(s.levelUpMoves.empty());
    EXPECT_LE(s.levelUpMoves.size(), 20u);
    EXPECT_EQ(s.levelUpMoves.front().level, 1);  // a new Zevuduz always knows a move
    for (std::size_t i = 0; i < s.levelUpMoves.size(); ++i) {
      EXPECT_LE(s.levelUpMoves[i].level, 100);
      if (i > 0) {
        // Equal neighbours are allowed, since several moves may share a level. With the first
        // level fixed at 1 and the order never falling, every level lies between 1 and 100.
        EXPECT_LE(s.levelUpMoves[i - 1].level, s.levelUpMoves[i].level);
      }
    }
  }
}

TEST(Gen4Species, MachineAndTutorListsNameTaughtMovesInOrder) {
  std::map<std::string_view, int> machineOrder;
  for (const MachineData& machine : detail::machineRows()) {
    // The offset of 100 puts hidden machines after the technical ones, whose numbers end at 92:
    // TM92 becomes 92 and HM01 becomes 101.
    machineOrder[machine.move] = (machine.hm ? 100 : 0) + machine.machineNumber;
  }
  std::set<std::string_view> tutorMoves;
  for (const TutorMoveData& tutor : detail::tutorRows()) {
    tutorMoves.insert(tutor.move);
  }
  for (const SpeciesData& s : allSpeciesData()) {
    SCOPED_TRACE("species " + std::to_string(s.nationalNumber));
    int previous = 0;
    for (std::string_view move : s.machineMoves) {
      // Must come before the lookups with operator[], which would insert an unknown move with the
      // value 0 and make later checks accept it as a machine move.
      ASSERT_TRUE(machineOrder.contains(move)) << move << " is no machine's move";
      // The strict comparison also rejects a repeated move. Starting from 0 lets TM01, with the
      // value 1, come first; HM01 followed by TM92 fails because 101 is not below 92.
      EXPECT_LT(previous, machineOrder[move]) << move << " breaks TM-then-HM order";
      previous = machineOrder[move];
    }
    std::set<std::string_view> seen;
    for (std::string_view move : s.tutorMoves) {
      EXPECT_TRUE(tutorMoves.contains(move)) << move << " is no tutor's move";
      EXPECT_TRUE(seen.insert(move).second) << move << " listed twice";
    }
    // Clearing lets a move appear in both the tutor and the egg list of a species; repeats are
    // rejected within one list.
    seen.clear();
    for (std::string_view move : s.eggMoves) {
      EXPECT_TRUE(seen.insert(move).second) << move << " listed twice";
    }
  }
}

TEST(Gen4Items, BerryIsTheOldNameOfTheOranBerry) {
  // The old key leads to a complete row with its own number and constant. It is kind 1, not the
  // alias kind 2, whose rows hold no data of their own.
  const ItemData* berry = findItemData("berry");
  ASSERT_NE(berry, nullptr);
  EXPECT_EQ(berry->kind, 1u);
  EXPECT_EQ(berry->number, 155u);
  EXPECT_TRUE(berry->hasData);
  EXPECT_EQ(berry->constant, "ITEM_ORAN_BERRY");
  EXPECT_EQ(berry->naturalGiftPower, 60);
  EXPECT_EQ(berry->naturalGiftType, 7u);
  EXPECT_TRUE(berry->naturalGift);
  EXPECT_TRUE(berry->berry);
}

TEST(Gen4Items, EveryRowFollowsItsKind) {
  for (const ItemData& item : allItemData()) {
    SCOPED_TRACE(std::string(item.name));
    // Guards the array lookup by kind further down, which has five entries, and so has to stop the
    // test.
    ASSERT_LE(item.kind, 4u);
    // Kinds 0, 1 and 4 carry a number, a constant and data. Kind 2 has alias fields in their
    // place, and kind 3 has neither.
    const bool published = item.kind == 0 || item.kind == 1 || item.kind == 4;
    EXPECT_EQ(item.hasData, published);
    EXPECT_EQ(item.constant.empty(), !published);
    EXPECT_EQ(item.number == 0, !published);
    EXPECT_EQ(item.aliasNumber.has_value(), item.kind == 2);
    EXPECT_EQ(item.aliasConstant.empty(), item.kind != 2);
    // Indexed by kind: kinds 0, 1 and 4 give class 0, kind 2 gives 1 and kind 3 gives 2. A new
    // kind needs an entry here and a higher limit in the assertion above.
    const std::uint32_t dataClass[] = {0, 0, 1, 2, 0};
    EXPECT_EQ(item.dataClass, dataClass[item.kind]);
    EXPECT_EQ(item.source, item.kind == 3 ? "project" : item.kind == 4 ? "remake" : "gen4");
    EXPECT_FALSE(item.unmovable);
    EXPECT_LE(item.naturalGiftType, 17u);
    if (item.kind == 3) {
      EXPECT_TRUE(item.flingEffect.empty());
      EXPECT_TRUE(item.pluckEffect.empty());
      EXPECT_TRUE(item.holdEffect.empty());
    }
    EXPECT_TRUE(item.flingEffect.empty() || item.flingEffect.starts_with("FLING_EFFECT_"));
    EXPECT_TRUE(item.pluckEffect.empty() || item.pluckEffect.starts_with("PLUCK_EFFECT_"));
    EXPECT_TRUE(item.holdEffect.empty() || item.holdEffect.starts_with("HOLD_EFFECT_"));
    // The flag must agree with the power: the berry row with power 60 has it set, and a row with
    // power 0 must not.
    EXPECT_EQ(item.naturalGift, item.naturalGiftPower > 0);
  }
}

}  // namespace
}  // namespace yorl::gen4
