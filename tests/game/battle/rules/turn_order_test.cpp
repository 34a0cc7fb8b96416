// Turn order with every rule and its ties, Quick Claw, Spite, Destiny Bond and Grudge, redirection, attention.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/battle/rules/turn_order.h"
#include "support/expect_error.h"

namespace yorl {
namespace {

using testing::expectError;

// Pins who moves first, when an order item fires, what Spite, Destiny Bond and Grudge do to an
// attacker, and how a move is redirected. Ordering and redirection take a plain input struct that
// starts from a working base and is changed one case at a time. destinyBondAndGrudge writes to the
// attacker, so the steps of its test build on each other and must keep their order.
TEST(TurnOrder, EveryOrderRuleWithItsTies) {
  struct Case {
    const char* name;
    std::function<void(BattleOrderInput&)> set;
    std::int32_t expected;
  };
  // A is slower (50) than B (80) unless a case says otherwise.
  const std::vector<Case> cases = {
      {"faster first", [](BattleOrderInput&) {}, 1},
      {"tie", [](BattleOrderInput& i) { i.speedA = 80; }, 2},
      {"fainted last",
       [](BattleOrderInput& i) {
         // B would win on priority 5 to 0, but it has fainted and A goes first, so fainting is
         // tested before priority.
         i.aliveB = false;
         i.priorityB = 5;
       },
       0},
      {"both fainted fall through",
       [](BattleOrderInput& i) {
         // With both fainted that rule cancels out and speed decides: B at 80 beats A at 50.
         i.aliveA = false;
         i.aliveB = false;
       },
       1},
      {"priority", [](BattleOrderInput& i) { i.priorityA = 1; }, 0},
      {"priority before quick claw",
       [](BattleOrderInput& i) {
         i.priorityA = 1;
         i.quickClawB = true;
       },
       0},
      {"ignored priority lets quick claw decide",
       [](BattleOrderInput& i) {
         // Setting ignorePriority to 1 skips the priority step, so A's advantage is lost and B's
         // Quick Claw puts it first. The case above, without it, goes to A.
         i.priorityA = 1;
         i.quickClawB = true;
         i.ignorePriority = 1;
       },
       1},
      {"quick claw", [](BattleOrderInput& i) { i.quickClawA = true; }, 0},
      {"both quick claws faster first", [](BattleOrderInput& i) { i.quickClawA = i.quickClawB = true; }, 1},
      {"both quick claws ignore trick room",
       [](BattleOrderInput& i) {
         // When both claws fire, the faster battler still leads under Trick Room, although Trick
         // Room alone would put the slower A first.
         i.quickClawA = i.quickClawB = true;
         i.trickRoom = true;
       },
       1},
      {"both quick claws tie",
       [](BattleOrderInput& i) {
         i.quickClawA = i.quickClawB = true;
         i.speedA = 80;
       },
       2},
      {"lagging behind", [](BattleOrderInput& i) { i.priorityDownB = true; }, 0},
      {"both lagging slower first", [](BattleOrderInput& i) { i.priorityDownA = i.priorityDownB = true; }, 0},
      {"both lagging tie",
       [](BattleOrderInput& i) {
         // Two lagging battlers go slower first, so equal speeds leave nothing to decide and the
         // answer is 2. Stall follows the same pattern.
         i.priorityDownA = i.priorityDownB = true;
         i.speedA = 80;
       },
       2},
      {"stall", [](BattleOrderInput& i) { i.stallB = true; }, 0},
      {"both stall slower first", [](BattleOrderInput& i) { i.stallA = i.stallB = true; }, 0},
      {"both stall tie",
       [](BattleOrderInput& i) {
         i.stallA = i.stallB = true;
         i.speedB = 50;
       },
       2},
      {"trick room", [](BattleOrderInput& i) { i.trickRoom = true; }, 0},
      {"trick room tie",
       [](BattleOrderInput& i) {
         i.trickRoom = true;
         i.speedB = 50;
       },
       2},
  };
  for (const Case& c : cases) {
    BattleOrderInput input;
    // The base speeds go in before the row runs, so that a row can replace them.
    input.speedA = 50;
    input.speedB = 80;
    c.set(input);
    // 0 puts A first and 1 puts B first. 2 reports a tie, which the comparison leaves open instead
    // of breaking it.
    EXPECT_EQ(compareBattleOrder(input), c.expected) << c.name;
  }
  // Priorities must fit a signed byte, so 128 and -129 fall just outside, and ignorePriority stops
  // short of 2. The vector type is spelled out because each lambda has a type of its own.
  for (const std::function<void(BattleOrderInput&)>& bad : std::vector<std::function<void(BattleOrderInput&)>>{
           [](BattleOrderInput& i) { i.speedA = -1; }, [](BattleOrderInput& i) { i.priorityB = 128; },
           [](BattleOrderInput& i) { i.priorityA = -129; }, [](BattleOrderInput& i) { i.ignorePriority = 2; }}) {
    BattleOrderInput input;
    bad(input);
    expectError<std::invalid_argument>([&] { compareBattleOrder(input); }, "Invalid battle order input");
  }
}

TEST(TurnOrder, QuickClawRolls) {
  // The item fires when the roll divides evenly by 100/20 = 5, which includes the highest roll,
  // 65535 = 5 * 13107.
  for (const std::uint16_t roll : {0, 5, 10, 65535}) {
    EXPECT_TRUE(orderItemActivates(roll, 20)) << roll;
  }
  for (const std::uint16_t roll : {1, 4, 6, 65534}) {
    EXPECT_FALSE(orderItemActivates(roll, 20)) << roll;
  }
  // With 100 the divisor is 1, so any roll fires. A parameter of 0 would divide by zero and 101
  // would round the divisor down to 0, which is why both are refused.
  EXPECT_TRUE(orderItemActivates(7, 100));
  expectError<std::invalid_argument>([] { orderItemActivates(0, 0); }, "Invalid order item parameter");
  expectError<std::invalid_argument>([] { orderItemActivates(0, 101); }, "Invalid order item parameter");
}

// Builds move slots in the order given and keeps repeated IDs. The tests depend on both, since
// they check slots by index and look up a move listed twice.
std::vector<ZevuduzMove> movesWithPp(std::vector<std::pair<std::string, std::int32_t>> entries) {
  std::vector<ZevuduzMove> moves;
  for (auto& [id, pp] : entries) {
    moves.push_back(ZevuduzMove{id, pp, 0, std::nullopt});
  }
  return moves;
}

TEST(TurnOrder, SpiteSlots) {
  // The result reads slot, PP before, PP after and PP lost. The loss is 4 at most: 10 drops to 6,
  // but 3 drops to 0 and counts as 3.
  EXPECT_EQ(grudgeSlotOfLastMove(movesWithPp({{"pound", 3}}), "pound"), (LastMoveSlot{0, 3, 0, 3}));
  EXPECT_EQ(grudgeSlotOfLastMove(movesWithPp({{"growl", 5}, {"pound", 10}}), "pound"), (LastMoveSlot{1, 10, 6, 4}));
  // The first slot holding the move settles it: at 0 PP there is nothing to take, and the search
  // does not go on to the second one.
  EXPECT_EQ(grudgeSlotOfLastMove(movesWithPp({{"pound", 0}, {"pound", 10}}), "pound"), std::nullopt);
  EXPECT_EQ(grudgeSlotOfLastMove(movesWithPp({{"pound", 10}}), ""), std::nullopt);
  EXPECT_EQ(grudgeSlotOfLastMove(movesWithPp({{"pound", 10}}), "growl"), std::nullopt);
  // The flag takes one PP and stops at 0; without it the value comes back as it was. A negative
  // value is refused even then.
  EXPECT_EQ(selectedSlotPp(0, true), 0);
  EXPECT_EQ(selectedSlotPp(5, true), 4);
  EXPECT_EQ(selectedSlotPp(5, false), 5);
  expectError<std::invalid_argument>([] { selectedSlotPp(-1, false); }, "Negative selected-slot PP");
}

TEST(TurnOrder, DestinyBondBeforeGrudge) {
  Zevuduz attacker;
  attacker.hp = 40;
  attacker.moves = movesWithPp({{"pound", 10}, {"growl", 20}});
  Zevuduz target;
  // The target has fainted with both effects active, which lets the first call show that Destiny
  // Bond goes first and keeps Grudge from running.
  target.hp = 0;
  target.destinyBond = true;
  target.grudge = true;
  const DestinyBondGrudgeOutcome bond = destinyBondAndGrudge(attacker, target, true, {1, true, false});
  EXPECT_TRUE(bond.destinyBondTriggered);
  EXPECT_FALSE(bond.grudgeTriggered);
  EXPECT_EQ(attacker.hp, 0);
  EXPECT_TRUE(attacker.hitThisRound);
  // Growl, in slot 1, keeps its 20 PP because Grudge did not run.
  EXPECT_EQ(attacker.moves[1].pp, 20);

  // Destiny Bond took the attacker to 0 HP, so HP is put back before the same call is made again
  // without the bond. This time Grudge empties slot 1.
  attacker.hp = 40;
  target.destinyBond = false;
  const DestinyBondGrudgeOutcome grudge = destinyBondAndGrudge(attacker, target, true, {1, true, false});
  EXPECT_TRUE(grudge.grudgeTriggered);
  EXPECT_EQ(grudge.grudgeSlot, 1U);
  EXPECT_EQ(grudge.grudgeMove, "growl");
  EXPECT_EQ(attacker.moves[1].pp, 0);

  attacker.moves[0].pp = 10;
  // Three ways to keep Grudge quiet: the last field of the selection set, the third argument
  // false, or the attacker passed as its own target. The PP check below confirms that slot 0 was
  // left alone.
  EXPECT_FALSE(destinyBondAndGrudge(attacker, target, true, {0, true, true}).grudgeTriggered);
  EXPECT_FALSE(destinyBondAndGrudge(attacker, target, false, {0, true, false}).grudgeTriggered);
  EXPECT_FALSE(destinyBondAndGrudge(attacker, attacker, true, {0, true, false}).grudgeTriggered);
  EXPECT_EQ(attacker.moves[0].pp, 10);
  expectError<std::invalid_argument>(
      [&] {
        // Once Grudge applies, a usable slot is required. A selection without one throws, and so
        // does slot 2 on a battler with two moves.
        destinyBondAndGrudge(attacker, target, true, {0, false, false});
      },
      "Missing selected outer Grudge slot");
  expectError<std::invalid_argument>(
      [&] {
        destinyBondAndGrudge(attacker, target, true, {2, true, false});
      },
      "Missing selected outer Grudge slot");
  attacker.grudge = true;
  clearGrudge(attacker);
  EXPECT_FALSE(attacker.grudge);
}

// The base for the redirection cases: battler 0 uses a move on battler 1, who comes first in the
// speed order. The ready flags go in pairs by battler, Magic Coat and then Snatch, so index 2 is
// battler 1's coat and index 3 its Snatch.
RedirectionInput singles() {
  RedirectionInput input;
  input.user = 0;
  input.target = 1;
  input.readyFlags = {false, false, false, false};
  input.speedOrder = {1, 0};
  input.reflectable = true;
  input.snatchable = true;
  return input;
}

TEST(TurnOrder, MagicCoatAndSnatch) {
  RedirectionInput coat = singles();
  coat.readyFlags[2] = true;
  // The outcome opens with kind, user and target: the reflected move now runs from battler 1 to
  // battler 0. With attention on 1 that target becomes battler 1 itself.
  RedirectionOutcome reflected{1, 1, 0, true, 1U, true, true, 1U, 0U, 0U};
  EXPECT_EQ(redirectMove(coat), reflected);
  coat.attention = 1;
  reflected.target = 1;
  EXPECT_EQ(redirectMove(coat), reflected);

  RedirectionInput ownCoat = singles();
  // The user's own Magic Coat does not turn back its own move.
  ownCoat.readyFlags[0] = true;
  EXPECT_EQ(redirectMove(ownCoat).kind, 0);

  RedirectionInput snatch = singles();
  // Both battlers are ready to snatch, and the first in speed order, battler 1, takes the move. An
  // earlier redirection does not prevent this, though it changes the sixth field of the outcome.
  snatch.readyFlags = {false, true, false, true};
  snatch.alreadyRedirected = true;
  const RedirectionOutcome snatched{2, 1, 0, true, 1U, false, true, 1U, 0U, std::nullopt};
  EXPECT_EQ(redirectMove(snatch), snatched);
  // With acupressure set and battler 0 leading the speed order, the user snatches its own move and
  // is also its target.
  snatch.acupressure = true;
  snatch.alreadyRedirected = false;
  snatch.speedOrder = {0, 1};
  const RedirectionOutcome selfSnatch{2, 0, 0, true, 0U, true, true, 0U, 0U, std::nullopt};
  EXPECT_EQ(redirectMove(snatch), selfSnatch);

  RedirectionInput blocked = singles();
  // Battler 1's coat is ready, but with blockB set the move keeps user 0 and target 1, and no
  // battler is recorded as taking it.
  blocked.readyFlags[2] = true;
  blocked.blockB = true;
  blocked.alreadyRedirected = true;
  const RedirectionOutcome unchanged{0,           0, 1, true, std::nullopt, false, true, std::nullopt, std::nullopt,
                                     std::nullopt};
  EXPECT_EQ(redirectMove(blocked), unchanged);
  RedirectionInput noTarget = singles();
  // Without a target even a ready Snatch does nothing.
  noTarget.hasTarget = false;
  noTarget.readyFlags[3] = true;
  EXPECT_EQ(redirectMove(noTarget).kind, 0);

  // Each bad input starts again from singles(), so that one broken field at a time causes the
  // error. The speed order needs as many entries as there are battlers.
  RedirectionInput layout = singles();
  layout.battlerCount = 3;
  expectError<std::invalid_argument>([&] { redirectMove(layout); }, "Invalid redirection battler layout");
  layout = singles();
  layout.speedOrder = {0};
  expectError<std::invalid_argument>([&] { redirectMove(layout); }, "Invalid redirection battler layout");
  RedirectionInput id = singles();
  id.target = 2;
  expectError<std::invalid_argument>([&] { redirectMove(id); }, "Invalid redirection battler ID");
  id = singles();
  id.attention = 2;
  expectError<std::invalid_argument>([&] { redirectMove(id); }, "Invalid redirection battler ID");
  RedirectionInput order = singles();
  // The order must name each battler once: {1, 1} repeats one, and {0, 2} names a battler that
  // does not exist.
  order.speedOrder = {1, 1};
  expectError<std::invalid_argument>([&] { redirectMove(order); }, "Invalid redirection speed order");
  order.speedOrder = {0, 2};
  expectError<std::invalid_argument>([&] { redirectMove(order); }, "Invalid redirection speed order");

  // The answer does not simply rise with the count: 0 and 2 allow it, 1 does not.
  EXPECT_FALSE(magicCoatSnatchPossible(1));
  EXPECT_TRUE(magicCoatSnatchPossible(0));
  EXPECT_TRUE(magicCoatSnatchPossible(2));
  expectError<std::invalid_argument>([] { magicCoatSnatchPossible(5); }, "Invalid waiting battler count");
}

TEST(TurnOrder, Attention) {
  AttentionRecord record;
  EXPECT_EQ(attentionTarget(record, true), std::nullopt);
  setAttention(record, 1);
  EXPECT_EQ(record, (AttentionRecord{true, 1}));
  EXPECT_EQ(attentionTarget(record, true), 1U);
  // The flag hides the stored slot without needing the record to be cleared.
  EXPECT_EQ(attentionTarget(record, false), std::nullopt);
  clearAttention(record);
  EXPECT_EQ(attentionTarget(record, true), std::nullopt);
  expectError<std::invalid_argument>([&] { setAttention(record, 2); }, "Invalid Singles attention slot");
  // Filling the record by hand skips the check in setAttention, so reading it has to refuse slot 2
  // as well.
  const AttentionRecord broken{true, 2};
  expectError<std::invalid_argument>([&] { attentionTarget(broken, true); }, "Invalid Singles attention slot");
}

}  // namespace
}  // namespace yorl
