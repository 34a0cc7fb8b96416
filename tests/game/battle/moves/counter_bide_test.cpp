// Counter-attacks and Bide: damage taken from the foe returned, stored and released through the engine.
#include <gtest/gtest.h>

#include "game/battle/attack_engine_support.h"
#include "support/expect_error.h"

namespace yorl {
namespace {

using testing::EngineBattle;
using testing::plainHit;
using testing::ScriptedDraw;
using testing::ScriptedRandom;

TEST(CounterAttacks, ReturnTheDamageOfTheMatchingRecord) {
  // The expected damage is the damage taken times the numerator, shifted right: 2 and 0 double it,
  // 3 and 1 give one and a half times, rounded down. For 7 damage taken that is 14 or 21 >> 1 =
  // 10.
  struct Case {
    const char* move;
    // The foe's hit: tackle is physical, swift special.
    const char* foeMove;
    bool works;
    std::int32_t numerator;
    std::int32_t shift;
  };
  const std::vector<Case> cases = {
      {"counter", "tackle", true, 2, 0},     {"counter", "swift", false, 0, 0},
      {"mirror_coat", "swift", true, 2, 0},  {"mirror_coat", "tackle", false, 0, 0},
      {"metal_burst", "tackle", true, 3, 1}, {"metal_burst", "swift", true, 3, 1},
  };
  for (const Case& c : cases) {
    EngineBattle battle({c.move}, {c.foeMove});
    std::vector<ScriptedDraw> foeDraws = {{0, 15, 1}, {85, 100, 85}};
    // Swift skips the accuracy check, so this draw belongs to tackle alone. The script has to
    // match the draws of the move in use.
    if (std::string(c.foeMove) == "tackle") {
      foeDraws.push_back({1, 100, 1});
    }
    ScriptedRandom foeRandom(foeDraws);
    // The foe must strike first: its hit leaves the record on the player that the counter-attack
    // reads.
    const std::int32_t taken = battle.foeAttacks(foeRandom).results[0].damage;
    const std::int32_t before = battle.foe.hp;
    // One accuracy draw is enough. The damage follows from the record, so there is neither a
    // critical draw nor a damage roll.
    ScriptedRandom random({{1, 100, 1}});
    const AttackResult result = battle.playerAttacks(random).results[0];
    if (c.works) {
      EXPECT_EQ(result.damage, (taken * c.numerator) >> c.shift) << c.move << " after " << c.foeMove;
      // The result reports the full damage, while the foe's HP stops at 0.
      EXPECT_EQ(battle.foe.hp, std::max(0, before - result.damage));
      EXPECT_EQ(result.effectiveness, 1.0);
    } else {
      EXPECT_TRUE(result.failed) << c.move << " after " << c.foeMove;
      EXPECT_EQ(result.messages[0].key, "battle.effect.named_move_failed");
      EXPECT_EQ(battle.foe.hp, before);
    }
  }
}

// The foe's ability makes a move cost one more PP, but only if the move finds its target.
TEST(CounterAttacks, PayPressureOnlyWhenTheyFindTheirTarget) {
  EngineBattle battle({"counter"}, {"tackle"});
  battle.foe.abilityOverride = 46;
  ScriptedRandom nothing({{1, 100, 1}});
  // Nothing has hit the player yet, so Counter has no target and pays the plain 1 PP.
  battle.playerAttacks(nothing);
  EXPECT_EQ(battle.player.moves[0].pp, 9);
  ScriptedRandom foeRandom(plainHit(85));
  battle.foeAttacks(foeRandom);
  ScriptedRandom random({{1, 100, 1}});
  battle.playerAttacks(random);
  // Now the foe's hit is on record: Counter finds its target and pays 2 PP, from 9 down to 7.
  EXPECT_EQ(battle.player.moves[0].pp, 7);
}

TEST(Bide, StoresTwoTurnsThenReleasesTwiceTheDamage) {
  EngineBattle battle({"bide"}, {"tackle"});
  ScriptedRandom start({});
  const AttackResult first = battle.playerAttacks(start).results[0];
  EXPECT_EQ(first.messages[0].key, "battle.effect.bide_start");
  // The opening turn is an ordinary use of the move; the turns that follow on from it are marked
  // as steps.
  EXPECT_FALSE(first.multiTurnStep);
  EXPECT_EQ(battle.player.bideTurns, 2);
  EXPECT_EQ(battle.player.moves[0].pp, 9);

  ScriptedRandom foeRandom(plainHit(85));
  const std::int32_t taken = battle.foeAttacks(foeRandom).results[0].damage;
  // What the foe deals is added to the store as it happens, and the foe is remembered as the one
  // to pay back.
  EXPECT_EQ(battle.player.bideDamage, taken);
  EXPECT_EQ(battle.player.bideTarget, std::optional<std::int32_t>(1));

  ScriptedRandom store({});
  const AttackResult second = battle.playerAttacks(store).results[0];
  EXPECT_EQ(second.messages[0].key, "battle.effect.bide_store");
  // The storing turn is a step without a move cue, and it is no failure although it does no
  // damage.
  EXPECT_TRUE(second.multiTurnStep);
  EXPECT_TRUE(second.noMoveCue);
  EXPECT_FALSE(second.failed);

  const std::int32_t before = battle.foe.hp;
  ScriptedRandom release({});
  const AttackResult third = battle.playerAttacks(release).results[0];
  EXPECT_EQ(third.messages[0].key, "battle.effect.bide_release");
  EXPECT_EQ(third.damage, 2 * taken);
  // There is no floor at 0 here, so this holds only while the foe has at least twice the taken
  // damage left.
  EXPECT_EQ(battle.foe.hp, before - 2 * taken);
  EXPECT_EQ(battle.player.bideTurns, 0);
  // The PP was paid on the opening turn; neither storing nor releasing costs more.
  EXPECT_EQ(battle.player.moves[0].pp, 9);
}

TEST(Bide, ReleasesNothingWithoutStoredDamage) {
  EngineBattle battle({"bide"}, {"tackle"});
  // The test starts right at the last turn by setting the counter and the move by hand. No hit
  // comes in between, so there is nothing stored to release.
  battle.player.bideTurns = 1;
  battle.player.bideMove = "bide";
  ScriptedRandom random({});
  const AttackResult result = battle.playerAttacks(random).results[0];
  EXPECT_EQ(result.messages[0].key, "battle.effect.bide_no_damage");
  EXPECT_TRUE(result.failed);
  EXPECT_FALSE(result.announced);
}

}  // namespace
}  // namespace yorl
