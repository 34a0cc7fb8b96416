// The player's battle commands through the game object: refused party picks, running from a trainer, an item used
// in battle with the opponent's round after it, the pivot and sacrifice picks, and the help of the turn menus.
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/battle/battle_flow_support.h"
#include "game/battle/rules/usable_moves.h"
#include "game/links/party_links.h"

namespace yorl {
namespace {

using testing::BattleBuilder;
using testing::BattleFlowHarness;
using testing::joinedDraws;
using testing::orderWordDraws;
using testing::ScriptedDraw;

// A battle whose party has a fainted member behind the lead and an Egg behind that.
void startWithUnfitReserves(BattleFlowHarness& harness) {
  BattleBuilder builder;
  Zevuduz fainted = testing::engineBattler(harness.database, 1, {"tackle"});
  // Zero HP is what makes this member count as fainted for the picks.
  fainted.hp = 0;
  Zevuduz egg = testing::engineBattler(harness.database, 1, {"tackle"});
  egg.eggSteps = 5;
  // The order fixes the rows the cases rely on: the lead is row 0, the fainted member row 1 and
  // the Egg row 2.
  builder.reserves = {fainted, egg};
  builder.start(harness);
}

// Confirms the focused row after moving the cursor to the given row.
void confirmRow(test::PlayedGame& game, int row) {
  // This acts on whichever menu is open, so the caller must have opened the right one first. Rows
  // count from 0, while the spoken position counts from 1.
  game.menus().select(row);
  game.action(Action::Confirm);
}

// Every spoken text waits for the player; a confirm lets the game go on.
void dismissSpoken(test::PlayedGame& game) {
  while (game.outputQueue().waiting()) game.action(Action::Confirm);
}

// The catalogs of the flow's tests with the items and the move type these tests speak.
void speakBattleItems(BattleFlowHarness& harness) {
  // The localization is replaced as a whole further down, so the flow's own texts have to be in
  // the map along with the added terms.
  test::Messages messages = testing::battleFlowMessages();
  messages["terms.item.potion"] = "Potion";
  messages["terms.item.test_stone"] = "Test Stone";
  messages["terms.type.normal"] = "Normal";
  messages["descriptions.move.tackle"] = "A full-body charge.";
  messages["descriptions.move.swift"] = "Star-shaped rays that never miss.";
  harness.played->localization = test::catalogLocalization(messages);
}

TEST(BattleCommands, PartyPicksRefuseTheActiveFaintedAndEggMembersWithoutATurn) {
  struct Case {
    const char* menu;
    int row;
    const char* said;
  };
  const Case cases[] = {
      {"switchpick", 0, "This Dizirud is already battling."},
      {"switchpick", 1, "This Dizirud has fainted."},
      {"switchpick", 2, "An Egg cannot battle."},
      {"forcedpick", 1, "This Dizirud has fainted."},
      {"forcedpick", 2, "An Egg cannot battle."},
  };
  for (const Case& c : cases) {
    // Each case gets its own battle, so neither the cursor nor a changed battle state carries over
    // into the next row.
    BattleFlowHarness harness;
    startWithUnfitReserves(harness);
    // The flag picks the menu: true opens "forcedpick", false opens "switchpick".
    harness.flow().openSwitchPick(std::string(c.menu) == "forcedpick");
    // Reading the texts also empties them. What the opening of the pick said is dropped here, so
    // the comparison below sees the refusal alone.
    harness.texts();
    // No draws are scripted, because the refusal is expected before anything random is rolled.
    harness.withDraws({}, [&] { confirmRow(*harness.played, c.row); });
    EXPECT_EQ(harness.texts(), std::vector<std::string>{c.said}) << c.menu << " " << c.row;
    EXPECT_EQ(harness.played->menus().current(), c.menu) << c.menu << " " << c.row;
    EXPECT_EQ(harness.played->battle.playerActive, 0) << c.menu << " " << c.row;
    // A turn that was used up would show here as a queued step, and on the next line but one's
    // check as a move chosen for the opponent.
    EXPECT_TRUE(harness.played->outputQueue().deferredSteps().empty()) << c.menu << " " << c.row;
    EXPECT_FALSE(harness.played->battle.committedEnemy.has_value()) << c.menu << " " << c.row;
  }
}

TEST(BattleCommands, RunningFromATrainerIsRefusedAndUsesNoTurn) {
  BattleFlowHarness harness;
  BattleBuilder().trainer().start(harness);
  test::PlayedGame& game = *harness.played;
  harness.texts();
  // Row 3 is Run, the last of the four turn menu rows.
  harness.withDraws({}, [&] { confirmRow(game, 3); });
  EXPECT_EQ(harness.texts(), std::vector<std::string>{"You can't run from a Trainer battle."});
  EXPECT_EQ(game.menus().current(), "battle");
  // The Enter that closes the refusal says the row the turn menu is back on, and no round follows.
  harness.withDraws({}, [&] { game.action(Action::Confirm); });
  EXPECT_EQ(harness.texts(), std::vector<std::string>{"Run. 4 of 4"});
  EXPECT_FALSE(game.outputQueue().waiting());
  EXPECT_TRUE(game.outputQueue().deferredSteps().empty());
  EXPECT_FALSE(game.battle.committedEnemy.has_value());
  // A refused try is not counted as an escape attempt.
  EXPECT_EQ(game.battle.escapeAttempts, 0);
  EXPECT_TRUE(harness.narrated.empty());
}

class BattleItems : public ::testing::Test {
 protected:
  BattleFlowHarness harness;
  // The reference is bound through the harness, so the harness has to stay declared above it:
  // members are initialized in the order of their declaration.
  test::PlayedGame& game = *harness.played;

