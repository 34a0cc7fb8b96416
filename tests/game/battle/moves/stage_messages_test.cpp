// Stat-stage changes with their messages, the effect-chance roll, raisable stats and the clearing of side records.
#include <gtest/gtest.h>

#include "game/battle/attack_engine_support.h"
#include "game/battle/moves/stage_messages.h"
#include "support/expect_error.h"

namespace yorl {
namespace {

using testing::expectError;
using testing::ScriptedDraw;
using testing::ScriptedRandom;

// Reduces messages to their keys in the order they were added, so comparing the result also checks
// the order and the count.
std::vector<std::string> keys(const BattleMessages& messages) {
  std::vector<std::string> result;
  for (const BattleMessageEvent& event : messages) {
    result.push_back(event.key);
  }
  return result;
}

// Calls changeStatStage directly on a bare battler, without a bench or a move. Each row checks the
// returned bool, the stage, the messages and both result flags.
TEST(StatStageChange, CodesMessagesAndTheFailedFlag) {
  struct Case {
    const char* name;
    bool isUser;
    std::int32_t stat;
    std::int32_t stage;
    std::int32_t amount;
    // Decides how openly a refusal is told: Mist stops a lowering from either source, but only the
    // one from a status move gets a message.
    StatusSource source;
    // Whether a stage already at its limit is reported. At +6 the quiet row adds no message and
    // the announced one adds upper_limit.
    bool announce;
    bool mist;
    std::int32_t substitute;
    bool changed;
    // Stages stop at -6 and 6. From -5 a change of -2 ends at -6, and it still counts as a change
    // with the sharp wording.
    std::int32_t after;
    std::vector<std::string> messages;
    // Not the opposite of changed: only the substitute row sets it. A stage at its limit and a
    // drop stopped by Mist return false but leave the flag clear.
    bool failed;
  };
  const std::vector<Case> cases = {
      {"sharp raise on the user",
       true,
       0,
       0,
       2,
       StatusSource::Move,
       true,
       false,
       0,
       true,
       2,
       {"battle.stage.raise_sharply"},
       false},
      {"lower", false, 1, 0, -1, StatusSource::Move, true, false, 0, true, -1, {"battle.stage.lower"}, false},
      {"harsh lower",
       false,
       1,
       -5,
       -2,
       StatusSource::Move,
       true,
       false,
       0,
       true,
       -6,
       {"battle.stage.lower_sharply"},
       false},
      {"at +6 quietly", true, 0, 6, 1, StatusSource::Move, false, false, 0, false, 6, {}, false},
      {"at +6 announced",
       true,
       0,
       6,
       1,
       StatusSource::Move,
       true,
       false,
       0,
       false,
       6,
       {"battle.stage.upper_limit"},
       false},
      {"at -6 announced",
       false,
       4,
       -6,
       -1,
       StatusSource::Move,
       true,
       false,
       0,
       false,
       -6,
       {"battle.stage.lower_limit"},
       false},
      {"growl on a substitute",
       false,
       0,
       0,
       -1,
       StatusSource::Move,
       true,
       false,
       20,
       false,
       0,
       {"battle.stage.substitute"},
       true},
      {"mist against a status move",
       false,
       0,
       0,
       -1,
       StatusSource::Move,
       true,
       true,
       0,
       false,
       0,
       {"battle.stage.mist"},
       false},
      {"mist against a secondary effect", false, 0, 0, -1, StatusSource::Secondary, true, true, 0, false, 0, {}, false},
  };
  for (const Case& c : cases) {
    Zevuduz battler;
    battler.stages[static_cast<std::size_t>(c.stat)] = c.stage;
    battler.substituteHp = c.substitute;
    AttackResult result;
    // Starts as true, so that the check below can see whether the function clears it.
    result.noMoveCue = true;
    const bool changed = changeStatStage(battler, c.isUser, c.stat, c.amount, c.source, c.announce, 0, c.mist, result);
    EXPECT_EQ(changed, c.changed) << c.name;
    EXPECT_EQ(battler.stages[static_cast<std::size_t>(c.stat)], c.after) << c.name;
    EXPECT_EQ(keys(result.messages), c.messages) << c.name;
    EXPECT_EQ(result.failed, c.failed) << c.name;
    // The cue flag is cleared only when a stage really changed through a status move; every other
    // row has to leave it set.
    EXPECT_EQ(result.noMoveCue, !(c.changed && c.source == StatusSource::Move)) << c.name;
  }
}

// The first argument selects the wording, from 0 for a sharp raise up to 6 for Mist. 7 is outside
// the table and throws instead of giving an empty message.
TEST(StatStageChange, MessageNamesTheOwnerAndTheStat) {
  const BattleMessageEvent raise = statStageMessage(0, 0, 1);
  EXPECT_EQ(raise.key, "battle.stage.raise_sharply");
  EXPECT_EQ(raise.english, "{owner} {stat} rose sharply. ");
  // at() throws if the parameter is missing and std::get throws if it holds another type, so both
  // mistakes fail the test.
  EXPECT_EQ(std::get<BattleRoleReference>(raise.parameters.at("owner")), (BattleRoleReference{0, 3, true}));
  const BattleMessageEvent mist = statStageMessage(6, 1, 6);
  EXPECT_EQ(std::get<BattleRoleReference>(mist.parameters.at("recipient")), (BattleRoleReference{1, 1, false}));
  EXPECT_TRUE(mist.parameters.contains("stat"));
  expectError<std::invalid_argument>([] { statStageMessage(7, 0, 0); }, "Invalid stat stage message");
}

// The number is drawn before the chance is looked at, so even a chance of 0 uses one draw and
// later draws keep their place. A draw equal to the chance hits: 30 of 30 does, 31 does not.
TEST(EffectChance, DrawsFirstEvenForNothing) {
  struct Case {
    std::int32_t chance;
    std::int32_t ability;
    std::int32_t draw;
    bool hits;
  };
  constexpr std::int32_t kSereneGrace = 32;
  // Serene Grace doubles the chance. 60 becomes 120, so even a draw of 100 hits; 30 becomes 60, so
  // 61 misses.
  const std::vector<Case> cases = {{0, 0, 1, false},   {100, 0, 100, true},           {30, 0, 30, true},
                                   {30, 0, 31, false}, {60, kSereneGrace, 100, true}, {30, kSereneGrace, 61, false}};
  for (const Case& c : cases) {
    ScriptedRandom random({{1, 100, c.draw}});
    EXPECT_EQ(rollEffectChance(random, c.chance, c.ability), c.hits) << c.chance << " " << c.draw;
  }
}

TEST(RaisableStats, OrderAndLimits) {
  // Stats 0 and 4 are at 6 and drop out; the rest keep their order.
  EXPECT_EQ(raisableStats({6, 0, 0, 0, 6, 0, 0}), (std::vector<std::int32_t>{1, 2, 3, 5, 6}));
  // A stage of 5 still counts as raisable. The order puts Speed (4) before the special stats (2
  // and 3), which matters because Acupressure draws an index into this list.
  EXPECT_EQ(raisableStats({5, 5, 5, 5, 5, 5, 5}), (std::vector<std::int32_t>{0, 1, 4, 2, 3, 5, 6}));
  EXPECT_TRUE(raisableStats({6, 6, 6, 6, 6, 6, 6}).empty());
  // A stage above 6 is an invalid state and throws, instead of passing for one that cannot rise.
  expectError<std::invalid_argument>([] { raisableStats({0, 0, 0, 0, 0, 0, 7}); }, "Invalid stat stage");
}

TEST(SelfEffectClass, NamesAndOthers) {
  EXPECT_EQ(selfEffectClass("BATTLE_EFFECT_HEAL_STATUS"), 1);
  EXPECT_EQ(selfEffectClass("BATTLE_EFFECT_RANDOM_STAT_UP_2"), 3);
  EXPECT_EQ(selfEffectClass("BATTLE_EFFECT_FAINT_AND_ATK_SP_ATK_DOWN_2"), 6);
  // A name outside the self effects gives 0, so 0 has to stay free of any real class.
  EXPECT_EQ(selfEffectClass("BATTLE_EFFECT_HIT"), 0);
}

// The function reports the hazards and resets the record it was given in one call. That is why a
// second call on the same record has nothing to say.
TEST(HazardRemoval, ClearsAndTellsInOrder) {
  EntryHazards hazards{2, 0, true};
  EXPECT_EQ(keys(hazardRemovalMessages(hazards)),
            (std::vector<std::string>{"battle.effect.spikes_removed", "battle.effect.stealth_rock_removed"}));
  EXPECT_EQ(hazards, EntryHazards{});
  EXPECT_TRUE(hazardRemovalMessages(hazards).empty());

  BattleMessages messages;
  const BattleMessages ending = singleBattleMessage("battle.effect.safeguard_end", "Safeguard wore off. ");
  // A counter at 0 means the effect is not running, so nothing is announced. At 3 the effect ends
  // at once: the counter goes to 0, not 2, and the ending message is added.
  std::int32_t counter = 0;
  endCounterWithMessages(counter, ending, messages);
  EXPECT_TRUE(messages.empty());
  counter = 3;
  endCounterWithMessages(counter, ending, messages);
  EXPECT_EQ(counter, 0);
  EXPECT_EQ(keys(messages), std::vector<std::string>{"battle.effect.safeguard_end"});
}

}  // namespace
}  // namespace yorl
