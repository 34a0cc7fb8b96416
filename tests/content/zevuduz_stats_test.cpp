// Stats, maximum PP, initial moves and the battle views of a Zevuduz against a small Database.
#include <gtest/gtest.h>

#include <stdexcept>

#include "content/battle_rules.h"
#include "content/database.h"
#include "content/zevuduz_rules.h"
#include "small_database.h"
#include "support/expect_error.h"

namespace yorl {
namespace {

using testing::testMove;

using testing::expectError;

// Builds a database with species 900, which has the given learnset, and the moves a to h. PP rise
// by one per letter (a has 10, c has 12, h has 17), so a result carrying the PP of the wrong move
// shows. A learnset may also name a move outside a to h to get an unknown one, as zz does below.
Database learnsetDatabase(std::vector<LevelUpMove> learnset) {
  Database database;
  for (const char* id : {"a", "b", "c", "d", "e", "f", "g", "h"}) {
    database.moves.emplace(id, testMove(id, 10 + (id[0] - 'a')));
  }
  Species species;
  species.number = 900;
  species.levelUpMoves = std::move(learnset);
  database.species.emplace(900, species);
  return database;
}

// Keeps the ids in list order, so one comparison checks both the choice and the order of the
// moves.
std::vector<std::string> ids(const std::vector<ZevuduzMove>& moves) {
  std::vector<std::string> result;
  for (const ZevuduzMove& move : moves) {
    result.push_back(move.id);
  }
  return result;
}

// At level 40 the learnset gives a b c a d e f g, as h lies above the level. The second a is
// skipped because a is already there; f then pushes out a, and g pushes out b, which leaves c d e
// f g. Had the repeat moved a to the end, a would have stayed and c would have gone.
TEST(InitialMoves, KeepsTheLastFiveDistinctMovesInListOrder) {
  const Database database = learnsetDatabase(
      {{1, "a"}, {5, "b"}, {10, "c"}, {15, "a"}, {20, "d"}, {25, "e"}, {30, "f"}, {35, "g"}, {45, "h"}});
  const auto moves = initialMoves(database, 900, 40);
  EXPECT_EQ(ids(moves), (std::vector<std::string>{"c", "d", "e", "f", "g"}));
  // A move starts with its full PP, here the 12 of c, and no PP Ups.
  EXPECT_EQ(moves[0], (ZevuduzMove{"c", 12, 0, {}}));
  EXPECT_EQ(ids(initialMoves(database, 900, 15)), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(ids(initialMoves(database, 900, 100)), (std::vector<std::string>{"d", "e", "f", "g", "h"}));
}

TEST(InitialMoves, Refusals) {
  const Database late = learnsetDatabase({{5, "a"}});
  // The first move comes at level 5, so level 1 yields an empty list, which is an error and not a
  // result.
  expectError<std::runtime_error>([&] { initialMoves(late, 900, 1); }, "Species has no initial moves: 900");
  const Database unknown = learnsetDatabase({{1, "a"}, {2, "zz"}});
  expectError<std::runtime_error>([&] { initialMoves(unknown, 900, 5); }, "Unknown initial move: zz");
  // A move above the level is never looked up.
  EXPECT_NO_THROW(initialMoves(unknown, 900, 1));
  // Level 0 would yield no moves either, but the message shows that the level range of 1 to 100 is
  // checked first.
  expectError<std::invalid_argument>([&] { initialMoves(late, 900, 0); }, "Invalid initial move level");
  expectError<std::invalid_argument>([&] { initialMoves(late, 900, 101); }, "Invalid initial move level");
  expectError<std::out_of_range>([&] { initialMoves(late, 901, 5); }, "map::at:  key not found");
}

// Each PP Up adds a fifth of the base PP: tackle gains 35 / 5 = 7 a time, so three give 35 + 21 =
// 56, and fissure ends at 5 + 3 = 8. Ups outside 0 to 3 and base PP of 0 share one refusal, while
// a move missing from the database fails in the map lookup.
TEST(MaxPp, PpUpsAddAFifthEach) {
  Database database;
  database.moves.emplace("tackle", testMove("tackle", 35));
  database.moves.emplace("fissure", testMove("fissure", 5));
  database.moves.emplace("broken", testMove("broken", 0));
  struct Case {
    const char* move;
    std::int32_t ups;
    std::int32_t max;
  };
  for (const Case c : {Case{"tackle", 0, 35}, Case{"tackle", 1, 42}, Case{"tackle", 3, 56}, Case{"fissure", 3, 8},
                       Case{"fissure", 2, 7}}) {
    EXPECT_EQ(database.maxPp(ZevuduzMove{c.move, 0, c.ups, {}}), c.max) << c.move << " " << c.ups;
  }
  expectError<std::invalid_argument>(
      [&] {
        database.maxPp(ZevuduzMove{"fissure", 0, 4, {}});
      },
      "Invalid Generation IV move PP");
  expectError<std::invalid_argument>(
      [&] {
        database.maxPp(ZevuduzMove{"fissure", 0, -1, {}});
      },
      "Invalid Generation IV move PP");
  expectError<std::invalid_argument>(
      [&] {
        database.maxPp(ZevuduzMove{"broken", 0, 0, {}});
      },
      "Invalid Generation IV move PP");
  expectError<std::out_of_range>([&] { database.maxPp(ZevuduzMove{"surf", 0, 0, {}}); }, "map::at:  key not found");
}

// Species 25: base stats 35 55 30 50 40 90.
class BattleViews : public ::testing::Test {
 protected:
  // Must stay declared before the reference below: members are initialised in declaration order,
  // and the reference is bound to an entry in here.
  Database database = testing::smallDatabase({25, 132, 63});
  // Refers to the entry itself and not to a copy, so a change a test makes to species 25 shows
  // through it.
  const Species& zapril = database.species.at(25);

  // The common starting point. With no training values Attack is (110 + 31) x 50 / 100 + 5 = 75,
  // Defense is 50 and Speed 110; the expected numbers below build on these.
  Zevuduz battler() const {
    Zevuduz z;
    z.species = 25;
    z.level = 50;
    z.iv = {31, 31, 31, 31, 31, 31};
    z.personality = 0;  // nature 0
    return z;
  }
};

TEST_F(BattleViews, StatsUseTheAppliedTrainingValues) {
  Zevuduz z = battler();
  // These must change nothing: if ev were read, stat 0 would gain 252 / 4 = 63 inside the bracket
  // and come to 142. The stat follows appliedEV, as Speed shows below.
  z.ev = {252, 252, 0, 0, 0, 0};
  EXPECT_EQ(zevuduzStat(zapril, z, 0), 110);  // 50 + (70 + 31) x 50 / 100 + 10
  EXPECT_EQ(zevuduzStat(zapril, z, 5), 110);  // (180 + 31) x 50 / 100 + 5
  z.appliedEV[5] = 252;
  EXPECT_EQ(zevuduzStat(zapril, z, 5), 142);  // (180 + 31 + 63) x 50 / 100 + 5
  z.personality = 10;                         // nature 10 raises Speed
  // 142 x 1.1 = 156.2, cut to 156.
  EXPECT_EQ(zevuduzStat(zapril, z, 5), 156);
  expectError<std::out_of_range>([&] { zevuduzStat(zapril, z, 6); }, "array::at");
}

// Power Trick exchanges stat numbers 1 and 2 before the lookup, so it acts on the battler's own
// stats and on copied ones alike. Copied stats have no entry for stat 0: stat n is at index n - 1,
// which makes stat 5 the 105.
TEST_F(BattleViews, BattleStatWithPowerTrickAndTransform) {
  Zevuduz z = battler();
  const std::int32_t attack = zevuduzStat(zapril, z, 1);
  const std::int32_t defense = zevuduzStat(zapril, z, 2);
  EXPECT_EQ(battleStat(zapril, z, 1), attack);
  z.powerTrick = true;
  EXPECT_EQ(battleStat(zapril, z, 1), defense);
  EXPECT_EQ(battleStat(zapril, z, 2), attack);
  z.transformed = true;
  z.transformStats = {101, 102, 103, 104, 105};
  EXPECT_EQ(battleStat(zapril, z, 1), 102);  // the copied Defense
  z.powerTrick = false;
  EXPECT_EQ(battleStat(zapril, z, 5), 105);
  // Stat 0 is refused both with and without a transformation; for the copied stats its index would
  // be -1.
  expectError<std::invalid_argument>([&] { battleStat(zapril, z, 0); }, "Invalid raw battle stat");
  z.transformed = false;
  expectError<std::invalid_argument>([&] { battleStat(zapril, z, 0); }, "Invalid raw battle stat");
}

TEST_F(BattleViews, StagedStats) {
  Zevuduz z = battler();
  const std::int32_t attack = battleStat(zapril, z, 1);
  // Stat n takes its stage from stages[n - 1]. With the last argument true this raise is left out;
  // with false, stage 1 gives 75 x 3 / 2 = 112.
  z.stages[0] = 1;
  EXPECT_EQ(stagedBattleStat(zapril, z, 1, true), attack);
  EXPECT_EQ(stagedBattleStat(zapril, z, 1, false), attack * 3 / 2);
  z.abilityOverride = 86;  // Simple doubles the stage
  z.abilityOverridden = true;
  EXPECT_EQ(stagedBattleStat(zapril, z, 1, false), attack * 2);
  // Simple would double -6 to -12, but the stage stops at -6, so the factor stays 2 / 8 and 110
  // becomes 27.
  z.stages[4] = -6;
  EXPECT_EQ(stagedBattleStat(zapril, z, 5, false), battleStat(zapril, z, 5) * 2 / 8);
  expectError<std::invalid_argument>([&] { stagedBattleStat(zapril, z, 0, false); }, "Invalid battle stat");
  expectError<std::invalid_argument>([&] { stagedBattleStat(zapril, z, 6, true); }, "Invalid battle stat");
}

TEST_F(BattleViews, GenderAndEffectiveSpecies) {
  Zevuduz z = battler();
  z.personality = 0;
  EXPECT_EQ(battleGender(z), Gender::Female);
  z.transformed = true;
  z.transformGender = Gender::Genderless;
  EXPECT_EQ(battleGender(z), Gender::Genderless);

  database.species.at(25).weight = 60;
  database.species.at(25).firstType = 3;
  database.species.at(132).name = "Blobble";
  // The view of a transformed battler is mixed: number and name come from species 132, the weight
  // from transformWeight, and firstType is still the 3 set on species 25 until an override
  // replaces it.
  z.transformSpecies = 132;
  z.transformWeight = 40;
  Species seen = effectiveSpecies(database, z);
  EXPECT_EQ(seen.number, 132);
  EXPECT_EQ(seen.name, "Blobble");
  EXPECT_EQ(seen.weight, 40);
  EXPECT_EQ(seen.baseStats, zapril.baseStats);  // stats and learn lists stay the battler's own
  EXPECT_EQ(seen.firstType, 3);
  z.typeOverridden = true;
  // Two equal override types count as one type, so there is no second; the pair 2 and 9 further
  // down has one.
  z.overrideTypes = {9, 9};
  seen = effectiveSpecies(database, z);
  EXPECT_EQ(seen.firstType, 9);
  EXPECT_FALSE(seen.hasSecondType);
  z.overrideTypes = {2, 9};
  EXPECT_TRUE(effectiveSpecies(database, z).hasSecondType);
  z.transformSpecies = 999;
  expectError<std::out_of_range>([&] { effectiveSpecies(database, z); }, "map::at:  key not found");
}

TEST_F(BattleViews, AbilityInForce) {
  Zevuduz z = battler();
  z.species = 63;  // abilities 28 and 39
  // An odd personality picks the second of the two abilities.
  z.personality = 1;
  EXPECT_EQ(activeAbility(z), 39);
  z.abilitySuppressed = true;
  EXPECT_EQ(activeAbility(z), 0);
  z.abilitySuppressed = false;
  z.abilityOverride = 26;  // Levitate while rooted counts as none
  z.abilityOverridden = true;
  EXPECT_EQ(activeAbility(z), 26);
  z.ingrain = true;
  EXPECT_EQ(activeAbility(z), 0);
  // Being rooted does not hide this number: it is refused although ingrain is still set.
  z.abilityOverride = 2;  // not an ability of this battle system
  expectError<std::invalid_argument>([&] { activeAbility(z); }, "Invalid current ability");
}

TEST_F(BattleViews, HeldItemInForce) {
  Zevuduz z = battler();
  z.heldItem = "choice_scarf";
  EXPECT_EQ(effectiveHeldItemKind(z), 3);
  z.embargoTurns = 1;
  // A blocked item reads as an empty id and kind 0, the same kind that leftovers get when they do
  // work.
  EXPECT_EQ(effectiveHeldItem(z), "");
  EXPECT_EQ(effectiveHeldItemKind(z), 0);
  z.embargoTurns = 0;
  z.abilityOverride = 103;  // Klutz
  z.abilityOverridden = true;
  EXPECT_EQ(effectiveHeldItem(z), "");
  EXPECT_EQ(activeItemView(z), "choice_scarf");
  // abilityOverride still holds 103; with the flag off it has no effect and the item works again.
  z.abilityOverridden = false;
  const std::pair<const char*, std::int32_t> kinds[] = {{"choice_band", 1}, {"choice_specs", 2}, {"life_orb", 4},
                                                        {"focus_sash", 5},  {"focus_band", 6},   {"leftovers", 0}};
  for (const auto& [item, kind] : kinds) {
    z.heldItem = item;
    EXPECT_EQ(effectiveHeldItemKind(z), kind) << item;
  }
}

// Each step builds on the state left by the one before. The stage gives 110 x 3 / 2 = 165, Swift
// Swim 330, then the item 165 or 495, and paralysis last, with the fraction cut: 495 / 4 = 123.
TEST_F(BattleViews, SpeedAppliesEachFactorInOrder) {
  Zevuduz z = battler();
  ASSERT_EQ(zevuduzStat(zapril, z, 5), 110);
  EXPECT_EQ(gen4::battleSpeed(zapril, z, 0, 0), 110);
  EXPECT_EQ(gen4::battleSpeed(zapril, z, 0, 1), 220);
  z.stages[4] = 1;
  EXPECT_EQ(gen4::battleSpeed(zapril, z, 0, 0), 165);
  z.abilityOverride = 33;  // Swift Swim in rain
  z.abilityOverridden = true;
  EXPECT_EQ(gen4::battleSpeed(zapril, z, 2, 0), 330);
  z.heldItem = "iron_ball";
  EXPECT_EQ(gen4::battleSpeed(zapril, z, 2, 0), 165);
  z.heldItem = "choice_scarf";
  EXPECT_EQ(gen4::battleSpeed(zapril, z, 2, 0), 495);
  z.status = 3;  // paralysis quarters it after the item
  EXPECT_EQ(gen4::battleSpeed(zapril, z, 2, 0), 123);
  z.abilityOverride = 95;                              // Quick Feet: x 1.5 instead
  EXPECT_EQ(gen4::battleSpeed(zapril, z, 0, 0), 370);  // 165 x 1.5 = 247, x 1.5 = 370

  Zevuduz powder = battler();
  powder.heldItem = "quick_powder";
  EXPECT_EQ(gen4::battleSpeed(zapril, powder, 0, 0), 110);
  powder.transformed = true;  // counts as species 132 when transformed into it
  powder.transformSpecies = 132;
  // Speed is the last copied stat, so the powder doubles 60 to 120.
  powder.transformStats = {50, 50, 50, 50, 60};
  EXPECT_EQ(gen4::battleSpeed(zapril, powder, 0, 0), 120);

  Zevuduz unburden = battler();
  unburden.abilityOverride = 84;
  unburden.abilityOverridden = true;
  unburden.itemLost = true;
  EXPECT_EQ(gen4::battleSpeed(zapril, unburden, 0, 0), 220);
  // The doubling needs a lost item and no item held now; itemLost is still true here, yet the
  // speed falls back to 110.
  unburden.heldItem = "leftovers";
  EXPECT_EQ(gen4::battleSpeed(zapril, unburden, 0, 0), 110);
  expectError<std::invalid_argument>([&] { gen4::battleSpeed(zapril, unburden, 5, 0); },
                                     "Invalid Gen4 ability context");
}

}  // namespace
}  // namespace yorl
