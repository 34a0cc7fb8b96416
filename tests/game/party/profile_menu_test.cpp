// The profile menu of a party member and of a Box Zevuduz: its rows, the cry, the moves, back, and its labels after a
// change of language.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/base/feature_groups.h"
#include "game/links/party_links.h"
#include "game/party/party_feature.h"
#include "game/party/party_fixture.h"

namespace yorl {
namespace {

using test::kPartyForty;
using test::PartyHarness;

// Drives the profile list through the played game and checks the open menu, the shown table and
// the outputs. A party profile reads its member from the party state again when a row is chosen or
// a table drawn, so changes show and a lost member throws. A Box profile goes through
// chooseStorageProfile, which works on a restored copy. Each test drains earlier outputs before
// the step it measures.
class ProfileMenu : public ::testing::Test {
 protected:
  PartyHarness harness;
  // Bound to the harness's game, so it has to be declared after harness: members are initialised
  // in declaration order.
  test::PlayedGame& game = *harness.game;

  void SetUp() override {
    game.state.party = {PartyHarness::member(kPartyForty, 30), PartyHarness::member(kPartyForty, 20)};
    game.state.party[1].nickname = "Bo";
  }

  // Confirms a row of the open menu.
  void pick(int row) {
    // Drained first, so that a later takeOutputs holds just what this pick produced.
    game.takeOutputs();
    game.menus().select(row);
    game.choose();
  }
};

TEST_F(ProfileMenu, APartyMemberHasNineRowsAndABoxZevuduzEight) {
  game.feature<PartyOperations>().openPartyProfile(1);
  EXPECT_EQ(game.menus().current(), "profile:1");
  ASSERT_EQ(game.menus().rows().size(), 9u);
  EXPECT_EQ(game.menus().rows().back(), "Nickname");
  const std::vector<GameOutput> opened = game.takeOutputs();
  ASSERT_FALSE(opened.empty());
  EXPECT_EQ(opened.back().text, "General information. 1 of 9");
  EXPECT_EQ(opened.back().cues, std::vector<AudioEvent>{AudioEvent::MenuMove});

  // The second argument decides about the Nickname row: false leaves it out, and the cry becomes
  // the last of eight rows.
  game.featureContext().links.get<ZevuduzTexts>().openZevuduzProfile("storage_profile", false);
  EXPECT_EQ(game.menus().current(), "storage_profile");
  ASSERT_EQ(game.menus().rows().size(), 8u);
  EXPECT_EQ(game.menus().rows().back(), "Listen to cry");
}

TEST_F(ProfileMenu, TheCryPlaysTheShinyCueAndAnEggStaysQuiet) {
  struct CryCase {
    std::string name;
    std::uint32_t personality;
    std::int32_t eggSteps;
    std::vector<std::string> sounds;
    std::string text;
  };
  // The Egg keeps the shiny personality 65535, which shows that being an Egg is decided before the
  // cue is chosen. The shiny case expects shiny.1 alone, without cry.1.
  const std::vector<CryCase> cases = {
      {"plain", 7, 0, {"cry.1"}, ""},
      {"shiny", 65535, 0, {"shiny.1"}, ""},
      {"egg", 65535, 40, {}, "No cry can be heard from the Egg yet."},
  };
  for (const CryCase& c : cases) {
    game.state.party[0].personality = c.personality;
    game.state.party[0].eggSteps = c.eggSteps;
    game.feature<PartyOperations>().openPartyProfile(0);
    // Row 7 is the cry. It answers with a single output and leaves the profile menu open.
    pick(7);
    const std::vector<GameOutput> outputs = game.takeOutputs();
    ASSERT_EQ(outputs.size(), 1u) << c.name;
    EXPECT_EQ(outputs[0].sounds, c.sounds) << c.name;
    EXPECT_EQ(outputs[0].text, c.text) << c.name;
    EXPECT_EQ(game.menus().current(), "profile:0") << c.name;
  }
  // Slot 5 does not exist in a party of two. Opening the list still works; the lookup fails once a
  // row is chosen.
  game.feature<PartyOperations>().openPartyProfile(5);
  EXPECT_THROW(pick(7), std::out_of_range);
  game.feature<PartyOperations>().openPartyProfile(0);
  std::vector<std::string> grown = game.menus().rows();
  // The list has rows 0 to 8. A tenth row makes index 9 selectable, so the exception comes from
  // the section choice and not from the selection.
  grown.resize(10, "row");
  game.menus().replaceRows(std::move(grown));
  EXPECT_THROW(pick(9), std::out_of_range);
}

TEST_F(ProfileMenu, MovesOpenTheMoveListWhoseBackReturnsAndBackLeavesForTheMembersMenu) {
  game.feature<PartyOperations>().openPartyProfile(1);
  pick(3);
  EXPECT_EQ(game.menus().current(), "moves:1");
  // The flag tells Back where to go: while set, the move list returns to the profile, and that
  // return clears it again.
  EXPECT_TRUE(game.feature<PartyFeature>().movesFromProfile);
  game.action(Action::Back);
  EXPECT_EQ(game.menus().current(), "profile:1");
  EXPECT_FALSE(game.feature<PartyFeature>().movesFromProfile);
  EXPECT_EQ(game.menus().rows().size(), 9u);
  game.action(Action::Back);
  EXPECT_EQ(game.menus().current(), "teamchoice:1");
}

TEST_F(ProfileMenu, ASectionOpensItsTableThatFollowsTheMembersCurrentState) {
  game.feature<PartyOperations>().openPartyProfile(0);
  pick(0);
  ASSERT_TRUE(game.table().tableViewOpen());
  EXPECT_EQ(game.screen().tableView->view.table.columnHeaders.at(0), "Seedlet — General information");
  // Changed behind the open table. Drawing it again must read the member anew, so row 4, the HP,
  // goes from 30 to 11.
  game.state.party[0].hp = 11;
  game.table().renderTableView();
  EXPECT_EQ(game.screen().tableView->view.table.rows.at(4).at(0), "11 out of 40");
  game.state.party.clear();
  EXPECT_THROW(game.table().renderTableView(), std::out_of_range);
}

TEST_F(ProfileMenu, TheBoxProfileShowsARestoredCopyAndItsMovesAsATable) {
  Zevuduz boxed = PartyHarness::member(kPartyForty, 3);
  // The move has 1 PP and the member 3 HP, so a table built from the stored state itself would
  // show the damage.
  boxed.moves[0].pp = 1;
  game.state.storage = {boxed};
  game.featureContext().links.get<ZevuduzTexts>().openZevuduzProfile("storage_profile", false);
  game.takeOutputs();
  // Storage slot 0, profile row 3. The Box has no move list to enter, so this row opens a table.
  EXPECT_TRUE(harness.party().chooseStorageProfile(0, 3));
  ASSERT_TRUE(game.table().tableViewOpen());
  const TableData moves = game.screen().tableView->view.table;
  ASSERT_FALSE(moves.rows.empty());
  EXPECT_TRUE(moves.rowHeaders.front().starts_with("Tackle — "));
  // The damaged Tackle is shown with its PP refilled.
  bool ppRow = false;
  // The PP row is found by its header. Without ppRow the loop would also pass when no header
  // matches.
  for (std::size_t row = 0; row < moves.rows.size(); ++row) {
    if (moves.rowHeaders[row] != "Tackle — PP") continue;
    ppRow = true;
    EXPECT_EQ(moves.rows[row].at(0), "35 out of 35");
  }
  EXPECT_TRUE(ppRow);
  // Closed by hand, so that the next tableViewOpen check can only be met by a newly opened table.
  game.screen().tableView.reset();

  EXPECT_TRUE(harness.party().chooseStorageProfile(0, 0));
  ASSERT_TRUE(game.table().tableViewOpen());
  EXPECT_EQ(game.screen().tableView->view.table.rows.at(4).at(0), "40 out of 40");
  // The provider keeps the copy made at the choice.
  game.state.storage.clear();
  EXPECT_NO_THROW(game.table().renderTableView());
  game.screen().tableView.reset();

  // With the storage emptied, the slot is gone: the choice returns false and opens nothing, where
  // a party slot would throw.
  EXPECT_FALSE(harness.party().chooseStorageProfile(0, 0));
  EXPECT_FALSE(game.table().tableViewOpen());
  boxed.eggSteps = 20;
  game.state.storage = {boxed};
  game.takeOutputs();
  EXPECT_TRUE(harness.party().chooseStorageProfile(0, 7));
  EXPECT_EQ(harness.takeTexts(), std::vector<std::string>{"No cry can be heard from the Egg yet."});
  // The slot is filled again here, so it is the row number 9 that is refused.
  EXPECT_THROW(harness.party().chooseStorageProfile(0, 9), std::out_of_range);
}

TEST_F(ProfileMenu, ALanguageChangeRelabelsTheOpenListInPlace) {
  struct LanguageCase {
    std::string menuId;
    bool allowRename;
    std::size_t rows;
    std::string last;
  };
  for (const LanguageCase& c :
       {LanguageCase{"profile:0", true, 9, "Spitzname"}, LanguageCase{"storage_profile", false, 8, "Ruf anhören"}}) {
    // Back to English for each case, since the case before leaves German set and the change would
    // then be none.
    game.localization.setLanguagePreference("en");
    game.featureContext().links.get<ZevuduzTexts>().openZevuduzProfile(c.menuId, c.allowRename);
    // From row 0 to row 2. The selection must survive the relabelling, and the spoken position
    // counts from one: 3 von 9, or 3 von 8 for the Box.
    game.menus().moveSelection(2);
    game.takeOutputs();
    game.language().setLanguage("de");
    EXPECT_EQ(game.menus().current(), c.menuId);
    ASSERT_EQ(game.menus().rows().size(), c.rows);
    EXPECT_EQ(game.menus().rows().back(), c.last);
    EXPECT_EQ(game.menus().selection(), 2);
    EXPECT_EQ(harness.takeTexts(), std::vector<std::string>{"Werte und Fähigkeit. 3 von " + std::to_string(c.rows)});
  }
}

}  // namespace
}  // namespace yorl
