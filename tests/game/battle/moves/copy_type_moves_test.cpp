// Teleport, Mimic and the type changes, with the copy and type rules beneath them.
#include <gtest/gtest.h>

#include "content/zevuduz_rules.h"
#include "game/battle/effect_bench.h"
#include "game/battle/rules/move_copy_rules.h"

namespace yorl {
namespace {

using testing::benchMove;
using testing::benchSlots;
using testing::EffectBench;
using testing::messageKeys;
using testing::ScriptedDraw;
using testing::ScriptedRandom;

// The check answers a code and a slot, and the slot is filled only with code 0. Several cases hold
// more than one ground for refusal, so the code also shows which ground is looked at first.
TEST(MoveCopyRules, MimicDecisionInItsOrder) {
  const MoveCopyCandidate surf{"surf", 57, 15};
  // Both flags are set and the user already knows the candidate, which alone would give 4; the
  // first flag wins with 2.
  EXPECT_EQ(moveCopyCheck(benchSlots({"mimic"}), MoveCopyCandidate{"mimic", 102, 10}, true, true),
            (MoveCopyCheck{2, std::nullopt}));
  EXPECT_EQ(moveCopyCheck(benchSlots({"mimic"}), MoveCopyCandidate{"sketch", 166, 1}, false, true),
            (MoveCopyCheck{3, std::nullopt}));
  EXPECT_EQ(moveCopyCheck(benchSlots({"mimic"}), MoveCopyCandidate{"struggle", 165, 1}, false, false),
            (MoveCopyCheck{1, std::nullopt}));
  // Surf is already in the list, so the answer is 4 although a Mimic slot is there to take it.
  EXPECT_EQ(moveCopyCheck(benchSlots({"mimic", "surf"}), surf, false, false), (MoveCopyCheck{4, std::nullopt}));
  EXPECT_EQ(moveCopyCheck(benchSlots({"tackle"}), surf, false, false), (MoveCopyCheck{5, std::nullopt}));
  // With two Mimic slots the first one is chosen: index 1, not 2.
  EXPECT_EQ(moveCopyCheck(benchSlots({"tackle", "mimic", "mimic"}), surf, false, false), (MoveCopyCheck{0, 1}));
  // A nameless candidate is a caller's error and throws; it is not one of the refusal codes.
  EXPECT_THROW(moveCopyCheck(benchSlots({"mimic"}), MoveCopyCandidate{"", 57, 15}, false, false),
               std::invalid_argument);
}

TEST(MoveCopyRules, TransformCopiesUpToFiveMovesAtFivePp) {
  const std::vector<MoveCopyCandidate> target{
      {"surf", 57, 15}, {"tackle", 33, 35}, {"recover", 105, 10}, {"protect", 182, 10}, {"splash", 150, 40}};
  // The user brings two moves and the target five, so the result must take its length from the
  // target.
  const BattleMoveSet set = transformMoveSet(benchSlots({"transform", "growl"}), target);
  ASSERT_EQ(set.moves.size(), 5U);
  EXPECT_TRUE(set.transformed);
  EXPECT_EQ(set.temporaryMarks, std::vector<bool>(5, true));
  for (std::size_t slot = 0; slot < 5; ++slot) {
    EXPECT_EQ(set.moves[slot].id, target[slot].name);
    EXPECT_EQ(set.moves[slot].pp, 5);
    // Only the two slots the user already had show a PP up; the three added ones have none.
    EXPECT_EQ(set.moves[slot].ppUps, slot < 2 ? 1 : 0);
  }
  // A target without moves is refused with an exception instead of leaving the user with an empty
  // list.
  EXPECT_THROW(transformMoveSet(benchSlots({"transform"}), {}), std::invalid_argument);
}

TEST(MoveCopyRules, SketchComparesMoveNumbers) {
  // Number 0 stands for no move to copy and gets its own code, 2.
  EXPECT_EQ(sketchCheck(benchSlots({"sketch"}), 0, false), (MoveCopyCheck{2, std::nullopt}));
  EXPECT_EQ(sketchCheck(benchSlots({"sketch"}), 57, true), (MoveCopyCheck{1, std::nullopt}));
  // The slot holds the name surf and the candidate is number 57; both mean the same move, so it
  // counts as known.
  EXPECT_EQ(sketchCheck(benchSlots({"sketch", "surf"}), 57, false), (MoveCopyCheck{3, std::nullopt}));
  EXPECT_EQ(sketchCheck(benchSlots({"tackle", "sketch"}), 57, false), (MoveCopyCheck{0, 1}));
  EXPECT_EQ(sketchCheck(benchSlots({"tackle"}), 57, false), (MoveCopyCheck{4, std::nullopt}));
  // The move numbers end at 467, so 468 is the first one out of range.
  EXPECT_THROW(sketchCheck(benchSlots({"sketch"}), 468, false), std::invalid_argument);
}

TEST(MoveCopyRules, ConversionTakesFiveMovesAndDrawsOnlyWhenItCan) {
  {
    // The first draw picks the entry at index 0, whose type 0 the user already has, so a second
    // draw is made. Index 3 holds type 2, which is new and becomes the answer.
    ScriptedRandom random({{0, 4, 0}, {0, 4, 3}});
    const std::vector<ConversionMove> moves{{160, 0}, {33, 0}, {52, 1}, {57, 2}, {85, 3}};
    EXPECT_EQ(conversionType({0, 0}, moves, random), std::optional<std::int32_t>(2));
  }
  {
    // The user's types 0 and 1 cover all the moves listed. That must be seen before drawing, since
    // redrawing until a new type turns up would never end.
    ScriptedRandom random({});
    EXPECT_EQ(conversionType({0, 1}, {{160, 0}, {33, 0}, {52, 1}}, random), std::nullopt);
  }
  ScriptedRandom unused({});
  // Five moves are the limit, so a list of six throws.
  EXPECT_THROW(conversionType({0, 0}, std::vector<ConversionMove>(6, {33, 0}), unused), std::invalid_argument);
}

TEST(MoveCopyRules, ConversionTwoNeverAnswersATypeTheUserHas) {
  const std::vector<TypeChartRow>& rows = typeChartRows();
  // The draws below pick rows by index, so the size and the fixed rows of the table are pinned
  // first; a shifted row would change what draws 0, 5 and 109 mean.
  ASSERT_EQ(rows.size(), 112U);
  EXPECT_EQ(rows[108].attacking, 254U);
  EXPECT_EQ(rows[111].attacking, 255U);
  // A normal move fits rock (row 0), steel (row 1) and ghost (row 109); a rock user redraws past rock.
  {
    ScriptedRandom random({{0, 111, 0}, {0, 111, 5}, {0, 111, 109}});
    // Row 0 is dropped because the user has that type, and row 5 because it doesn't fit a normal
    // move. Row 109 passes both checks and gives ghost, type 13.
    EXPECT_EQ(conversion2Type({12, 12}, 0, true, false, false, rows, random), std::optional<std::int32_t>(13));
  }
  // Both refusals come before the first draw, so one empty script serves the two calls.
  ScriptedRandom none({});
  EXPECT_EQ(conversion2Type({0, 0}, 3, false, false, false, rows, none), std::nullopt);
  EXPECT_EQ(conversion2Type({0, 0}, 3, true, true, false, rows, none), std::nullopt);
}

TEST(MoveCopyRules, CamouflagePerTerrain) {
  const std::pair<std::int32_t, std::int32_t> terrains[] = {{0, 8}, {2, 4},  {4, 12}, {6, 5}, {7, 2},
                                                            {9, 0}, {10, 8}, {11, 9}, {12, 0}};
  for (const auto& [terrain, type] : terrains) {
    SCOPED_TRACE(terrain);
    // The user's type 10 is given by none of the listed terrains, so the rule against taking a
    // type already held never interferes here.
    EXPECT_EQ(camouflageType({10, 10}, terrain), std::optional<std::int32_t>(type));
  }
  // Terrain 7 gives type 2, which the user already has, so there is no change to make.
  EXPECT_EQ(camouflageType({2, 2}, 7), std::nullopt);
  EXPECT_THROW(camouflageType({0, 0}, 13), std::invalid_argument);
}

TEST(TeleportMove, LeavesOnlyAWildBattle) {
  // The trapped case is a wild battle on purpose: apart from the trap it equals the first case, so
  // the trap alone must stop the escape.
  struct Case {
    const char* name;
    bool wild;
    bool trapped;
    const char* key;
    std::int32_t battleEnd;
  };
  const Case cases[] = {
      {"wild", true, false, "", 1},
      {"trainer", false, false, "battle.effect.teleport_failed", 0},
      {"trapped", true, true, "battle.effect.teleport_trapped", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EffectBench bench;
    bench.state.wild = c.wild;
    if (c.trapped) {
      bench.user.trappedBy = 1;
    }
    const AttackResult result = bench.use(benchMove("teleport", 10, 0, 2, ""), {});
    EXPECT_EQ(result.battleEnd, c.battleEnd);
    // An empty key in the table means that no message at all is expected, not a message with an
    // empty key.
    EXPECT_EQ(messageKeys(result),
              std::string(c.key).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.key});
  }
}

TEST(MimicMove, CopiesTheLastMoveIntoTheTemporaryList) {
  EffectBench bench;
  bench.user.moves = benchSlots({"tackle", "mimic"});
  bench.target.moves = benchSlots({"splash"});
  // Mimic reads the target's lastUsedMove, while the Sketch tests set lastMove; the two fields are
  // not interchangeable.
  bench.target.lastUsedMove = "splash";
  const AttackResult result = bench.use(benchMove("mimic", 0, 0, 2, ""), {});
  EXPECT_EQ(messageKeys(result), std::vector<std::string>{"battle.effect.mimic"});
  ASSERT_EQ(bench.user.moves.size(), 2U);
  EXPECT_EQ(bench.user.moves[1].id, "splash");
  EXPECT_EQ(bench.user.moves[1].pp, 5);
  // Only the replaced slot is marked temporary, where Transform marks the whole list.
  EXPECT_EQ(bench.user.temporarySlots, (std::vector<bool>{false, true}));
  ASSERT_TRUE(bench.user.savedMoves.has_value());
  EXPECT_EQ((*bench.user.savedMoves)[1].id, "mimic");

  // A target that hasn't used a move yet gives Mimic nothing to copy.
  EffectBench early;
  early.user.moves = benchSlots({"mimic"});
  EXPECT_EQ(messageKeys(early.use(benchMove("mimic", 0, 0, 2, ""), {})),
            std::vector<std::string>{"battle.effect.mimic_failed"});
}

TEST(TypeChangeMoves, GiveTheUserOneNewType) {
  EffectBench bench;
  // The user starts with the single type 0, so that the change to type 9 on terrain 11 is visible
  // and isn't blocked by a type it already has.
  bench.database.species.at(1).firstType = 0;
  bench.database.species.at(1).hasSecondType = false;
  bench.state.terrain = 11;
  const AttackResult camouflage = bench.use(benchMove("camouflage", 0, 0, 2, ""), {});
  EXPECT_EQ(messageKeys(camouflage), std::vector<std::string>{"battle.effect.type_changed"});
  EXPECT_EQ(effectiveSpecies(bench.database, bench.user).firstType, 9);
  // The first use left the user with type 9, and the same terrain offers 9 again, so the second
  // use fails.
  const AttackResult again = bench.use(benchMove("camouflage", 0, 0, 2, ""), {});
  EXPECT_EQ(messageKeys(again), std::vector<std::string>{"battle.effect.type_change_failed"});

  // Conversion 2 before anything hit the user fails without a draw.
  EXPECT_TRUE(bench.use(benchMove("conversion_2", 0, 0, 2, ""), {}).failed);

  EffectBench noBattle;
  // Without a battle there is no terrain to read. The move fails, but the result doesn't suppress
  // the move's cue.
  noBattle.withBattle = false;
  const AttackResult outside = noBattle.use(benchMove("camouflage", 0, 0, 2, ""), {});
  EXPECT_TRUE(outside.failed);
  EXPECT_FALSE(outside.noMoveCue);
}

TEST(TypeChangeMoves, ConversionWithFiveMoves) {
  EffectBench bench;
  bench.database.species.at(1).firstType = 0;
  bench.database.species.at(1).hasSecondType = false;
  bench.user.moves = benchSlots({"conversion", "tackle", "ember", "surf", "thundershock"});
  // These entries fix the types the draws depend on; slot 0 is Conversion itself with type 0.
  for (const auto& [id, type] : std::vector<std::pair<const char*, std::int32_t>>{
           {"conversion", 0}, {"ember", 1}, {"surf", 2}, {"thundershock", 3}}) {
    bench.database.moves[id] = benchMove(id, type, 40, 1, "");
  }
  // Draw 1 picks tackle, whose type 0 the user already has, so a second draw follows. Draw 4
  // reaches the fifth slot, thundershock, and gives type 3.
  const AttackResult result = bench.use(benchMove("conversion", 0, 0, 2, ""), {{0, 4, 1}, {0, 4, 4}});
  EXPECT_FALSE(result.failed);
  EXPECT_EQ(effectiveSpecies(bench.database, bench.user).firstType, 3);
}

}  // namespace
}  // namespace yorl
