// The battle's rule answers as other groups reach them through the feature links: each answers as the rule it stands
// for, against the running battle's record.
#include <gtest/gtest.h>

#include <span>

#include "game/battle/battle_bench.h"
#include "game/battle/flow/experience_awards.h"
#include "game/battle/rules/usable_moves.h"

namespace yorl {
namespace {

using testing::BattleBench;
using testing::BattleBuilder;

// The reference points into the harness's own links, so the harness has to outlive it. Asking
// through the links means the tests pass neither database nor battle; the answers supply those
// themselves.
const BattleRuleAnswers& answersOf(BattleBench& harness) { return harness.context().links.get<BattleRuleAnswers>(); }

TEST(BattleRuleAnswers, TheMoveMenuAnswersReadTheRunningBattle) {
  BattleBench harness;
  BattleBuilder builder;
  builder.playerMoves = {"tackle", "swift"};
  builder.start(harness);
  const BattleState& battle = harness.battle();
  Zevuduz& lead = harness.state().party.front();
  const Zevuduz& foe = battle.opponents.front();
  const BattleRuleAnswers& answers = answersOf(harness);
  EXPECT_FALSE(answers.mustStruggle(lead, foe));
  EXPECT_EQ(answers.moveRestriction(lead, 0, foe), "");

  // The ban is set by the id of the move at index 0, the same index the question names. The
  // refusal must equal the rule's own text for the same battler, index, battle and foe.
  lead.disabledMove = lead.moves.front().id;
  const std::string refusal = answers.moveRestriction(lead, 0, foe);
  EXPECT_FALSE(refusal.empty());
  EXPECT_EQ(refusal, moveRestrictionText(harness.localization(), harness.database, lead, 0, &battle, &foe));

  // The ban is lifted first, so that empty PP alone accounts for the change from the first answer.
  lead.disabledMove.clear();
  for (ZevuduzMove& move : lead.moves) move.pp = 0;
  EXPECT_TRUE(answers.mustStruggle(lead, foe));
}

TEST(BattleRuleAnswers, EmbargoKeepsOnlyBattleUsedItemsFromItsBattler) {
  BattleBench harness;
  const BattleRuleAnswers& answers = answersOf(harness);
  Zevuduz battler = testing::engineBattler(harness.database, 1, {"tackle"});
  struct Case {
    std::int32_t embargoTurns;
    bool onActiveBattler;
    const char* category;
    bool blocked;
  };
  // Three things decide: turns left, the battler being the active one, and the category. With 3
  // turns on the active battler a "heal" is blocked and a "ball" is not; either 0 turns or a
  // benched battler lets the "heal" through.
  const Case cases[] = {
      {0, true, "heal", false},     {3, false, "heal", false},      {3, true, "heal", true},
      {3, true, "berryheal", true}, {3, true, "battleboost", true}, {3, true, "ball", false},
  };
  for (const Case& c : cases) {
    battler.embargoTurns = c.embargoTurns;
    EXPECT_EQ(answers.itemBlockedByEmbargo(battler, c.onActiveBattler, c.category), c.blocked)
        << c.embargoTurns << " " << c.onActiveBattler << " " << c.category;
  }
}

TEST(BattleRuleAnswers, AnItemRaisesAStageByOneUntilItsLimit) {
  BattleBench harness;
  const BattleRuleAnswers& answers = answersOf(harness);
  Zevuduz battler = testing::engineBattler(harness.database, 1, {"tackle"});
  // Stage 0 has room and answers 1; stage 4 already stands at the limit of 6 and answers with no
  // value rather than 0.
  battler.stages[0] = 0;
  battler.stages[4] = 6;
  EXPECT_EQ(answers.itemStageRaise(battler, 0), 1);
  EXPECT_EQ(answers.itemStageRaise(battler, 4), std::nullopt);
  // The answer leaves the battler as it was.
  EXPECT_EQ(battler.stages[0], 0);
}

TEST(BattleRuleAnswers, ExperienceIsAwardedWithTheGamesContent) {
  BattleBench harness;
  const BattleRuleAnswers& answers = answersOf(harness);
  Zevuduz answered = testing::engineBattler(harness.database, 1, {"tackle"});
  // Awarding changes the battler it is given, so the copies are taken first and both calls start
  // from the same level and experience.
  Zevuduz direct = answered;
  const std::vector<Zevuduz> party{answered};
  const std::vector<GrowthEvent> events =
      answers.awardExperience(answered, 5000, "home", -1, false, std::span<const Zevuduz>(party));
  const std::vector<GrowthEvent> expected =
      awardExperience(harness.database, direct, 5000, "home", -1, false, std::span<const Zevuduz>(party));
  // Without a real level gain the comparisons below could pass on two untouched battlers.
  EXPECT_GT(answered.level, 1);
  EXPECT_EQ(answered.level, direct.level);
  EXPECT_EQ(answered.experience, direct.experience);
  // Equal sizes are required before the loop, which indexes both lists by the same number.
  ASSERT_EQ(events.size(), expected.size());
  for (std::size_t index = 0; index < events.size(); ++index) EXPECT_EQ(events[index].kind, expected[index].kind);
}

}  // namespace
}  // namespace yorl