  void SetUp() override {
    // The 20 is the amount healed: a lead that lacks 30 HP still lacks 10 after one Potion.
    harness.database.items["potion"] = Item{"potion", "", "heal", 20, 300, "", ""};
    harness.database.items["test_stone"] = Item{"test_stone", "", "evolution", 0, 0, "", ""};
    speakBattleItems(harness);
    BattleBuilder().start(harness);
    // The battle's opening texts are dropped, so each test starts with nothing left to read.
    harness.texts();
  }

  // Item, the first Bag row, the lead as its target.
  void useOnLead(const std::string& item) {
    // Two of the item are carried, so that a use (one left) can be told from a refusal (still
    // two).
    game.state.inventory = {{item, 2}};
    confirmRow(game, 2);
    // A failed ASSERT leaves only this helper; the test that called it runs on with its own
    // checks.
    ASSERT_EQ(game.menus().current(), "inventory");
    confirmRow(game, 0);
    // The target list carries the item's id in its menu name, for example "itemtarget:potion".
    ASSERT_EQ(game.menus().current(), "itemtarget:" + item);
    harness.texts();
    confirmRow(game, 0);
  }
};

TEST_F(BattleItems, LeavingTheBagReturnsToTheTurnMenu) {
  game.state.inventory = {{"potion", 1}};
  harness.withDraws({}, [&] {
    confirmRow(game, 2);
    ASSERT_EQ(game.menus().current(), "inventory");
    game.action(Action::Back);
  });
  EXPECT_EQ(game.menus().current(), "battle");
  EXPECT_FALSE(game.battle.committedEnemy.has_value());
}

TEST_F(BattleItems, APotionHealsAndThenTheOpponentTakesItsRound) {
  Zevuduz& lead = game.state.party[0];
  const std::int32_t full = lead.hp;
  // The gap of 30 is wider than the 20 the Potion heals, so the full amount counts and no cap at
  // full HP hides a wrong one.
  lead.hp = full - 30;
  // The draws stand in the order in which the round uses them: the opponent's choice of move, the
  // order words, then its Swift. The player's item adds none of its own.
  const std::vector<ScriptedDraw> draws = joinedDraws(joinedDraws({{0, 0, 0}}, orderWordDraws(4)), testing::swiftHit());
  harness.withDraws(draws, [&] {
    useOnLead("potion");
    EXPECT_EQ(game.state.party[0].hp, full - 10);
    EXPECT_EQ(game.state.inventory["potion"], 1);
    EXPECT_EQ(game.battle.committed[0].kind, 3) << "the player's turn went to the item";
    const std::vector<std::string> said = harness.texts();
    ASSERT_FALSE(said.empty());
    EXPECT_NE(said[0].find("was healed."), std::string::npos) << said[0];
    // The opponent's attack waits until the healing has been heard.
    EXPECT_TRUE(harness.narrated.empty());
    // The opponent's round is a queued step at this point; the confirms below hear out the healing
    // and let it run.
    ASSERT_FALSE(game.outputQueue().deferredSteps().empty());
    // At most five confirms are given, so a queue that never empties ends in a failed check below
    // instead of an endless loop.
    for (int i = 0; i < 5 && !game.outputQueue().deferredSteps().empty(); ++i) game.action(Action::Confirm);
  });
  // One narrated attack for the whole round. The first part of its entry is false when the
  // opponent is the attacker.
  ASSERT_EQ(harness.narrated.size(), 1U);
  EXPECT_FALSE(harness.narrated[0].first) << "only the opponent attacks";
  EXPECT_EQ(game.menus().current(), "battle");
}

TEST_F(BattleItems, AnEvolutionItemWaitsForPeaceAndLeavesTheTurnToThePlayer) {
  game.state.inventory = {{"test_stone", 2}};
  harness.withDraws({}, [&] {
    confirmRow(game, 2);
    ASSERT_EQ(game.menus().current(), "inventory");
    // The Bag's own text is cleared before the item is confirmed, so only the refusal is compared.
    harness.texts();
    confirmRow(game, 0);
  });
  EXPECT_EQ(harness.texts(), std::vector<std::string>{"You need some peace outside battle for that."});
  EXPECT_EQ(game.state.inventory["test_stone"], 2);
  EXPECT_TRUE(game.outputQueue().deferredSteps().empty());
  EXPECT_TRUE(harness.narrated.empty());
  // This item is turned down on its Bag row, before a target list opens, so the player is still in
  // the Bag.
  EXPECT_EQ(game.menus().current(), "inventory");
}

TEST_F(BattleItems, ARefusedItemKeepsTheTurnAndTheItem) {
  // The lead has the full HP it started with, so the refusal comes only after the target has been
  // picked.
  harness.withDraws({}, [&] { useOnLead("potion"); });
  EXPECT_EQ(harness.texts().front(), "HP is full.");
  EXPECT_EQ(game.state.inventory["potion"], 2);
  EXPECT_TRUE(game.outputQueue().deferredSteps().empty());
  // The refusal leads back to the turn menu, not to the Bag or the target list.
  EXPECT_EQ(game.menus().current(), "battle");
}

class BattlePicks : public ::testing::Test {
 protected:
  BattleFlowHarness harness;
  test::PlayedGame& game = *harness.played;
  // The slots that the hooks from sender() let through, in order. A refused slot is never
  // recorded, because the hook throws first.
  std::vector<int> sent;

