// Fling and Natural Gift: power from the held item, the item used up even on a miss, no item no effect; Recycle,
// Trick and Switcheroo.
#include <gtest/gtest.h>

#include <functional>

#include "game/battle/attack_engine_support.h"
#include "game/battle/effect_bench.h"

namespace yorl {
namespace {

using testing::EngineBattle;
using testing::plainHit;
using testing::ScriptedRandom;

// The damage the same record deals as a plain move of `power` and `type`.
std::int32_t referenceDamage(const Move& record, std::int32_t power, std::int32_t type) {
  // Both sides know tackle, so the reference attack goes through the same engine path as the
  // tested move, without any item rule.
  EngineBattle reference({"tackle"}, {"tackle"});
  Move& tackle = reference.database.moves["tackle"];
  // Copying the whole record must come first, as it would overwrite the fields set below. The
  // identifier then goes back to tackle, so that the engine does not treat the copy as the item
  // move; power and type are fixed by the caller.
  tackle = record;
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
  // Fling keeps one type and takes its power from the item, while Natural Gift gets both from the
  // berry. The expected numbers also feed the reference attack, so the damage comparison checks
  // them through the real formula.
  for (const Case& c : {Case{"fling", "iron_ball", 130, 15}, Case{"natural_gift", "oran_berry", 60, 7}}) {
    EngineBattle battle({c.move}, {"tackle"});
    battle.player.heldItem = c.item;
    ScriptedRandom random(plainHit());
    const AttackResult result = battle.playerAttacks(random).results.at(0);
    EXPECT_EQ(result.damage, referenceDamage(battle.database.moves[c.move], c.power, c.type)) << c.move;
    EXPECT_EQ(result.moveType, c.type) << c.move;
    // The expected value is an optional that holds an empty string, so a battleItem that was left
    // unset would not pass as a used-up item.
    EXPECT_EQ(battle.player.battleItem, std::optional<std::string>(std::string())) << c.move;
  }
}

TEST(ItemMoves, FlingUsesTheItemUpEvenOnAMissAndSaysSo) {
  EngineBattle battle({"fling"}, {"tackle"});
  battle.player.heldItem = "iron_ball";
  // Stage 6 of the foe at its maximum lowers the chance to hit, so that the highest accuracy roll
  // misses.
  battle.foe.stages[6] = 6;
  // The first two draws are made before accuracy is tested. The third is the accuracy roll, and
  // 100 is its worst result.
  ScriptedRandom random({{0, 15, 1}, {85, 100, 100}, {1, 100, 100}});
  const AttackResult result = battle.playerAttacks(random).results.at(0);
  EXPECT_FALSE(result.landed);
  ASSERT_FALSE(result.messages.empty());
  // The throw is announced first although nothing was hit, and the item is gone as well.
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
  // Each row takes the power away for a different reason: no item, an item under Embargo, an item
  // that is not a berry, and a berry whose holder has ability 103.
  const std::vector<Case> cases = {{"fling", "", 0, 0},
                                   {"fling", "iron_ball", 0, 2},
                                   {"natural_gift", "iron_ball", 0, 0},
                                   {"natural_gift", "oran_berry", 103, 0}};
  for (const Case& c : cases) {
    EngineBattle battle({c.move}, {"tackle"});
    battle.player.heldItem = c.item;
    battle.player.abilityOverride = c.ability;
    battle.player.embargoTurns = c.embargo;
    // The accuracy roll is the one draw scripted, and it hits. The failure is thus found after
    // accuracy and before the draws a damaging hit would make.
    ScriptedRandom random({{1, 100, 1}});
    const AttackResult result = battle.playerAttacks(random).results.at(0);
    EXPECT_TRUE(result.failed) << c.move << " " << c.item;
    ASSERT_FALSE(result.messages.empty());
    EXPECT_EQ(result.messages.back().key, "battle.effect.move_no_effect");
    EXPECT_EQ(battle.foe.hp, battle.maxHp(battle.foe));
  }
}

TEST(ItemMoves, RecycleGivesBackWhatTheSideConsumedLast) {
  struct Case {
    const char* name;
    const char* held;
    const char* consumed;
    bool bound;
    const char* key;
    const char* itemAfter;
  };
  // Success needs an empty hand as well as a consumed item on the side's ledger. An item in hand
  // is kept and the consumed berry is not given back.
  const std::vector<Case> cases = {
      {"a consumed berry", "", "oran_berry", true, "battle.effect.recycle", "oran_berry"},
      {"an item in hand", "iron_ball", "oran_berry", true, "battle.effect.recycle_failed", "iron_ball"},
      {"nothing consumed", "", "", true, "battle.effect.recycle_failed", ""},
      {"no ledger", "", "", false, "battle.effect.recycle_failed", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::EffectBench bench;
    bench.user.heldItem = c.held;
    // The row without a ledger skips both calls, and Recycle must then report an ordinary failure.
    if (c.bound) {
      bench.bindItems();
      bench.state.itemLedger.setLastConsumed(0, c.consumed);
    }
    const AttackResult result = bench.use(testing::benchMove("recycle", 0, 0, 2, ""), {});
    EXPECT_EQ(testing::messageKeys(result), std::vector<std::string>{c.key});
    // The failed flag must agree with the message: it is expected for each key other than the
    // plain recycle one.
    EXPECT_EQ(result.failed, std::string(c.key) != "battle.effect.recycle");
    EXPECT_EQ(activeItemView(bench.user), c.itemAfter);
  }
  // Links the two moves: a flung item is entered on side 0 of the ledger as last consumed, which
  // is where the cases above put the item Recycle returns.
  testing::EffectBench flung;
  flung.user.heldItem = "iron_ball";
  flung.bindItems();
  flung.use(testing::benchMove("fling", 15, 0, 0, ""), testing::sureHit());
  EXPECT_EQ(flung.state.itemLedger.lastConsumed(0), "iron_ball");
}

TEST(ItemMoves, TrickSwapsTheItemsUnlessSomethingHoldsThemBack) {
  struct Case {
    const char* name;
    const char* userItem;
    const char* targetItem;
    // Adds the one obstacle that a row is about, on top of a bench where the swap would otherwise
    // work.
    std::function<void(testing::EffectBench&)> setUp;
    bool swapped;
  };
  // One empty-handed battler does not stop the swap, but two do. The rows that follow each hold
  // the items back by a single cause, from a substitute to the side the target is on.
  const std::vector<Case> cases = {
      {"both hold items", "iron_ball", "oran_berry", [](testing::EffectBench&) {}, true},
      {"the target holds nothing", "iron_ball", "", [](testing::EffectBench&) {}, true},
      {"neither holds anything", "", "", [](testing::EffectBench&) {}, false},
      {"a substitute", "iron_ball", "oran_berry", [](testing::EffectBench& bench) { bench.target.substituteHp = 10; },
       false},
      {"Sticky Hold", "iron_ball", "oran_berry", [](testing::EffectBench& bench) { bench.target.abilityOverride = 60; },
       false},
      {"a Quick Claw that acted", "iron_ball", "oran_berry",
       [](testing::EffectBench& bench) { bench.target.quickClawActed = true; }, false},
      {"a knocked-off slot", "iron_ball", "oran_berry",
       [](testing::EffectBench& bench) { bench.state.itemLedger.markRemoved(1, 0); }, false},
      {"the opponent against the player in an ordinary battle", "iron_ball", "oran_berry",
       [](testing::EffectBench& bench) { bench.targetSide = 0; }, false},
      {"the opponent against the player in a practice battle", "iron_ball", "oran_berry",
       [](testing::EffectBench& bench) {
         // The target is on side 0 as in the row before, so the battle kind alone turns the
         // refusal into a swap.
         bench.targetSide = 0;
         bench.state.kind = 2;
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::EffectBench bench;
    bench.user.heldItem = c.userItem;
    bench.target.heldItem = c.targetItem;
    // Binding comes after both items are set and before setUp, because the knocked-off row marks a
    // slot on the ledger and the mark has to outlast the binding.
    bench.bindItems();
    c.setUp(bench);
    const AttackResult result = bench.use(testing::benchMove("trick", 13, 0, 2, "", 0, 100), {{1, 100, 1}});
    EXPECT_EQ(testing::messageKeys(result),
              std::vector<std::string>{c.swapped ? "battle.effect.item_swap" : "battle.effect.item_swap_failed"});
    EXPECT_EQ(result.failed, !c.swapped);
    EXPECT_EQ(activeItemView(bench.user), c.swapped ? c.targetItem : c.userItem);
    EXPECT_EQ(activeItemView(bench.target), c.swapped ? c.userItem : c.targetItem);
    // The swap shows through activeItemView alone. heldItem keeps the user's own item even after a
    // successful Trick, so code that needs the item in use must not read it.
    EXPECT_EQ(bench.user.heldItem, c.userItem);
  }
}

}  // namespace
}  // namespace yorl
