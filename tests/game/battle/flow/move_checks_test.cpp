// The checks before a move: their order, their texts, their draws and what a stopped battler keeps.
#include <gtest/gtest.h>

#include "content/zevuduz_rules.h"
#include "game/battle/abilities/ability_ids.h"
#include "game/battle/battle_bench.h"
#include "game/battle/flow/move_checks.h"
#include "game/battle/rules/damage_formula.h"

namespace yorl {
namespace {

using testing::BattleBench;
using testing::BattleBuilder;
using testing::ScriptedDraw;

// Runs the checks before a move on prepared battlers and compares the decision, the texts, the
// random draws and the counters left afterwards. A table covers sleep, freeze, recharge,
// flinching, confusion and paralysis, each row in a new battle with its own scripted draws. An
// earlier check that stops the battler keeps the later ones from speaking, drawing or counting
// down. Separate tests cover a fainted battler, the damage of a confused one and a recharge left
// over from an earlier round.
struct MoveCheckCase {
  const char* name;
  std::int32_t ability = 0;
  std::int32_t status = 0;
  std::int32_t statusTurns = 0;
  std::int32_t confusionTurns = 0;
  std::int32_t rechargeTurns = 0;
  bool flinched = false;
  std::vector<ScriptedDraw> draws;
  bool acts = true;
  std::vector<std::string> texts;
  std::int32_t statusAfter = 0;
  std::int32_t statusTurnsAfter = 0;
  std::int32_t confusionAfter = 0;
};

TEST(MoveChecks, EachCheckSpeaksDrawsAndStopsInItsOrder) {
  // The values follow the field order, and those left out at the end stay 0. Sleep at 3 turns
  // drops to 2 and stops the battler, while Early Bird wakes it from 2 at once. Freeze thaws on a
  // 0 drawn from 0 to 4, and paralysis stops the move on a 1 drawn from 1 to 4. Recharge and
  // flinch leave confusion at 3 because it is never reached.
  const std::vector<MoveCheckCase> cases = {
      {"sleep, last turn", 0, 4, 1, 0, 0, false, {}, true, {"Your Lefty woke up!"}},
      {"sleep, Early Bird two turns", kEarlyBird, 4, 2, 0, 0, false, {}, true, {"Your Lefty woke up!"}},
      {"sleep goes on", 0, 4, 3, 0, 0, false, {}, false, {"Your Lefty is fast asleep."}, 4, 2},
      {"freeze thaws on 0", 0, 5, 0, 0, 0, false, {{0, 4, 0}}, true, {"Your Lefty thawed out!"}},
      {"freeze holds", 0, 5, 0, 0, 0, false, {{0, 4, 3}}, false, {"Your Lefty is frozen solid!"}, 5},
      {"recharge before confusion", 0, 0, 0, 3, 1, false, {}, false, {"Your Lefty must recharge!"}, 0, 0, 3},
      {"flinch before confusion", 0, 0, 0, 3, 0, true, {}, false, {"Your Lefty flinched!"}, 0, 0, 3},
      {"last confusion turn, then paralysis",
       0,
       3,
       0,
       1,
       0,
       false,
       {{1, 4, 1}},
       false,
       {"Your Lefty snapped out of its confusion!", "Your Lefty is paralyzed! It can't move!"},
       3},
      {"confused but acts", 0, 0, 0, 3, 0, false, {{0, 1, 1}}, true, {"Your Lefty is confused!"}, 0, 0, 2},
      {"paralysis lets it act", 0, 3, 0, 0, 0, false, {{1, 4, 2}}, true, {}, 3},
      {"Magic Guard never stops and never draws", kMagicGuard, 3, 0, 0, 0, false, {}, true, {}, 3},
  };
  for (const MoveCheckCase& check : cases) {
    SCOPED_TRACE(check.name);
    BattleBench harness;
    BattleBuilder().start(harness);
    harness.texts();
    Zevuduz& lefty = harness.state().party[0];
    // Even ability 0 is written as an override, so that the species' own ability cannot affect a
    // row.
    lefty.abilityOverridden = true;
    lefty.abilityOverride = check.ability;
    lefty.status = check.status;
    lefty.statusTurns = check.statusTurns;
    lefty.confusionTurns = check.confusionTurns;
    lefty.rechargeTurns = check.rechargeTurns;
    if (check.rechargeTurns > 0) lefty.rechargeMove = "tackle";
    lefty.flinched = check.flinched;
    bool acts = false;
    harness.withDraws(check.draws,
                      [&] { acts = checkBeforeMove(harness.context(), harness.flow(), true, 0, std::nullopt); });
    EXPECT_EQ(acts, check.acts);
    EXPECT_EQ(harness.texts(), check.texts);
    EXPECT_EQ(lefty.status, check.statusAfter);
    EXPECT_EQ(lefty.statusTurns, check.statusTurnsAfter);
    EXPECT_EQ(lefty.confusionTurns, check.confusionAfter);
    // Flinching and recharging are spent by the check, so neither may be left to stop the next
    // move too.
    EXPECT_FALSE(lefty.flinched);
    EXPECT_EQ(lefty.rechargeTurns, 0);
  }
}

TEST(MoveChecks, AFaintedBattlerIsStoppedWithoutATextOrADraw) {
  BattleBench harness;
  BattleBuilder().start(harness);
  harness.texts();
  harness.state().party[0].hp = 0;
  // Paralysis would ask for a draw if the check got that far. The empty script shows that the
  // faint is decided first.
  harness.state().party[0].status = 3;
  bool acts = true;
  harness.withDraws({}, [&] { acts = checkBeforeMove(harness.context(), harness.flow(), true, 0, std::nullopt); });
  EXPECT_FALSE(acts);
  EXPECT_TRUE(harness.texts().empty());
}

TEST(MoveChecks, AConfusedBattlerHitsItselfWithATypelessFortyPowerHit) {
  BattleBench harness;
  BattleBuilder().start(harness);
  harness.texts();
  Zevuduz& lefty = harness.state().party[0];
  lefty.confusionTurns = 3;
  const Species& species = harness.database.species.at(lefty.species);
  // The expected damage is built by hand from power 40 and the battler's own Attack and Defense,
  // with no type or other modifier set.
  Gen4DamageInput input;
  input.level = lefty.level;
  input.power = 40;
  input.attack = static_cast<std::uint32_t>(battleStat(species, lefty, 1));
  input.defense = static_cast<std::uint32_t>(battleStat(species, lefty, 2));
  // The roll is 100 minus the draw, so the 7 scripted below gives 93.
  input.roll = 93;
  const std::int32_t expected = gen4Damage(input);
  ASSERT_GT(expected, 0);
  const std::int32_t before = lefty.hp;
  bool acts = true;
  // The first draw decides between hitting itself, on 0, and acting, on 1. The second is the
  // damage roll from 0 to 15.
  harness.withDraws({{0, 1, 0}, {0, 15, 7}},
                    [&] { acts = checkBeforeMove(harness.context(), harness.flow(), true, 0, std::nullopt); });
  EXPECT_FALSE(acts);
  EXPECT_EQ(lefty.hp, before - expected);
  const std::vector<std::string> texts = harness.texts();
  ASSERT_EQ(texts.size(), 2U);
  EXPECT_EQ(texts[0], "Your Lefty is confused!");
  EXPECT_TRUE(texts[1].starts_with("Your Lefty hurt itself in its confusion!")) << texts[1];

  // An enduring battler keeps 1 HP and is named by its own phrase, whose gender the German sentence takes: its
  // species' (Lefty's is masculine), not a neuter "Es".
  struct Endured {
    const char* language;
    std::string said;
  };
  for (const Endured& endured :
       {Endured{"en", "Your Lefty hurt itself in its confusion! Your Lefty hung on with 1 HP!"},
        Endured{"de", "Dein Lefty hat sich vor Verwirrung selbst verletzt! Dein Lefty hält mit 1 KP durch!"}}) {
    SCOPED_TRACE(endured.language);
    // The bench keeps this language from here on, which is why German comes last.
    if (std::string(endured.language) == "de") harness.bench.setLocalization(testing::shippedGerman());
    // The previous pass counted confusion down, so it is set again to reach the same check.
    lefty.confusionTurns = 3;
    lefty.enduring = true;
    // At 1 HP any damage would cause a faint, so only enduring can leave the value unchanged.
    lefty.hp = 1;
    harness.withDraws({{0, 1, 0}, {0, 15, 7}},
                      [&] { acts = checkBeforeMove(harness.context(), harness.flow(), true, 0, std::nullopt); });
    EXPECT_FALSE(acts);
    EXPECT_EQ(lefty.hp, 1);
    const std::vector<std::string> heard = harness.texts();
    ASSERT_EQ(heard.size(), 2U);
    EXPECT_TRUE(heard[1].starts_with(endured.said)) << heard[1];
  }
  lefty.enduring = false;

  // With Huge Power the battler's own Attack is doubled for the self-hit as well.
  Zevuduz strong = lefty;
  strong.abilityOverridden = true;
  strong.abilityOverride = kHugePower;
  // Each call gets a source of its own with the same draw. The rolls are equal, and only the
  // ability can explain a difference in damage.
  testing::ScriptedRandom plainRoll({{0, 15, 0}});
  testing::ScriptedRandom strongRoll({{0, 15, 0}});
  EXPECT_GT(confusionSelfHitDamage(species, strong, strongRoll), confusionSelfHitDamage(species, lefty, plainRoll));
}

TEST(MoveChecks, ARechargeSetTwoRoundsAgoIsDropped) {
  Zevuduz battler;
  battler.rechargeTurns = 1;
  battler.rechargeRound = 3;
  battler.rechargeMove = "hyper_beam";
  // The recharge dates from round 3. In round 4 it is still due, and in round 5 the turns, the
  // round and the move name are all cleared.
  dropStaleRecharge(battler, 4);
  EXPECT_EQ(battler.rechargeTurns, 1);
  dropStaleRecharge(battler, 5);
  EXPECT_EQ(battler.rechargeTurns, 0);
  EXPECT_FALSE(battler.rechargeRound.has_value());
  EXPECT_TRUE(battler.rechargeMove.empty());
}

}  // namespace
}  // namespace yorl