  void SetUp() override {
    BattleBuilder builder;
    // Two fit reserves fill slots 1 and 2, so one is still left to pick after the other has been
    // sent in.
    builder.reserves = {testing::engineBattler(harness.database, 1, {"tackle"}),
                        testing::engineBattler(harness.database, 1, {"tackle"})};
    builder.start(harness);
    harness.texts();
  }

  // A hook that refuses row 0 (the active member) and otherwise sends the member in.
  std::function<void(int)> sender(bool& pending, bool stillPending) {
    // The pending flag is captured by reference and must outlive the hook; the tests pass fields
    // of the game's battle. The value it is set to is copied.
    return [this, &pending, stillPending](int slot) {
      // The flow turns this exception into the spoken "This Dizirud cannot be sent out." and keeps
      // the pick open.
      if (slot == 0) throw std::invalid_argument("Invalid attack switch reserve");
      sent.push_back(slot);
      game.battle.playerActive = slot;
      // The hook settles the flag itself: left true, the flow asks for another member; set to
      // false, the battle goes on.
      pending = stillPending;
    };
  }
};

TEST_F(BattlePicks, APivotPickRefusesWhatTheSwitchRefusesAndThenContinuesTheRound) {
  // Without a switch behind the pick, the pick says so.
  harness.flow().performAttackSwitch = nullptr;
  // With this flag set, presenting the turn opens the pivot pick in place of the turn menu.
  game.battle.attackSwitchPending = true;
  harness.flow().presentBattleTurn();
  ASSERT_EQ(game.menus().current(), "pivotpick");
  harness.texts();
  confirmRow(game, 1);
  dismissSpoken(game);
  // Once the refusal is dismissed, the pick says its focused row again.
  EXPECT_EQ(harness.texts(),
            (std::vector<std::string>{test::kUnavailable, "Lefty, level 50, HP 112 out of 112. 2 of 3"}));

  harness.flow().performAttackSwitch = sender(game.battle.attackSwitchPending, false);
  game.action(Action::Back);
  dismissSpoken(game);
  confirmRow(game, 0);
  dismissSpoken(game);
  // Back is refused by the game's guard of the forced picks; the pick stays open.
  const std::vector<std::string> said = harness.texts();
  // The first text answers Back, and the second is the refusal that follows from the hook's
  // exception for row 0.
  ASSERT_EQ(said.size(), 3U) << ::testing::PrintToString(said);
  EXPECT_EQ(said[1], "This Dizirud cannot be sent out.");
  EXPECT_EQ(game.menus().current(), "pivotpick");
  game.menus().select(2);
  // The choice goes straight to the flow, without a key press, so the step it queues can still be
  // counted below.
  harness.flow().choose("pivotpick", 2);
  EXPECT_EQ(sent, std::vector<int>{2});
  EXPECT_TRUE(game.menus().current().empty());
  EXPECT_EQ(game.outputQueue().deferredSteps().size(), 1U);
}

TEST_F(BattlePicks, ASacrificePickAsksAgainWhileTheReplacementIsStillDue) {
  confirmRow(game, 1);
  ASSERT_EQ(game.menus().current(), "switchpick");
  harness.texts();
  // The sacrifice choice is handed in while no sacrifice is pending, so it must do nothing, even
  // with another pick open.
  harness.flow().choose("sacrificepick", 1);
  EXPECT_TRUE(harness.texts().empty()) << "nothing is pending";

  game.battle.sacrificePending = true;
  // This hook sends the member in but leaves the flag true, as if the replacement had fainted on
  // entering.
  harness.flow().enterWithHealingSacrifice = sender(game.battle.sacrificePending, true);
  harness.flow().presentBattleTurn();
  ASSERT_EQ(game.menus().current(), "sacrificepick");
  confirmRow(game, 1);
  EXPECT_EQ(game.menus().current(), "sacrificepick") << "the replacement fell to the hazards";

  harness.flow().enterWithHealingSacrifice = sender(game.battle.sacrificePending, false);
  confirmRow(game, 2);
  // Both hooks write to the same list, so it holds the member that fell and then the one that
  // stayed.
  EXPECT_EQ(sent, (std::vector<int>{1, 2}));
  EXPECT_TRUE(game.outputQueue().deferredSteps().empty()) << "no round was waiting";
  EXPECT_EQ(game.menus().current(), "battle");
}

class BattleMenuHelp : public ::testing::Test {
 protected:
  BattleFlowHarness harness;
  test::PlayedGame& game = *harness.played;

