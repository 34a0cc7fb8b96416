// Switch and escape blocks on both sides of a battle, and the escape roll with its attempts and wrapping odds.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "game/battle/battle_bench.h"
#include "game/battle/rules/escape_rules.h"

namespace yorl {
namespace {

using testing::BattleBench;
using testing::BattleBuilder;
using testing::ScriptedDraw;
using testing::ScriptedRandom;

// These are the same type numbers the damage formula test uses for Steel and Flying.
constexpr std::int32_t kEscapeTestSteel = 16;
constexpr std::int32_t kEscapeTestFlying = 9;

// The cases fill these members by position, so their order matters. The defaults at the end let a
// case leave out types, gravity and battle kind when they play no part.
struct TrapCase {
  const char* name;
  // Applied to the battler that wants to leave, and to the battler facing it.
  std::function<void(Zevuduz&)> leaver;
  std::function<void(Zevuduz&)> facing;
  bool switchBlocked;
  bool escapeBlocked;
  // Both species carry these types for the case.
  std::int32_t firstType = 0;
  // A negative number means a single type; the loop then repeats the first type in the second
  // slot.
  std::int32_t secondType = -1;
  std::int32_t gravityTurns = 0;
  std::int32_t battleKind = 0;
};

// The flag and the number are set together. An override of 0 is meaningful too: the last test uses
// it to take an earlier ability away.
void trapAbility(Zevuduz& battler, std::int32_t ability) {
  battler.abilityOverridden = true;
  battler.abilityOverride = ability;
}

// The 1 only marks the battler as trapped. The change does not know which side it is played on, so
// the loop replaces the value with the opposing side's number.
void meanLooked(Zevuduz& battler) { battler.trappedBy = 1; }
void noChange(Zevuduz&) {}

// Each case is played with the leaver on the player's side and again on the opponent's side, through the flow's
// installed switch hook and the escape rule the Run command and Teleport use.
TEST(SwitchAndEscapeBlocks, EveryItemAbilityAndMoveOnBothSides) {
  // Switching and escaping have separate expectations because some items and abilities lift just
  // one of the two blocks.
  const TrapCase cases[] = {
      {"free", noChange, noChange, false, false},
      {"bound", [](Zevuduz& z) { z.bindTurns = 2; }, noChange, true, true},
      {"rooted", [](Zevuduz& z) { z.ingrain = true; }, noChange, true, true},
      {"mean look from a standing foe", meanLooked, noChange, true, true},
      {"mean look from a fainted foe", meanLooked, [](Zevuduz& z) { z.hp = 0; }, false, false},
      {"shed shell under mean look",
       [](Zevuduz& z) {
         // Shed Shell opens the switch but leaves the escape blocked.
         meanLooked(z);
         z.heldItem = "shed_shell";
       },
       noChange, false, true},
      {"shed shell under klutz",
       [](Zevuduz& z) {
         // Klutz turns the held item off, so the same Shed Shell no longer opens the switch.
         meanLooked(z);
         z.heldItem = "shed_shell";
         trapAbility(z, 103);
       },
       noChange, true, true},
      {"smoke ball under mean look",
       [](Zevuduz& z) {
         // Smoke Ball is the reverse of Shed Shell: the escape opens and the switch stays blocked.
         meanLooked(z);
         z.heldItem = "smoke_ball";
       },
       noChange, true, false},
      {"smoke ball under embargo",
       [](Zevuduz& z) {
         // Embargo suppresses the item while its turns last, and both blocks return.
         meanLooked(z);
         z.heldItem = "smoke_ball";
         z.embargoTurns = 3;
       },
       noChange, true, true},
      {"run away against shadow tag", [](Zevuduz& z) { trapAbility(z, 50); }, [](Zevuduz& z) { trapAbility(z, 23); },
       true, false},
      {"shadow tag", noChange, [](Zevuduz& z) { trapAbility(z, 23); }, true, true},
      {"shadow tag against shadow tag", [](Zevuduz& z) { trapAbility(z, 23); }, [](Zevuduz& z) { trapAbility(z, 23); },
       false, false},
      {"shadow tag from a fainted foe", noChange,
       [](Zevuduz& z) {
         // The ability holds only while its owner stands; at 0 HP it blocks nothing.
         trapAbility(z, 23);
         z.hp = 0;
       },
       false, false},
      {"magnet pull on steel", noChange, [](Zevuduz& z) { trapAbility(z, 42); }, true, true, kEscapeTestSteel},
      {"magnet pull on steel and flying", noChange, [](Zevuduz& z) { trapAbility(z, 42); }, true, true,
       kEscapeTestFlying, kEscapeTestSteel},
      {"magnet pull on another type", noChange, [](Zevuduz& z) { trapAbility(z, 42); }, false, false},
      {"arena trap on the ground", noChange, [](Zevuduz& z) { trapAbility(z, 71); }, true, true},
      {"arena trap on steel and flying", noChange, [](Zevuduz& z) { trapAbility(z, 71); }, false, false,
       kEscapeTestSteel, kEscapeTestFlying},
      {"arena trap on levitate", [](Zevuduz& z) { trapAbility(z, 26); }, [](Zevuduz& z) { trapAbility(z, 71); }, false,
       false},
      {"arena trap on levitate with an iron ball",
       [](Zevuduz& z) {
         // Levitate alone avoids Arena Trap, but Iron Ball puts its holder back on the ground, so
         // the trap holds again.
         trapAbility(z, 26);
         z.heldItem = "iron_ball";
       },
       [](Zevuduz& z) { trapAbility(z, 71); }, true, true},
      {"arena trap on magnet rise", [](Zevuduz& z) { z.magnetRiseTurns = 2; }, [](Zevuduz& z) { trapAbility(z, 71); },
       false, false},
      {"arena trap on flying under gravity", noChange, [](Zevuduz& z) { trapAbility(z, 71); }, true, true,
       kEscapeTestFlying, -1, 3},
      {"fainted under mean look",
       [](Zevuduz& z) {
         // A fainted battler can be switched out in spite of Mean Look, yet the escape rule still
         // reports a block.
         meanLooked(z);
         z.hp = 0;
       },
       noChange, false, true},
      {"free-escape battle under mean look", meanLooked, noChange, true, false, 0, -1, 0, 2},
  };
  for (const TrapCase& c : cases) {
    for (const bool leaverSide : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (leaverSide ? " (player leaves)" : " (opponent leaves)"));
      // Every case and side gets its own bench, since the species records and battlers are changed
      // in place.
      BattleBench harness;
      // The types are written before the battle starts, so anything read from the species at the
      // start already matches the case.
      for (const std::int32_t species : {1, 4}) {
        Species& record = harness.database.species.at(species);
        record.firstType = c.firstType;
        record.hasSecondType = c.secondType >= 0;
        record.secondType = c.secondType >= 0 ? c.secondType : c.firstType;
      }
      BattleBuilder().start(harness);
      BattleFeature& flow = harness.flow();
      // Gravity and battle kind belong to the running battle, so they are set after the start.
      harness.battle().calling.gravityTurns = c.gravityTurns;
      harness.battle().kind = c.battleKind;
      Zevuduz& leaver = flow.activeBattler(leaverSide);
      Zevuduz& facing = flow.activeBattler(!leaverSide);
      c.leaver(leaver);
      c.facing(facing);
      // The value names the side that holds the leaver: 1 when the player leaves, 0 when the
      // opponent does. The fainted-foe case depends on it pointing at the facing battler.
      if (leaver.trappedBy) leaver.trappedBy = leaverSide ? 1 : 0;
      // The battle reads the items bound on entry; the case's items replace them.
      for (Zevuduz* battler : {&leaver, &facing}) battler->battleItem = battler->heldItem;
      // An empty hook cannot be called, so a missing one ends the whole test here.
      ASSERT_TRUE(flow.switchBlocked);
      EXPECT_EQ(flow.switchBlocked(leaverSide), c.switchBlocked);
      EXPECT_EQ(isEscapeBlocked(harness.database, leaver, facing, battleAllowsFreeEscape(harness.battle()),
                                &harness.battle()),
                c.escapeBlocked);
    }
  }
}

// Arena Trap reaches this Flying player only through gravity, which is read from the battle passed
// in. A null battle is accepted and counts as no gravity, so the same pair is free.
TEST(SwitchAndEscapeBlocks, GravityNeedsAFieldAndOnlyKindsOneAndTwoAllowFreeEscape) {
  BattleBench harness;
  harness.database.species.at(1).firstType = kEscapeTestFlying;
  BattleBuilder().start(harness);
  Zevuduz& player = harness.flow().activeBattler(true);
  Zevuduz& foe = harness.flow().activeBattler(false);
  trapAbility(foe, 71);
  harness.battle().calling.gravityTurns = 2;
  EXPECT_TRUE(isTrapped(harness.database, player, foe, &harness.battle()));
  EXPECT_FALSE(isTrapped(harness.database, player, foe, nullptr));
  BattleState battle;
  for (const auto& [kind, free] : {std::pair{0, false}, std::pair{1, true}, std::pair{2, true}}) {
    battle.kind = kind;
    EXPECT_EQ(battleAllowsFreeEscape(battle), free) << kind;
  }
}

// An input holds the runner's speed, the foe's speed, earlier tries and the guarantee. The odds
// are runner * 128 / foe + 30 * tries, kept to one byte: 100 against 200 after 2 tries gives 64 +
// 60 = 124. A draw must be below the odds to succeed.
TEST(EscapeRoll, GuaranteesSpeedsAttemptsAndTheWrap) {
  struct Case {
    const char* name;
    EscapeInput input;
    std::vector<ScriptedDraw> draws;
    EscapeResult expected;
  };
  // The wrap can lower the odds: 200 * 128 / 201 = 127, + 150 = 277, which becomes 21. The count
  // wraps as well, from 255 to 0. A guarantee of 1 to 3 leaves the count alone, while a win by
  // speed still adds a try.
  const Case cases[] = {
      {"equal speeds escape without a draw", {80, 80, 0, 0}, {}, {true, 1, 0, false}},
      {"a faster runner escapes without a draw", {120, 80, 4, 0}, {}, {true, 5, 0, false}},
      {"smoke ball keeps the count", {10, 80, 3, 1}, {}, {true, 3, 0, false}},
      {"free escape keeps the count", {10, 80, 3, 2}, {}, {true, 3, 0, false}},
      {"run away keeps the count", {10, 80, 3, 3}, {}, {true, 3, 0, false}},
      {"the slowest runner never gets away on the first try", {1, 65535, 0, 0}, {{0, 255, 0}}, {false, 1, 0, true}},
      {"nine tries lift the odds past the wrap", {1, 65535, 9, 0}, {{0, 255, 13}}, {true, 10, 14, true}},
      {"a draw equal to the odds fails", {1, 65535, 9, 0}, {{0, 255, 14}}, {false, 10, 14, true}},
      {"odds counting earlier tries", {100, 200, 2, 0}, {{0, 255, 123}}, {true, 3, 124, true}},
      {"odds that wrapped fall low", {200, 201, 5, 0}, {{0, 255, 21}}, {false, 6, 21, true}},
      {"below the wrapped odds", {200, 201, 5, 0}, {{0, 255, 20}}, {true, 6, 21, true}},
      {"the count wraps from 255 to 0", {1, 2, 255, 0}, {{0, 255, 33}}, {true, 0, 34, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The script holds just the draws of this case; each is a low bound, a high bound and the
    // value returned. The last expected field tells whether a draw was made.
    ScriptedRandom random(c.draws);
    EXPECT_EQ(escapeAttempt(c.input, random), c.expected);
  }
}

TEST(EscapeRoll, RefusesInputsOutsideTheirRanges) {
  struct Case {
    EscapeInput input;
    const char* message;
  };
  const Case cases[] = {
      {{0, 10, 0, 0}, "Invalid Generation IV escape input"},
      {{10, 65536, 0, 0}, "Invalid Generation IV escape input"},
      {{10, 20, 256, 0}, "Invalid Generation IV escape input"},
      {{10, 20, -1, 0}, "Invalid Generation IV escape input"},
      {{10, 20, 0, 4}, "Invalid Generation IV escape guarantee"},
  };
  for (const Case& c : cases) {
    // The script is empty because bad input must be refused before a number is drawn.
    ScriptedRandom none({});
    try {
      escapeAttempt(c.input, none);
      // This line is reached only when nothing was thrown. It records the failure without
      // stopping, so the remaining cases still run.
      ADD_FAILURE() << "accepted " << c.message;
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
  // A slower runner without a guarantee is needed here, since otherwise no draw would take place.
  // 256 is one above the requested range.
  ScriptedRandom broken({{0, 255, 256}});
  try {
    escapeAttempt({10, 20, 0, 0}, broken);
    ADD_FAILURE() << "accepted a roll of 256";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "Invalid Generation IV escape roll");
  }
}

// The steps build on one another. Ability 50 gives 3, battle kind 2 outranks it with 2, and the
// Smoke Ball outranks both with 1.
TEST(EscapeRoll, TheGuaranteeFollowsItemBattleKindAndAbility) {
  BattleState battle;
  Zevuduz runner;
  runner.species = 1;
  trapAbility(runner, 50);
  EXPECT_EQ(escapeGuarantee(runner, battle), 3);
  battle.kind = 2;
  EXPECT_EQ(escapeGuarantee(runner, battle), 2);
  runner.heldItem = "smoke_ball";
  EXPECT_EQ(escapeGuarantee(runner, battle), 1);
  // All three sources are removed together: Embargo silences the item, kind 0 allows no free
  // escape, and ability 0 replaces 50. What remains is 0, no guarantee.
  runner.embargoTurns = 1;
  battle.kind = 0;
  trapAbility(runner, 0);
  EXPECT_EQ(escapeGuarantee(runner, battle), 0);
}

}  // namespace
}  // namespace yorl
