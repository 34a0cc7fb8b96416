// The move engine's contract: early results, the mode check, the context and callbacks that may be empty.
#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

#include "content/database.h"
#include "core/random.h"
#include "game/base/battle_state.h"
#include "game/battle/moves/attack_contract.h"
#include "support/expect_error.h"

namespace yorl {
namespace {

using testing::expectError;

// The battle flow calls the engine with exactly these ten arguments, in this order.
static_assert(std::is_invocable_r_v<AttackExecution, decltype(&executeAttack), const Database&, Zevuduz&, Zevuduz&,
                                    std::uint64_t, Random&, BattleState&, bool, const AttackExecutionCallbacks&,
                                    std::optional<bool>, AttackExecutionMode>);

TEST(AttackContract, ModeCheckRejectsUnknownModes) {
  // Known modes pass by returning; a throw from either call would fail the test.
  checkAttackExecutionMode(AttackExecutionMode::Normal);
  checkAttackExecutionMode(AttackExecutionMode::PursuitIntercept);
  expectError<std::invalid_argument>([] { checkAttackExecutionMode(static_cast<AttackExecutionMode>(2)); },
                                     "Invalid attack execution mode");
  expectError<std::invalid_argument>([] { checkAttackExecutionMode(static_cast<AttackExecutionMode>(-1)); },
                                     "Invalid attack execution mode");
}

TEST(AttackContract, ContextBeforeRedirectionFollowsTheActingSide) {
  // The three flags flip together between the sides, and attackSideNumber gives 0 for the player
  // and 1 for the opponent.
  EXPECT_EQ(initialAttackContext(true), (AttackExecutionContext{true, false, true}));
  EXPECT_EQ(initialAttackContext(false), (AttackExecutionContext{false, true, false}));
  EXPECT_EQ(attackSideNumber(true), 0U);
  EXPECT_EQ(attackSideNumber(false), 1U);
}

TEST(AttackContract, EarlyResultsCarryTheirFlagsAndMessage) {
  struct Case {
    EarlyAttackEnd end;
    bool failed;
    bool announced;
    const char* key;
    const char* english;
  };
  // The last three ends count as failed, the first three do not. NoTarget and CalledMoveNoTarget
  // share key and text, so failed is what tells them apart. A selection block is the one end that
  // is not announced.
  const std::vector<Case> cases = {
      {EarlyAttackEnd::SelectionBlock, false, false, "battle.effect.selection_block", "{move} prevents this move. "},
      {EarlyAttackEnd::NoPp, false, true, "battle.effect.no_pp", "No PP left. "},
      {EarlyAttackEnd::NoTarget, false, true, "battle.effect.no_target", "There is no target for this move. "},
      {EarlyAttackEnd::NoCallableMove, true, true, "battle.effect.no_callable_move", "No suitable move."},
      {EarlyAttackEnd::SleepOnly, true, true, "battle.effect.sleep_only", "Only works while asleep."},
      {EarlyAttackEnd::CalledMoveNoTarget, true, true, "battle.effect.no_target", "There is no target for this move. "},
  };
  for (const Case& c : cases) {
    // The cause goes in with every end, but the parameter count checked below shows that
    // SelectionBlock alone uses it, to fill {move} in its text.
    const AttackResult result = earlyAttackResult(c.end, "tackle", LocalizedText("Disable"));
    EXPECT_EQ(result.move, "tackle");
    EXPECT_EQ(result.failed, c.failed) << c.key;
    EXPECT_EQ(result.announced, c.announced) << c.key;
    // Although no hit took place, landed stays true and effectiveness 1.0, so an early end cannot
    // be mistaken for a miss or for a weak or strong hit.
    EXPECT_TRUE(result.landed);
    EXPECT_EQ(result.effectiveness, 1.0);
    EXPECT_EQ(result.hitKind, 0);
    EXPECT_EQ(result.switchKind, gen4::AttackSwitchKind::None);
    // Stops here on a wrong count, since the lines below index the first message.
    ASSERT_EQ(result.messages.size(), 1U);
    EXPECT_EQ(result.messages[0].key, c.key);
    EXPECT_EQ(result.messages[0].english, c.english);
    EXPECT_EQ(result.messages[0].parameters.size(), c.end == EarlyAttackEnd::SelectionBlock ? 1U : 0U);
  }
  // A value outside the enum throws instead of giving a result without a message.
  expectError<std::invalid_argument>([] { earlyAttackResult(static_cast<EarlyAttackEnd>(9), "tackle"); },
                                     "Invalid early attack end");
}

TEST(AttackContract, EmptyCallbacksAreSkippedWithNeutralAnswers) {
  // The callbacks are left unset, so a helper that called one without checking would fail here.
  const AttackExecutionCallbacks none;
  reportAttackContext(none, initialAttackContext(true));
  attackUpdateChoiceLock(none);
  attackRefreshSnapshot(none);
  EXPECT_FALSE(attackSwitchPossible(none, gen4::AttackSwitchKind::BatonPass));
  EXPECT_FALSE(attackHasReserve(none));
  EXPECT_TRUE(attackCureParty(none, PartyCureKind::HealBell).empty());
  EXPECT_TRUE(attackParty(none).empty());
  AttackExecution execution;
  // The result is stored even when nobody narrates it.
  appendAttackResult(execution, earlyAttackResult(EarlyAttackEnd::NoPp, "tackle"), none);
  EXPECT_EQ(execution.results.size(), 1U);
}

TEST(AttackContract, CallbacksReceiveWhatTheEngineHandsThem) {
  std::vector<Zevuduz> party(2);
  std::vector<std::string> calls;
  AttackExecution execution;
  AttackExecutionCallbacks callbacks;
  callbacks.reportContext = [&](const AttackExecutionContext& context) {
    calls.push_back(context.userSide ? "context player" : "context opponent");
  };
  // The answer depends on the kind, so the two checks below prove that the helper passes the kind
  // through.
  callbacks.switchPossible = [&](gen4::AttackSwitchKind kind) { return kind == gen4::AttackSwitchKind::UTurn; };
  callbacks.hasReserve = [] { return true; };
  callbacks.updateChoiceLock = [&] { calls.push_back("lock"); };
  callbacks.refreshSnapshot = [&] { calls.push_back("snapshot"); };
  callbacks.narrateResult = [&](const AttackResult& result) {
    // Narration happens right after the result is appended, before anything else.
    calls.push_back("narrate " + result.move + " " + std::to_string(execution.results.size()));
  };
  callbacks.cureParty = [](PartyCureKind kind) {
    return singleBattleMessage(kind == PartyCureKind::HealBell ? "bell" : "aroma", "");
  };
  // A span does not own its elements, so the party vector has to stay alive while this callback is
  // in use.
  callbacks.party = [&] { return std::span<const Zevuduz>(party); };

  reportAttackContext(callbacks, initialAttackContext(false));
  attackUpdateChoiceLock(callbacks);
  attackRefreshSnapshot(callbacks);
  appendAttackResult(execution, earlyAttackResult(EarlyAttackEnd::NoTarget, "pound"), callbacks);
  // Four callbacks write to one list, so this checks the order between them as well as the calls.
  EXPECT_EQ(calls, (std::vector<std::string>{"context opponent", "lock", "snapshot", "narrate pound 1"}));
  EXPECT_TRUE(attackSwitchPossible(callbacks, gen4::AttackSwitchKind::UTurn));
  EXPECT_FALSE(attackSwitchPossible(callbacks, gen4::AttackSwitchKind::BatonPass));
  EXPECT_TRUE(attackHasReserve(callbacks));
  EXPECT_EQ(attackCureParty(callbacks, PartyCureKind::Aromatherapy)[0].key, "aroma");
  EXPECT_EQ(attackParty(callbacks).size(), 2U);
}

}  // namespace
}  // namespace yorl