  std::vector<std::string> helpAt(int row) {
    // Older texts are dropped first, so the result holds the help alone. The menu has to be open
    // already.
    harness.texts();
    game.menus().select(row);
    // An EXPECT is used because an ASSERT cannot stand in a function that returns a value.
    EXPECT_TRUE(game.menuEntryHelp());
    return harness.texts();
  }
};

TEST_F(BattleMenuHelp, MoveRowsGiveTheMoveInFullWithTheirRestriction) {
  speakBattleItems(harness);
  BattleBuilder().player({"tackle", "swift"}).start(harness);
  // Only Tackle runs out of PP. Swift can still be used, so the move list opens with both rows
  // instead of Struggle alone.
  game.state.party[0].moves[0].pp = 0;
  confirmRow(game, 0);
  ASSERT_EQ(game.menus().current(), "attack");
  const std::vector<std::string> blocked = helpAt(0);
  const std::vector<std::string> free = helpAt(1);
  ASSERT_EQ(blocked.size(), 1U);
  ASSERT_EQ(free.size(), 1U);
  // The expected restriction comes from the rule itself, so the check follows its wording instead
  // of repeating it.
  const std::string restriction = moveRestrictionText(game.localization, harness.database, game.state.party[0], 0,
                                                      &game.battle, &game.battle.opponents[0]);
  // An empty text would be found at position 0 of any string, and the check on the free row would
  // then fail for the wrong reason.
  ASSERT_FALSE(restriction.empty());
  // Searching backwards from position 0 can match only at the start, so a result of 0 means the
  // help begins with this text.
  EXPECT_EQ(blocked[0].rfind("Tackle. Type Normal. Category: physical. ", 0), 0U) << blocked[0];
  EXPECT_TRUE(blocked[0].ends_with(". " + restriction)) << blocked[0];
  EXPECT_EQ(free[0].rfind("Swift. Type Normal. Category: special. ", 0), 0U) << free[0];
  EXPECT_EQ(free[0].find(restriction), std::string::npos) << free[0];
  // Without a restriction, no separating space may be left at the end.
  EXPECT_NE(free[0].back(), ' ');
}

TEST_F(BattleMenuHelp, TheStruggleRowTheTurnMenuAndThePartyPicks) {
  // The terms a party member's description reads.
  test::Messages messages = testing::battleFlowMessages();
  messages["descriptions.species.1.profile"] = "A seed grows on its back.";
  messages["terms.type.normal"] = "Normal";
  messages["terms.nature.0"] = "Hardy";
  messages["terms.characteristic.0"] = "Loves to eat.";
  messages["terms.ability.overgrow"] = "Overgrow";
  messages["terms.ability_description.overgrow"] = "Powers up Grass-type moves in a pinch.";
  messages["descriptions.move.tackle"] = "A full-body charge.";
  game.localization = test::catalogLocalization(messages);
  BattleBuilder().start(harness);
  EXPECT_FALSE(game.menuEntryHelp()) << "the turn menu is answered by its caller";
  // The lead's one move has no PP left, so choosing to fight offers a single row, Struggle.
  game.state.party[0].moves[0].pp = 0;
  confirmRow(game, 0);
  ASSERT_EQ(game.menus().rows().size(), 1U);
  EXPECT_EQ(helpAt(0),
            std::vector<std::string>{"Struggle. A last-resort move when no other move can be used. Causes recoil."});

  harness.flow().openSwitchPick(false);
  const std::vector<std::string> member = helpAt(0);
  ASSERT_EQ(member.size(), 1U);
  // The help must equal the party's own description; the literal check after it also pins that the
  // profile comes before the name.
  EXPECT_EQ(member[0], game.featureContext().links.get<ZevuduzTexts>().describeZevuduz(game.state.party[0]));
  EXPECT_NE(member[0].find("A seed grows on its back. Lefty, species "), std::string::npos) << member[0];
}

TEST_F(BattleMenuHelp, TheMoveMenuOutsideABattleSaysNothing) {
  // The menu is opened by hand with no battle begun. The help still reports the key as handled,
  // which helpAt expects, but speaks nothing.
  game.menus().open("attack", {"Tackle"});
  EXPECT_TRUE(helpAt(0).empty());
}

}  // namespace
}  // namespace yorl
