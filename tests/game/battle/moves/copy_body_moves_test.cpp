// Transform and Sketch.
#include <gtest/gtest.h>

#include "content/zevuduz_rules.h"
#include "game/battle/effect_bench.h"

namespace yorl {
namespace {

using testing::benchMove;
using testing::benchSlots;
using testing::EffectBench;
using testing::messageKeys;

// The target gets values that differ from the user's in each copied field, so every check below
// shows a copy rather than a default that happens to match.
TEST(TransformMove, CopiesTheTargetWithFivePpMoves) {
  EffectBench bench;
  bench.database.species.at(4).weight = 300;
  bench.user.moves = benchSlots({"transform", "tackle"});
  bench.target.moves = benchSlots({"surf", "tackle", "recover", "protect", "splash"});
  bench.target.stages[0] = 2;
  bench.target.abilityOverride = 22;
  // The disabled move is one the target knows as well. The lock must still go, although a move
  // named tackle is in the list after the change.
  bench.user.disabledMove = "tackle";
  const AttackResult result = bench.use(benchMove("transform", 0, 0, 2, ""), {});
  EXPECT_EQ(messageKeys(result), std::vector<std::string>{"battle.effect.transform"});
  EXPECT_TRUE(bench.user.transformed);
  EXPECT_EQ(bench.user.battleSpeciesId(), 4);
  ASSERT_EQ(bench.user.moves.size(), 5U);
  for (const ZevuduzMove& slot : bench.user.moves) {
    EXPECT_LE(slot.pp, 5);
  }
  // All five slots are marked temporary, including those beyond the two the user had before,
  // because the whole list is borrowed.
  EXPECT_EQ(bench.user.temporarySlots, std::vector<bool>(5, true));
  EXPECT_EQ(bench.user.stages[0], 2);
  // The ability is read through currentAbility, which must answer with the one the target held
  // through its override.
  EXPECT_EQ(currentAbility(bench.user), 22);
  EXPECT_TRUE(bench.user.disabledMove.empty());
  EXPECT_EQ(result.abilityEntrySides, 1);
  // The user's own list is kept aside before it is overwritten; without it the permanent moves
  // could not be put back later.
  ASSERT_TRUE(bench.user.savedMoves.has_value());
  EXPECT_EQ(bench.user.savedMoves->front().id, "transform");
  // The copy keeps its stages when the target's change later.
  bench.target.stages[0] = -3;
  EXPECT_EQ(bench.user.stages[0], 2);
}

TEST(TransformMove, FailsAgainstHiddenOrTransformedTargets) {
  // These three charging moves take the target out of reach, so each must leave the user as it
  // was.
  for (const char* charging : {"fly", "dig", "shadow_force"}) {
    SCOPED_TRACE(charging);
    EffectBench bench;
    bench.target.chargingMove = charging;
    // The hit checks already let the move pass the hidden target by; it never transforms the user.
    bench.use(benchMove("transform", 0, 0, 2, ""), {});
    EXPECT_FALSE(bench.user.transformed);
  }
  // Charging alone is no obstacle: with Solar Beam the target stays in view and Transform works.
  // This bench needs the species weight because the copy is really carried out.
  EffectBench charging;
  charging.database.species.at(4).weight = 300;
  charging.target.chargingMove = "solarbeam";
  EXPECT_FALSE(charging.use(benchMove("transform", 0, 0, 2, ""), {}).failed);
  EffectBench transformed;
  // A target that is itself transformed can't be copied; here the move must report a failure.
  transformed.target.transformed = true;
  transformed.target.transformSpecies = 1;
  EXPECT_TRUE(transformed.use(benchMove("transform", 0, 0, 2, ""), {}).failed);
}

TEST(SketchMove, LearnsTheMoveForGood) {
  EffectBench bench;
  bench.user.moves = benchSlots({"tackle", "sketch"});
  // The user already knows tackle in its first slot, so Sketch refuses to learn it a second time.
  bench.target.lastMove = "tackle";
  EXPECT_EQ(messageKeys(bench.use(benchMove("sketch", 0, 0, 2, ""), {})),
            std::vector<std::string>{"battle.effect.sketch_cannot_copy"});

  bench.database.moves["growl"] = benchMove("growl", 0, 0, 2, "");
  bench.target.lastMove = "growl";
  // A Mimic earlier in the battle saved the permanent list; the sketched move reaches it as well.
  bench.user.savedMoves = bench.user.moves;
  // No slot is marked temporary, so the slot holding Sketch counts as a permanent one.
  bench.user.temporarySlots = {false, false};
  const AttackResult result = bench.use(benchMove("sketch", 0, 0, 2, ""), {});
  EXPECT_EQ(messageKeys(result), std::vector<std::string>{"battle.effect.sketch"});
  // The new move takes the place of Sketch itself, in slot 1; the list doesn't grow.
  EXPECT_EQ(bench.user.moves[1].id, "growl");
  EXPECT_EQ(bench.user.moves[1].pp, 10);
  EXPECT_EQ(bench.user.moves[1].ppUps, 1);
  bench.user.restorePermanentMoves();
  EXPECT_EQ(bench.user.moves[1].id, "growl");
}

TEST(SketchMove, FailsWhileTransformedOrWithoutASource) {
  EffectBench transformed;
  transformed.user.moves = benchSlots({"sketch"});
  transformed.user.transformed = true;
  transformed.user.transformSpecies = 4;
  // The target has no last move here either, yet the answer is sketch_failed. Being transformed is
  // thus checked before the source, which would have given sketch_cannot_copy as in the next case.
  EXPECT_EQ(messageKeys(transformed.use(benchMove("sketch", 0, 0, 2, ""), {})),
            std::vector<std::string>{"battle.effect.sketch_failed"});
  EffectBench early;
  early.user.moves = benchSlots({"sketch"});
  EXPECT_EQ(messageKeys(early.use(benchMove("sketch", 0, 0, 2, ""), {})),
            std::vector<std::string>{"battle.effect.sketch_cannot_copy"});
}

}  // namespace
}  // namespace yorl
