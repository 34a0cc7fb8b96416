// Fling and Natural Gift: power from the held item, the item used up even on a miss, no item no effect.
#include <gtest/gtest.h>

#include "attack_engine_support.h"

namespace yorl {
namespace {

using testing::EngineBattle;
using testing::plainHit;
using testing::ScriptedRandom;

// The damage the same record deals as a plain move of `power` and `type`.
std::int32_t referenceDamage(const Move& record, std::int32_t power, std::int32_t type) {
  // Uses a battle of its own, so the HP, PP and items of the battle under test stay untouched.
  EngineBattle reference({"tackle"}, {"tackle"});
  Move& tackle = reference.database.moves["tackle"];
  tackle = record;
  // The copy brought the item move's identifier along. Putting tackle back keeps the item rules
  // out, while the rest of the record, apart from power and type, stays as it was.
  tackle.identifier = "tackle";
  tackle.power = power;
  tackle.type = type;
  ScriptedRandom random(plainHit());
  return reference.playerAttacks(random).results.at(0).damage;
}

TEST(ItemMoves, FlingAndNaturalGiftTakePowerFromTheItem) {
  struct Case {
    const char* move;
    const char* item;
    std::int32_t power;
    std::int32_t type;
  };
  for (const Case& c : {Case{"fling", "iron_ball", 130, 15}, Case{"natural_gift", "oran_berry", 60, 7}}) {
    EngineBattle battle({c.move}, {"tackle"});
    battle.player.heldItem = c.item;
    ScriptedRandom random(plainHit());
    const AttackResult result = battle.playerAttacks(random).results.at(0);
    EXPECT_EQ(result.damage, referenceDamage(battle.database.moves[c.move], c.power, c.type)) << c.move;
    EXPECT_EQ(result.moveType, c.type) << c.move;
    // The optional must hold an empty string. An unset battleItem would compare unequal, so this
    // tells an item used up from one not touched in battle.
    EXPECT_EQ(battle.player.battleItem, std::optional<std::string>(std::string())) << c.move;
  }
}

TEST(ItemMoves, FlingUsesTheItemUpEvenOnAMissAndSaysSo) {
  EngineBattle battle({"fling"}, {"tackle"});
  battle.player.heldItem = "iron_ball";
  // With this stage raised, a draw of 100 misses. The critical and damage draws come first even
  // so.
  battle.foe.stages[6] = 6;
  ScriptedRandom random({{0, 15, 1}, {85, 100, 100}, {1, 100, 100}});
  const AttackResult result = battle.playerAttacks(random).results.at(0);
  EXPECT_FALSE(result.landed);
  ASSERT_FALSE(result.messages.empty());
  EXPECT_EQ(result.messages[0].key, "battle.effect.fling");
  EXPECT_EQ(battle.player.battleItem, std::optional<std::string>(std::string()));
}

TEST(ItemMoves, WithoutAnItemThatGivesPowerTheMoveHasNoEffectAfterAccuracy) {
  struct Case {
    const char* move;
    const char* item;
    std::int32_t ability;
    std::int32_t embargo;
  };
  // Iron Ball works for Fling and Oran Berry for Natural Gift in the test above, so in the second
  // and fourth case the Embargo turns and the ability alone cause the failure.
  const std::vector<Case> cases = {{"fling", "", 0, 0},
                                   {"fling", "iron_ball", 0, 2},
                                   {"natural_gift", "iron_ball", 0, 0},
                                   {"natural_gift", "oran_berry", 103, 0}};
  for (const Case& c : cases) {
    EngineBattle battle({c.move}, {"tackle"});
    battle.player.heldItem = c.item;
    battle.player.abilityOverride = c.ability;
    battle.player.embargoTurns = c.embargo;
    // One accuracy draw and no critical or damage draw: the move gives up after the accuracy check
    // and before damage is rolled.
    ScriptedRandom random({{1, 100, 1}});
    const AttackResult result = battle.playerAttacks(random).results.at(0);
    EXPECT_TRUE(result.failed) << c.move << " " << c.item;
    ASSERT_FALSE(result.messages.empty());
    EXPECT_EQ(result.messages.back().key, "battle.effect.move_no_effect");
    EXPECT_EQ(battle.foe.hp, battle.maxHp(battle.foe));
  }
}

}  // namespace
}  // namespace yorl
