// A battler's move records: Bide, selection blocks, Encore, Imprison, Embargo, history, Pursuit, Rage, Baton Pass.
#include <gtest/gtest.h>

#include <vector>

#include "game/battle/moves/move_state.h"
#include "support/expect_error.h"

namespace yorl {
namespace {

using testing::expectError;

// The functions under test take move numbers while battler records hold string ids, so kPound and
// "pound" must name the same move for the Imprison expectations below to meet.
constexpr std::int32_t kPound = 1, kGrowl = 45, kThunderWave = 86, kRage = 99, kPursuit = 228;

// Builds a battler with one slot per id in the given order, so the slot indexes asserted later are
// positions in this list. HP is set above zero because isImprisonedMove ignores a fainted foe. The
// ids are not checked here, which lets tests pass "" or "no_such_move".
Zevuduz withMoves(std::vector<std::string> ids) {
  Zevuduz battler;
  battler.hp = 20;
  for (std::string& id : ids) {
    battler.moves.push_back(ZevuduzMove{std::move(id), 10, 0, std::nullopt});
  }
  return battler;
}

// Bide counts down through its first argument: 0 starts a count of 2, 2 goes to 1, and 1 ends it
// by releasing twice the stored damage, so 40 gives 80. With the last argument false the final
// turn releases nothing, and its code is 3 with no stored damage and 4 with 40 stored.
TEST(MoveState, BideTurns) {
  EXPECT_EQ(bideStep(0, 0, true), (BideStep{0, 2, 0}));
  EXPECT_EQ(bideStep(2, 10, true), (BideStep{1, 1, 0}));
  EXPECT_EQ(bideStep(1, 40, true), (BideStep{2, 0, 80}));
  EXPECT_EQ(bideStep(1, 0, false), (BideStep{3, 0, 0}));
  EXPECT_EQ(bideStep(1, 40, false), (BideStep{4, 0, 0}));
  expectError<std::invalid_argument>([] { bideStep(3, 0, true); }, "Invalid Bide state");
  // The release doubles the stored damage, so the store must stay at or below 1073741823: twice
  // that is 2147483646, which fits 32 bits, while twice 1073741824 does not.
  expectError<std::invalid_argument>([] { bideStep(1, 1073741824, true); }, "Invalid Bide state");
  EXPECT_EQ(addBideDamage(1073741823, 0), 1073741823);
  EXPECT_EQ(addBideDamage(5, 7), 12);
  // Each pair breaks one rule: a sum just past the limit, a negative store, a negative hit, and a
  // store already above the limit even though nothing is added.
  for (const auto& [stored, damage] :
       std::vector<std::pair<std::int32_t, std::int32_t>>{{1073741823, 1}, {-1, 0}, {0, -1}, {1073741824, 0}}) {
    // Init captures hand the lambda plain copies, since a structured binding cannot itself be
    // captured before C++20.
    expectError<std::invalid_argument>([stored = stored, damage = damage] { addBideDamage(stored, damage); },
                                       "Invalid Bide damage total");
  }
  Zevuduz battler;
  battler.bideTurns = 1;
  battler.bideMove = "bide";
  battler.bideDamage = 30;
  battler.bideTarget = 1;
  clearBide(battler);
  // Equality with a default battler covers both directions: the four Bide fields set above must be
  // back at their defaults, and no other compared field may have changed.
  EXPECT_TRUE(battler == Zevuduz{});
}

// moveSelectionBlock answers 0 for a free move, otherwise one code even if several rules apply.
// Pound is both disabled and imprisoned and reports 1. Thunder Wave is both taunted and imprisoned
// and reports 2, then 3 once Taunt has run out.
TEST(MoveState, SelectionBlocksAndImprison) {
  Zevuduz imprisoner = withMoves({"pound", "thunder_wave"});
  imprisoner.imprison = true;
  Zevuduz battler = withMoves({"pound", "thunder_wave", "growl"});
  battler.disabledMove = "pound";
  EXPECT_EQ(moveSelectionBlock(battler, &imprisoner, kPound, true), 1);
  battler.disabledMove.clear();
  battler.tauntTurns = 2;
  // Taunt lets Pound through because the last argument is true, so the check goes on to Imprison
  // and reports 3.
  EXPECT_EQ(moveSelectionBlock(battler, &imprisoner, kPound, true), 3);
  EXPECT_EQ(moveSelectionBlock(battler, &imprisoner, kThunderWave, false), 2);
  battler.tauntTurns = 0;
  EXPECT_EQ(moveSelectionBlock(battler, &imprisoner, kThunderWave, false), 3);
  EXPECT_EQ(moveSelectionBlock(battler, &imprisoner, kGrowl, false), 0);
  EXPECT_EQ(moveSelectionBlock(battler, nullptr, kPound, true), 0);

  // An absent, fainted or non-imprisoning foe answers false without reading its (here unknown) moves.
  Zevuduz unknownMoves = withMoves({"no_such_move"});
  EXPECT_FALSE(isImprisonedMove(nullptr, kPound));
  EXPECT_FALSE(isImprisonedMove(&unknownMoves, kPound));
  unknownMoves.imprison = true;
  unknownMoves.hp = 0;
  EXPECT_FALSE(isImprisonedMove(&unknownMoves, kPound));
  // With the foe standing and imprisoning, its move ids are finally looked up, and an id with no
  // known move throws instead of being skipped.
  unknownMoves.hp = 5;
  expectError<std::invalid_argument>([&] { isImprisonedMove(&unknownMoves, kPound); }, "Unknown imprisoned move");

  // The shared move sits in different slots, so the match must go by id and not by position.
  Zevuduz user = withMoves({"growl", ""});
  Zevuduz target = withMoves({"", "growl"});
  EXPECT_TRUE(sharesMoveWith(user, target));
  // A user that is already imprisoning gets false although both still know Growl.
  user.imprison = true;
  EXPECT_FALSE(sharesMoveWith(user, target));
  // Two empty slots have equal ids but must not count as a shared move.
  EXPECT_FALSE(sharesMoveWith(withMoves({""}), withMoves({""})));
  EXPECT_EQ(restrictionKind("BATTLE_EFFECT_MAKE_SHARED_MOVES_UNUSEABLE"), RestrictionKind::Imprison);
  EXPECT_EQ(restrictionKind("BATTLE_EFFECT_PREVENT_ITEM_USE"), RestrictionKind::Embargo);
  EXPECT_EQ(restrictionKind("BATTLE_EFFECT_TORMENT"), RestrictionKind::Torment);
  EXPECT_EQ(restrictionKind("BATTLE_EFFECT_HIT"), RestrictionKind::None);
  EXPECT_FALSE(isEncorableEffect("BATTLE_EFFECT_STRUGGLE"));
  EXPECT_TRUE(isEncorableEffect("BATTLE_EFFECT_HIT"));
}

// lockedMoveSlot gets the chosen slot 2 and replaces it only if the Encore record names a slot
// that exists and still holds the encored move. Otherwise the choice stands and the record is
// dropped.
TEST(MoveState, EncoreSlotAndLastUsedSlot) {
  struct Case {
    const char* name;
    std::string encored;
    std::optional<std::uint64_t> slot;
    std::uint64_t expected;
    bool recordKept;
  };
  // The battler has three moves, so slot 7 must be refused before it is used as an index. In the
  // stale row slot 0 holds Pound rather than Growl, so being in range is not enough.
  const std::vector<Case> cases = {
      {"no encore", "", std::nullopt, 2, false},  {"slot absent", "growl", std::nullopt, 2, false},
      {"slot beyond list", "growl", 7, 2, false}, {"slot holds the move", "growl", 1, 1, true},
      {"stale record", "growl", 0, 2, false},
  };
  for (const Case& c : cases) {
    Zevuduz battler = withMoves({"pound", "growl", "thunder_wave"});
    battler.encoredMove = c.encored;
    battler.encoreSlot = c.slot;
    battler.encoreTurns = 3;
    EXPECT_EQ(lockedMoveSlot(battler, 2), c.expected) << c.name;
    if (c.recordKept) {
      // Asking for the locked slot does not use up an Encore turn.
      EXPECT_EQ(battler.encoreTurns, 3) << c.name;
    } else if (!c.encored.empty()) {
      // A record that fails the check is cleared by the same call, id and turns together, so that
      // it cannot lock a later choice.
      EXPECT_TRUE(battler.encoredMove.empty()) << c.name;
      EXPECT_EQ(battler.encoreTurns, 0) << c.name;
    }
  }
  // Growl is listed twice to show that the first matching slot wins. No last move, or one that is
  // no longer in the list, gives no slot.
  Zevuduz battler = withMoves({"pound", "growl", "growl"});
  EXPECT_EQ(lastUsedMoveSlot(battler), std::nullopt);
  battler.lastUsedMove = "growl";
  EXPECT_EQ(lastUsedMoveSlot(battler), 1U);
  battler.lastUsedMove = "rage";
  EXPECT_EQ(lastUsedMoveSlot(battler), std::nullopt);
}

// An item is blocked only when three things hold together: Embargo turns remain, the flag is true
// and the item kind is on the blocked list. The loops and the last check take away one of these at
// a time.
TEST(MoveState, Embargo) {
  Zevuduz battler;
  battler.embargoTurns = 2;
  for (const char* blocked : {"pp", "heal", "cure", "ppall", "focus", "revive", "restore", "maxrevive", "bitterheal",
                              "bittercure", "battleboost", "bitterrevive", "berry", "berrycure"}) {
    EXPECT_TRUE(isItemBlockedByEmbargo(battler, true, blocked)) << blocked;
    EXPECT_FALSE(isItemBlockedByEmbargo(battler, false, blocked)) << blocked;
  }
  for (const char* free : {"ball", "guard", "escape", "repel"}) {
    EXPECT_FALSE(isItemBlockedByEmbargo(battler, true, free)) << free;
  }
  battler.embargoTurns = 0;
  EXPECT_FALSE(isItemBlockedByEmbargo(battler, true, "heal"));
}

TEST(MoveState, TimingAndHistory) {
  EXPECT_EQ(timingRuleKind("BATTLE_EFFECT_ALWAYS_FLINCH_FIRST_TURN_ONLY"), TimingRuleKind::FirstTurnOnly);
  EXPECT_EQ(timingRuleKind("BATTLE_EFFECT_FAIL_IF_NOT_USED_ALL_OTHER_MOVES"), TimingRuleKind::AllOtherMovesUsed);
  EXPECT_EQ(timingRuleKind("BATTLE_EFFECT_HIT_LAST_WHIFF_IF_HIT"), TimingRuleKind::FailsWhenHitFirst);
  EXPECT_EQ(timingRuleKind("BATTLE_EFFECT_HIT_FIRST_IF_TARGET_ATTACKING"), TimingRuleKind::NeedsComingAttack);
  EXPECT_EQ(timingRuleKind("BATTLE_EFFECT_HIT_BEFORE_SWITCH"), TimingRuleKind::StrikesSwitchingTarget);
  EXPECT_EQ(timingRuleKind("BATTLE_EFFECT_HIT"), TimingRuleKind::None);
  EXPECT_TRUE(isEntryRound(3, 3));
  // As first argument, -1 is a legal value that does not match round 0, while -2 throws. The
  // second argument may not be negative at all.
  EXPECT_FALSE(isEntryRound(-1, 0));
  expectError<std::invalid_argument>([] { isEntryRound(-2, 0); }, "Invalid entry round");
  expectError<std::invalid_argument>([] { isEntryRound(0, -1); }, "Invalid entry round");
  // With four moves the other three must have been used, so 2 is too few and 3 is enough. A
  // battler with one move has no others to use and is still refused, so the count comparison alone
  // would not do.
  EXPECT_FALSE(lastResortReady(1, 0));
  EXPECT_FALSE(lastResortReady(4, 2));
  EXPECT_TRUE(lastResortReady(4, 3));
  expectError<std::invalid_argument>([] { lastResortReady(6, 0); }, "Invalid five-slot move history");
  expectError<std::invalid_argument>([] { lastResortReady(4, 6); }, "Invalid five-slot move history");

  std::vector<std::int32_t> used;
  // Of these numbers 0 and 387 are not recorded, the second 1 is dropped as a duplicate, and 6
  // arrives when the history already holds its five entries. The rest stay in order of use.
  for (const std::int32_t number : {0, 387, 1, 1, 2, 3, 4, 5, 6}) {
    recordUsedMove(used, number);
  }
  EXPECT_EQ(used, (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
  // The history is full here, so the throw shows that a bad number is rejected and not quietly
  // dropped like the 6 above.
  expectError<std::invalid_argument>([&] { recordUsedMove(used, 468); }, "Invalid original move history");
  // A history longer than five entries is refused, not trimmed.
  std::vector<std::int32_t> tooLong(6, 1);
  expectError<std::invalid_argument>([&] { recordUsedMove(tooLong, 2); }, "Invalid original move history");
}

TEST(MoveState, SuckerPunchAndPursuitConditions) {
  // An action counts as a coming attack when its first field is 1 and it has either power above
  // zero or its fourth field set. That field is why the second action counts with power 0 and the
  // third does not. A true second argument cancels the answer.
  EXPECT_TRUE(targetCommittedAttack({1, 1, 40}, false));
  EXPECT_TRUE(targetCommittedAttack({1, 165, 0, true}, false));
  EXPECT_FALSE(targetCommittedAttack({1, 86, 0}, false));
  EXPECT_FALSE(targetCommittedAttack({1, 1, 40}, true));
  EXPECT_FALSE(targetCommittedAttack({2, 0, 40}, false));
  expectError<std::invalid_argument>([] { targetCommittedAttack({1, 1, -1}, false); }, "Invalid committed move power");
  const RoundAction pursuit{1, kPursuit, 40};
  // This is the one combination that hits; each false case below changes a single input of it. The
  // fourth action field, which makes a powerless move count in targetCommittedAttack, rules the
  // hit out here.
  EXPECT_TRUE(pursuitHitsSwitch(pursuit, false, 10, false, 5));
  EXPECT_FALSE(pursuitHitsSwitch({1, kPursuit, 40, true}, false, 10, false, 5));
  EXPECT_FALSE(pursuitHitsSwitch(pursuit, true, 10, false, 5));
  EXPECT_FALSE(pursuitHitsSwitch(pursuit, false, 10, true, 5));
  EXPECT_FALSE(pursuitHitsSwitch({1, kPound, 40}, false, 10, false, 5));
  // Zero in the third or fifth argument is an ordinary "no hit", while a negative value there is
  // an error.
  EXPECT_FALSE(pursuitHitsSwitch(pursuit, false, 0, false, 5));
  EXPECT_FALSE(pursuitHitsSwitch(pursuit, false, 10, false, 0));
  expectError<std::invalid_argument>([&] { pursuitHitsSwitch(pursuit, false, -1, false, 5); }, "Invalid Pursuit actor");
  expectError<std::invalid_argument>([&] { pursuitHitsSwitch(pursuit, false, 1, false, -1); }, "Invalid Pursuit actor");
}

TEST(MoveState, RageDestinyBondAndBatonPass) {
  // The stage stops at 6. It rises by one only if both flags are true and the amount is above
  // zero, so a hit for 0 leaves it at 0.
  EXPECT_EQ(rageStage(6, true, 10, true), 6);
  EXPECT_EQ(rageStage(0, true, 0, true), 0);
  EXPECT_EQ(rageStage(0, true, 10, true), 1);
  EXPECT_EQ(rageStage(0, true, 10, false), 0);
  EXPECT_EQ(rageStage(0, false, 10, true), 0);
  expectError<std::invalid_argument>([] { rageStage(7, true, 1, true); }, "Invalid Rage context");
  expectError<std::invalid_argument>([] { rageStage(0, true, -1, true); }, "Invalid Rage context");
  Zevuduz battler;
  battler.rage = true;
  // Rage lasts only as long as the move used is Rage itself: the first call keeps the flag and any
  // use of Pound drops it.
  refreshRage(battler, kRage);
  EXPECT_TRUE(battler.rage);
  refreshRage(battler, kPound);
  EXPECT_FALSE(battler.rage);
  battler.destinyBond = true;
  clearDestinyBond(battler);
  EXPECT_FALSE(battler.destinyBond);
  // The loss is the whole amount passed in, and it needs both flags; with either one false it is
  // 0.
  EXPECT_EQ(destinyBondLoss(true, true, 37), 37);
  EXPECT_EQ(destinyBondLoss(true, false, 37), 0);
  EXPECT_EQ(destinyBondLoss(false, true, 37), 0);
  expectError<std::invalid_argument>([] { destinyBondLoss(true, true, -1); }, "Invalid Destiny Bond context");

  Zevuduz leaving;
  // The seven stages all differ, so a swapped or forgotten entry would show in the comparison
  // below.
  leaving.stages = {1, 2, 3, -1, -2, -3, 6};
  leaving.critStageBonus = 2;
  leaving.substituteHp = 25;
  leaving.ingrain = true;
  leaving.perishSong = true;
  leaving.perishCount = 2;
  leaving.leechSeedSource = 1;
  leaving.hp = 3;
  leaving.status = 2;
  Zevuduz replacement;
  // The replacement starts from defaults, so each value found on it afterwards must have travelled
  // through the saved state.
  restoreBatonPassState(replacement, saveBatonPassState(leaving));
  EXPECT_EQ(replacement.stages, leaving.stages);
  EXPECT_EQ(replacement.critStageBonus, 2);
  EXPECT_EQ(replacement.substituteHp, 25);
  EXPECT_TRUE(replacement.ingrain);
  EXPECT_EQ(replacement.perishCount, 2);
  EXPECT_EQ(replacement.leechSeedSource, 1);
  // Only the passed state moves: HP and the primary status stay with the leaving battler.
  EXPECT_EQ(replacement.hp, Zevuduz{}.hp);
  EXPECT_EQ(replacement.status, 0);
}

}  // namespace
}  // namespace yorl
