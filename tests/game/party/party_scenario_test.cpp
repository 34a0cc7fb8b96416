// A headless walk through the party, held items, the Bag, item use, row help and the debug menu by input actions; and
// the held-item menus walked back by the Back key, the Vodara Zozuv menus that open and follow the language, and a
// move replacement given up by Back, its new move's preview and the move list's detail table.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/links/party_links.h"
#include "game/party/party_fixture.h"
#include "game/tower/tower_feature.h"

namespace yorl {
namespace {

using test::PartyHarness;

// Plays a headless game through the party, Bag, held-item, tower and move replacement menus,
// checking the open menu's id, its rows, the spoken texts and the game state. A test reaches a
// menu either by input actions, as a player would, or by handing chooseRow a menu id, its rows and
// the row to confirm. Outputs pile up until takeOutputs or takeTexts empties them, so a test
// drains them before a step whose speech it checks closely. Steps build on one another: an ASSERT
// on the current menu stops a test before later key presses land in the wrong list.
void pressTimes(test::PlayedGame& game, Action action, int times) {
  for (int index = 0; index < times; ++index) game.action(action);
}

bool spoke(const std::vector<std::string>& texts, const std::string& wanted) {
  return std::find(texts.begin(), texts.end(), wanted) != texts.end();
}

TEST(PartyScenario, ThreeMembersThroughPartyHeldItemsBagHelpAndDebugGrants) {
  PartyHarness harness;
  test::PlayedGame& game = *harness.game;
  State saved;
  // The second argument is the current HP. Cy starts at 20 of 41, so a Potion that restores 20
  // ends at 40, just below the maximum, and the gain is not cut short.
  saved.party = {PartyHarness::member(test::kPartyForty, 40), PartyHarness::member(test::kPartyForty, 15),
                 PartyHarness::member(test::kPartyFortyOne, 20)};
  saved.party[0].nickname = "Ada";
  saved.party[1].nickname = "Bo";
  saved.party[2].nickname = "Cy";
  saved.inventory = {{"potion", 3}, {"everstone", 1}};
  game.restoreState(saved);
  game.takeOutputs();

  game.action(Action::Party);
  ASSERT_EQ(game.menus().current(), "team");
  ASSERT_EQ(game.menus().rows().size(), 6u);
  // Rows 0 to 2 are the members, row 3 is the held-item overview, row 4 the sorting and row 5 the
  // comparison. Four steps down from Ada therefore reach the sorting.
  pressTimes(game, Action::Down, 4);
  game.action(Action::Confirm);
  ASSERT_EQ(game.menus().current(), "teamorder");
  // Focus moves from index 0 to Cy at index 2. Moving Cy earlier gives index 1, which is spoken as
  // position 2 because spoken positions count from one.
  pressTimes(game, Action::Down, 2);
  game.action(Action::MoveEarlier);
  EXPECT_TRUE(spoke(harness.takeTexts(), "Cy moved to position 2."));
  game.action(Action::Back);
  ASSERT_EQ(game.menus().current(), "team");
  EXPECT_EQ(game.state.party[1].nickname, "Cy");

  game.menus().select(0);
  game.action(Action::Confirm);
  ASSERT_EQ(game.menus().current(), "teamchoice:0");
  pressTimes(game, Action::Down, 3);
  game.action(Action::Confirm);
  ASSERT_EQ(game.menus().current(), "hold:0");
  game.action(Action::Confirm);
  EXPECT_TRUE(spoke(harness.takeTexts(), "Ada is now holding Everstone. The holder does not evolve."));
  EXPECT_EQ(game.state.party[0].heldItem, "everstone");
  game.action(Action::Party);
  game.action(Action::Confirm);
  ASSERT_EQ(game.menus().current(), "teamchoice:0");
  pressTimes(game, Action::Down, 4);
  game.takeOutputs();
  game.action(Action::Confirm);
  EXPECT_TRUE(spoke(harness.takeTexts(), "Put Everstone in your Bag."));
  EXPECT_EQ(game.state.inventory["everstone"], 1);

  game.action(Action::Bag);
  ASSERT_EQ(game.menus().current(), "inventory");
  // Medicine comes before held items.
  EXPECT_EQ(game.menus().rows(),
            (std::vector<std::string>{"Potion: 3", "Everstone: 1", "Shortcut", "TMs and HMs for a Dizirud"}));
  game.action(Action::Confirm);
  // A holdable Potion offers "Use now" first.
  ASSERT_EQ(game.menus().current(), "itemaction:potion");
  game.action(Action::Confirm);
  ASSERT_EQ(game.menus().current(), "itemtarget:potion");
  // Index 1 is Cy since the sorting above. Had the order not been kept, Bo would be the target and
  // the sentence below would not match.
  game.action(Action::Down);
  game.takeOutputs();
  game.action(Action::Confirm);
  EXPECT_TRUE(spoke(harness.takeTexts(), "Cy was healed. Gained 20 HP. HP: 40 out of 41."));
  EXPECT_EQ(game.state.party[1].hp, 40);
  EXPECT_EQ(game.state.inventory["potion"], 2);

  game.action(Action::Party);
  game.takeOutputs();
  std::vector<std::string> help;
  // Explains a row, keeps the last text as its help, then moves down and drops what the move
  // itself said, so the next help is not mixed with it.
  for (std::size_t row = 0; row < game.menus().rows().size(); ++row) {
    game.action(Action::Explain);
    const std::vector<std::string> texts = harness.takeTexts();
    ASSERT_FALSE(texts.empty()) << row;
    help.push_back(texts.back());
    game.action(Action::Down);
    game.takeOutputs();
  }
  // Each member is described the one way every screen describes it, with its current HP.
  for (std::size_t member = 0; member < 3; ++member) {
    EXPECT_EQ(help[member], game.featureContext().links.get<ZevuduzTexts>().describeZevuduz(game.state.party[member]));
  }
  EXPECT_NE(help[1].find("Cy, species Emberkit, level 10, HP 40 out of 41, healthy."), std::string::npos);
  EXPECT_TRUE(help[3].starts_with("All your companions and their held items."));
  EXPECT_TRUE(help[4].starts_with("Opens party sorting."));
  EXPECT_EQ(help[5], "Compare party stats");

  game.debugMode = true;
  game.action(Action::Back);
  game.action(Action::DebugMenu);
  ASSERT_EQ(game.menus().current(), "debug");
  // The grant is found by its place, 18 steps below the first row. A row added or removed before
  // it makes this Confirm reach a different one. With no Revive in the Bag beforehand, the total
  // equals the 10 received.
  pressTimes(game, Action::Down, 18);
  game.takeOutputs();
  game.action(Action::Confirm);
  EXPECT_TRUE(spoke(harness.takeTexts(), "Revive: received 10. In Bag: 10."));
  EXPECT_EQ(game.state.inventory["revive"], 10);
}

// A held item changed from a member's action list: the gift and the take-back each end as a choice that closes the
// list ends, with the item's sound and the result, then the place; taking from a member who holds nothing is refused
// with the refused cue in front of the row the focus still stands on, in English and German.
TEST(PartyScenario, AGiftAndATakeBackEndInThePlaceAndARefusalSaysTheRow) {
  struct Case {
    const char* language;
    const char* given;
    const char* putAway;
    const char* nothing;
    const char* home;
  };
  const Case cases[] = {
      {"en", "Ada is now holding Everstone.", "Put Everstone in your Bag.", "Holding nothing.", "Your Home."},
      {"de", "Ada trägt jetzt Dauerstein.", "Dauerstein in den Beutel gelegt.", "Trägt nichts.", "Dein Zuhause."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    PartyHarness harness(c.language);
    test::PlayedGame& game = *harness.game;
    State saved;
    // Closing the menus speaks the current place, so the map has to match the home sentence of the
    // case.
    saved.map = "home";
    saved.party = {PartyHarness::member(test::kPartyForty, 40)};
    saved.party[0].nickname = "Ada";
    saved.inventory = {{"everstone", 1}};
    game.restoreState(saved);
    game.takeOutputs();
    // Party, Enter on Ada and Down to the given row of her action list.
    const auto actionRow = [&game](int row) {
      // Goes in through the party screen on each call, as a completed gift or take-back leaves no
      // menu open. The last step drains the outputs, so the Confirm that follows is heard alone.
      game.action(Action::Party);
      game.action(Action::Confirm);
      ASSERT_EQ(game.menus().current(), "teamchoice:0");
      pressTimes(game, Action::Down, row);
      game.takeOutputs();
    };

    actionRow(3);
    game.action(Action::Confirm);
    ASSERT_EQ(game.menus().current(), "hold:0");
    game.takeOutputs();
    game.action(Action::Confirm);
    std::vector<GameOutput> outputs = game.takeOutputs();
    ASSERT_GE(outputs.size(), 2u);
    EXPECT_TRUE(outputs.front().text.starts_with(c.given)) << outputs.front().text;
    EXPECT_EQ(outputs.back().text, c.home);
    EXPECT_TRUE(game.menus().current().empty());

    actionRow(4);
    game.action(Action::Confirm);
    outputs = game.takeOutputs();
    ASSERT_EQ(outputs.size(), 2u);
    EXPECT_EQ(outputs.front().text, c.putAway);
    EXPECT_EQ(outputs.front().cues, std::vector<AudioEvent>{AudioEvent::ItemPickup});
    EXPECT_EQ(outputs.back().text, c.home);
    EXPECT_TRUE(game.menus().current().empty());
    EXPECT_EQ(game.state.inventory["everstone"], 1);
    EXPECT_TRUE(game.state.party[0].heldItem.empty());

    actionRow(4);
    // Read before the Confirm, since the refusal is expected to repeat this row in the language of
    // the case.
    const std::string row = game.menus().rows().at(4);
    game.action(Action::Confirm);
    outputs = game.takeOutputs();
    ASSERT_EQ(outputs.size(), 1u);
    EXPECT_TRUE(outputs[0].text.starts_with(std::string(c.nothing) + " " + row)) << outputs[0].text;
    EXPECT_EQ(outputs[0].cues, std::vector<AudioEvent>{AudioEvent::InvalidAction});
    EXPECT_EQ(game.menus().current(), "teamchoice:0");
    EXPECT_EQ(game.menus().selection(), 4);
  }
}

// The held-item menus walked back by the game's Back key: four members (Bo holds an Everstone, Cy is an Egg) and a
// Bag of holdable items.
struct HeldBackGame {
  PartyHarness harness;
  // Bound to the game inside harness, so harness has to be declared, and thereby constructed,
  // first.
  test::PlayedGame& game = *harness.game;

  HeldBackGame() {
    const char* names[] = {"Ada", "Bo", "Cy", "Dot"};
    for (const char* name : names) {
      Zevuduz zevuduz = PartyHarness::member(test::kPartyForty, 40);
      zevuduz.nickname = name;
      game.state.party.push_back(zevuduz);
    }
    game.state.party[1].heldItem = "everstone";
    game.state.party[2].eggSteps = 300;
    game.state.inventory = {{"oran_berry", 0}, {"leftovers", 1}, {"antidote", 2}, {"everstone", 1}, {"pt_hm01", 1}};
  }
};

TEST(HeldItems, TheGiveListsFollowBagOrderAndLeadBackWhereTheyCameFrom) {
  HeldBackGame held;
  test::PlayedGame& game = held.game;
  game.state.inventory = {{"oran_berry", 3}, {"leftovers", 1}, {"antidote", 2}};
  game.menus().open("heldoverview", {"Ada", "Bo", "Cy", "Dot", "Take all"});
  // Dot can be given an item along two roads with separate menu ids: heldselect:3 from the
  // overview leads back to heldone:3, while hold:3 from the member's actions leads back to
  // teamchoice:3.
  held.harness.chooseRow("heldone:3", {"Give", "Take", "Describe"}, 0);
  ASSERT_EQ(game.menus().current(), "heldselect:3");
  EXPECT_EQ(game.menus().rows(), (std::vector<std::string>{"Antidote, 2", "Leftovers, 1", "Oran Berry, 3"}));
  game.action(Action::Back);
  EXPECT_EQ(game.menus().current(), "heldone:3");
  game.action(Action::Back);
  EXPECT_EQ(game.menus().current(), "heldoverview");
  game.action(Action::Back);
  EXPECT_EQ(game.menus().current(), "team");

  held.harness.chooseRow("teamchoice:3", std::vector<std::string>(6, "row"), 3);
  ASSERT_EQ(game.menus().current(), "hold:3");
  game.takeOutputs();
  game.action(Action::Back);
  EXPECT_EQ(game.menus().current(), "teamchoice:3");
  for (const std::string& text : held.harness.takeTexts()) EXPECT_NE(text, "This is not available yet.");
}

// The held-item overview opened from the team menu, each member holding the given item.
struct HeldOverviewBackGame {
  PartyHarness harness;
  test::PlayedGame& game = *harness.game;

  // Builds a member for each entry of held. The names array has three entries, so held may have at
  // most three.
  explicit HeldOverviewBackGame(std::vector<std::string> held) {
    const char* names[] = {"Ada", "Bo", "Cy"};
    for (std::size_t index = 0; index < held.size(); ++index) {
      Zevuduz zevuduz = PartyHarness::member(test::kPartyForty, 40);
      zevuduz.nickname = names[index];
      zevuduz.heldItem = held[index];
      game.state.party.push_back(zevuduz);
    }
    game.state.inventory = {{"everstone", 1}, {"potion", 2}};
    game.menus().open("team", game.featureContext().links.get<ZevuduzTexts>().teamMenuRows(
                                  "team", game.featureContext().links.get<ZevuduzTexts>().teamUiLabels(false)));
    // The overview row comes directly after the members, so its index equals the party size: 2 for
    // a party of two.
    game.menus().select(static_cast<std::int32_t>(game.state.party.size()));
    game.choose();
  }

  void choose(int row) {
    game.menus().select(row);
    game.takeOutputs();
    game.choose();
  }
};

TEST(HeldOverview, BackWalksTheSameRoadsInReverse) {
  // The menus here are opened by real choices rather than marked open: row 1 of the overview is
  // the second member, and row 0 of that member's menu is giving.
  HeldOverviewBackGame held({"", "leftovers"});
  held.choose(1);
  held.choose(0);
  ASSERT_EQ(held.game.menus().current(), "heldselect:1");
  held.game.action(Action::Back);
  EXPECT_EQ(held.game.menus().current(), "heldone:1");
  held.game.action(Action::Back);
  EXPECT_EQ(held.game.menus().current(), "heldoverview");
  held.game.action(Action::Back);
  EXPECT_EQ(held.game.menus().current(), "team");
}

TEST(TowerMenuLanguage, OnlyTheFourMenusOpenAndTheyFollowTheLanguage) {
  PartyHarness harness;
  test::PlayedGame& game = *harness.game;
  TowerFeature& tower = *game.findFeature<TowerFeature>();
  // This call and the next pass a row, so the refusal comes from the menu id. The towerentry call
  // passes no rows instead and is refused too.
  EXPECT_THROW(tower.openTowerMenu("towerrunmenu", {LocalizedText("x")}), std::invalid_argument);
  EXPECT_THROW(tower.openTowerMenu("tower", {LocalizedText("x")}), std::invalid_argument);
  EXPECT_THROW(tower.openTowerMenu("towerentry", {}), std::invalid_argument);
  tower.openTowerRoot();
  EXPECT_EQ(game.menus().rows().front(), "Enter with three of your Dizirud");
  // Switches while the menu is open and does not open it again, so the rows already shown have to
  // change with the language.
  game.language().setLanguage("de");
  EXPECT_NE(game.menus().rows().front(), "Enter with three of your Dizirud");
}

// A member of five moves waiting to learn Ember, for the replacement menus the game's keys and screens reach.
class MoveReplacementScreens : public ::testing::Test {
 protected:
  PartyHarness harness;
  test::PlayedGame& game = *harness.game;

  void SetUp() override {
    Zevuduz learner = PartyHarness::member(test::kPartyForty, 30);
    // Five known moves take rows 0 to 4 of the replacement list, which puts the new move at row 5
    // and the refusal at row 6. listRows has to stay in this order.
    learner.moves = {
        {"tackle", 35, 0, {}}, {"growl", 40, 0, {}}, {"cut", 30, 0, {}}, {"scratch", 35, 0, {}}, {"leer", 30, 0, {}}};
    learner.pendingMove = "ember";
    game.state.party = {learner};
  }

  std::vector<std::string> listRows() {
    return {"Tackle", "Growl", "Cut", "Scratch", "Leer", "New: Ember", "Do not learn"};
  }
};

TEST_F(MoveReplacementScreens, GivingUpKeepsTheMovesAndBackChoosesTheLastRow) {
  // Row 5 just previews Ember: it speaks a single position announcement and leaves both the menu
  // and the pending move as they were.
  harness.chooseRow("replace:0", listRows(), 5);
  const std::vector<GameOutput> preview = game.takeOutputs();
  ASSERT_EQ(preview.size(), 1u);
  EXPECT_TRUE(preview[0].positionAnnouncement);
  EXPECT_TRUE(preview[0].text.starts_with("New move: Ember. Type Fire. Category: special. "));
  EXPECT_TRUE(preview[0].text.ends_with(
      " Power 40, accuracy 100, PP 25 out of 25. This entry only describes the new move. To learn it, choose a known "
      "move to replace."));
  EXPECT_EQ(game.menus().current(), "replace:0");
  // The id names member 0 and move 3, Scratch. Keeping it settles nothing: Ember is still pending
  // and the list opens again.
  harness.chooseRow("replace:0:3", {"Keep", "Forget"}, 0);
  EXPECT_EQ(game.state.party[0].pendingMove, "ember");
  // Keeping the move asks again for the same move.
  EXPECT_EQ(game.menus().current(), "replace:0");
  game.menus().markOpen("replace:0");
  game.menus().replaceRows(listRows());
  // Focus is put on Tackle, so giving up has to come from Back itself and not from a focus that
  // already stood on the last row.
  game.menus().select(0);
  game.takeOutputs();
  game.action(Action::Back);
  EXPECT_EQ(harness.takeTexts().front(), "Seedlet keeps its moves.");
  EXPECT_EQ(game.state.party[0].moves[3].id, "scratch");
  EXPECT_TRUE(game.state.party[0].pendingMove.empty());
}

TEST_F(MoveReplacementScreens, TheDetailTableKeepsTheMovesOfWhenItWasChosen) {
  harness.chooseRow("moves:0", {"Tackle", "Growl", "Cut", "Scratch"}, 1);
  ASSERT_TRUE(game.table().tableViewOpen());
  // Swaps the move underneath the open table. provider() is called afterwards and still yields
  // Growl, so the table holds the move that was chosen and does not look up slot 1 again.
  game.state.party[0].moves[1] = {"ember", 25, 0, {}};
  EXPECT_EQ(game.screen().tableView->provider().title, "Growl");
  // The party has one member, so index 3 has nobody to show.
  EXPECT_THROW(harness.chooseRow("moves:3", {"Tackle"}, 0), std::out_of_range);
}

}  // namespace
}  // namespace yorl
