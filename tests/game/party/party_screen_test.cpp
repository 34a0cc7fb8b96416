// The party screen's rows, a member's menu, held items given and taken, and the profile's cry and sections.
#include <gtest/gtest.h>

#include "game/base/feature_groups.h"
#include "game/links/battle_links.h"
#include "game/links/party_links.h"
#include "game/party/party_feature.h"
#include "game/party/party_fixture.h"
#include "game/tower/tower_feature.h"
#include "game/tower/tower_run.h"

namespace yorl {
namespace {

using test::kPartyForty;
using test::PartyHarness;

// Checks how the party screen reacts to party size, Eggs, a running battle and an active tower
// run, and how its choices change the order, the held items and the stock. The party helper fills
// the state, openTeam opens the real screen and drops its speech, and chooseTeamRow confirms a
// row, so what is heard next belongs to that choice. Other tests jump straight into a menu with
// chooseRow, often with filler rows named "row", which then turn up in the expected speech when a
// refusal repeats the focused row.
class PartyScreen : public ::testing::Test {
 protected:
  PartyHarness harness;
  test::PlayedGame& game = *harness.game;

  // Empties the party first, so a test may call it again for a new size. HP runs 30, 31, 32 and so
  // on, which tells otherwise equal members apart.
  void party(std::size_t size) {
    game.state.party.clear();
    for (std::size_t index = 0; index < size; ++index) {
      game.state.party.push_back(PartyHarness::member(kPartyForty, 30 + static_cast<std::int32_t>(index)));
    }
  }

  void openTeam() {
    game.featureContext().links.get<ZevuduzTexts>().openPartyMenu();
    game.takeOutputs();
  }

  void chooseTeamRow(int row) {
    game.menus().select(row);
    game.choose();
  }
};

TEST_F(PartyScreen, RowsOfTheScreenFollowPartySizeBattleAndChallenge) {
  struct Case {
    std::size_t size;
    bool battle;
    bool challenge;
    int row;
    std::string expectedMenu;
    bool table;
  };
  // With one member there is no sorting row, so rows 0 to 2 are the member, the held items and the
  // comparison. With three, sorting is row 4 and comparison row 5. A battle or a challenge takes
  // the sorting row away, and row 4 becomes the comparison.
  const std::vector<Case> cases = {
      {1, false, false, 0, "teamchoice:0", false},
      {1, false, false, 1, "heldoverview", false},
      {1, false, false, 2, "", true},
      {3, false, false, 4, "teamorder", false},
      {3, false, false, 5, "", true},
      {3, true, false, 4, "", true},
      {3, false, true, 4, "", true},
  };
  for (const Case& c : cases) {
    party(c.size);
    // The cases share one game, so both flags are written anew for each, and an open table is
    // closed at the end of the round. Otherwise one case would carry over into the next.
    game.battle.running = c.battle;
    game.findFeature<TowerFeature>()->run().active = c.challenge;
    openTeam();
    chooseTeamRow(c.row);
    if (!c.table) {
      EXPECT_EQ(game.menus().current(), c.expectedMenu) << c.size << " row " << c.row;
    }
    EXPECT_EQ(game.table().tableViewOpen(), c.table) << c.size << " row " << c.row;
    if (c.table) game.action(Action::Back);
    game.takeOutputs();
  }
  // The last case leaves a challenge active, so both flags are reset before the screen opens. The
  // overview then has two rows, one for the member and one more, hence "1 of 2".
  party(1);
  game.battle.running = false;
  game.findFeature<TowerFeature>()->run().active = false;
  openTeam();
  chooseTeamRow(1);
  EXPECT_EQ(harness.takeTexts(), std::vector<std::string>{"Seedlet, holding nothing. 1 of 2"});
}

TEST_F(PartyScreen, AnEggOnTheScreenSpeaksItsHintAndItsProfileHasNoCry) {
  party(2);
  game.state.party[1].eggSteps = 300;
  openTeam();
  chooseTeamRow(1);
  const std::vector<std::string> hint = harness.takeTexts();
  ASSERT_EQ(hint.size(), 1u);
  EXPECT_TRUE(hint[0].starts_with("Dizirud Egg."));
  game.state.party[1].eggSteps = 300;
  // Row 7 is the cry. The Egg gets a sentence, while the hatched member gets an output with a
  // sound and no text.
  harness.chooseRow("profile:1", std::vector<std::string>(9, "row"), 7);
  EXPECT_EQ(harness.takeTexts(), std::vector<std::string>{"No cry can be heard from the Egg yet."});
  harness.chooseRow("profile:0", std::vector<std::string>(9, "row"), 7);
  const std::vector<GameOutput> cry = game.takeOutputs();
  ASSERT_EQ(cry.size(), 1u);
  EXPECT_TRUE(cry[0].text.empty());
  EXPECT_TRUE(cry[0].positionAnnouncement);
  EXPECT_EQ(cry[0].sounds, std::vector<std::string>{"cry.1"});
  // The profile has nine rows. A tenth is handed in so that index 9 can be selected, and the
  // choice itself then throws.
  EXPECT_THROW(harness.chooseRow("profile:0", std::vector<std::string>(10, "row"), 9), std::out_of_range);
}

// An Egg's row is a sentence of its own (its hatch hint): its position follows without a second full stop.
TEST(PartyScreenEgg, TheEggsRowIsFollowedByItsPositionWithoutASecondFullStop) {
  const struct {
    const char* language;
    const char* heard;
  } cases[] = {
      {"en", "It doesn’t seem close to hatching. Dizirud 1 of 2"},
      {"de", "Es scheint noch nicht so weit zu sein. Dizirud 1 von 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    PartyHarness harness(c.language);
    test::PlayedGame& game = *harness.game;
    game.state.party = {PartyHarness::member(kPartyForty, 30), PartyHarness::member(kPartyForty, 31)};
    game.state.party[0].eggSteps = 30;
    game.featureContext().links.get<ZevuduzTexts>().openPartyMenu();
    const std::vector<std::string> heard = harness.takeTexts();
    ASSERT_FALSE(heard.empty());
    EXPECT_TRUE(heard.back().ends_with(c.heard)) << heard.back();
    EXPECT_EQ(heard.back().find(".."), std::string::npos) << heard.back();
  }
}

TEST_F(PartyScreen, MovingToTheHeadSwapsAndIsRefusedInBattleOrChallenge) {
  party(3);
  game.state.party[2].nickname = "Pip";
  harness.chooseRow("teamchoice:2", std::vector<std::string>(6, "row"), 1);
  EXPECT_EQ(harness.takeTexts().front(), "Pip is now at the head of your party.");
  EXPECT_EQ(game.state.party[0].nickname, "Pip");
  EXPECT_EQ(game.menus().current(), "team");
  // Pip is at index 0 already: the choice is accepted, says the same sentence and leaves Pip
  // there.
  harness.chooseRow("teamchoice:0", std::vector<std::string>(6, "row"), 1);
  EXPECT_EQ(harness.takeTexts().front(), "Pip is now at the head of your party.");
  game.findFeature<TowerFeature>()->run().active = true;
  harness.chooseRow("teamchoice:1", std::vector<std::string>(6, "row"), 1);
  EXPECT_EQ(harness.takeTexts(), std::vector<std::string>{"You cannot change the party order during a battle or a "
                                                          "Tower challenge. row. Dizirud 2 of 3"});
  EXPECT_EQ(game.state.party[0].nickname, "Pip");
}

TEST_F(PartyScreen, HeldItemsAreGivenFromTheStockAndTakenBack) {
  party(2);
  // The counts are above zero, so the refusal is due to the kind of item: neither of these can be
  // given.
  game.state.inventory = {{"pt_hm01", 2}, {"towerpoint", 5}};
  harness.chooseRow("teamchoice:1", std::vector<std::string>(6, "row"), 3);
  // A refusal keeps the action list on its row.
  EXPECT_EQ(harness.takeTexts(), std::vector<std::string>{"You have no items to give in your Bag. row. 4 of 6"});
  // The give list leaves out pt_hm01 despite its count of 2, and also Potion, which has none in
  // stock.
  game.state.inventory = {{"everstone", 1}, {"potion", 0}, {"pt_hm01", 2}, {"exp_share", 3}};
  harness.chooseRow("teamchoice:1", std::vector<std::string>(6, "row"), 3);
  EXPECT_EQ(game.menus().current(), "hold:1");
  EXPECT_EQ(game.menus().rows(), (std::vector<std::string>{"Everstone, 1", "Exp. Share, 3"}));
  game.takeOutputs();
  harness.chooseRow("hold:1", game.menus().rows(), 1);
  EXPECT_EQ(game.state.party[1].heldItem, "exp_share");
  EXPECT_EQ(game.state.inventory["exp_share"], 2);
  // Giving to a member who already holds something is an exchange: Exp. Share goes back from 2 to
  // 3 and Everstone drops from 1 to 0.
  harness.chooseRow("hold:1", {"Everstone, 1", "Exp. Share, 2"}, 0);
  EXPECT_EQ(game.state.party[1].heldItem, "everstone");
  EXPECT_EQ(game.state.inventory["exp_share"], 3);
  EXPECT_EQ(game.state.inventory["everstone"], 0);
  EXPECT_THROW(harness.chooseRow("hold:1", {"a", "b", "c"}, 2), std::out_of_range);
  game.takeOutputs();

  harness.chooseRow("teamchoice:1", std::vector<std::string>(6, "row"), 4);
  EXPECT_EQ(harness.takeTexts(), std::vector<std::string>{"Put Everstone in your Bag."});
  EXPECT_EQ(game.state.inventory["everstone"], 1);
  EXPECT_TRUE(game.state.party[1].heldItem.empty());
  harness.chooseRow("teamchoice:1", std::vector<std::string>(6, "row"), 4);
  EXPECT_EQ(harness.takeTexts(), std::vector<std::string>{"Holding nothing. row. 5 of 6"});
  // Everstone is back in stock, so the refusal below comes from the battle and not from an empty
  // list.
  game.battle.running = true;
  harness.chooseRow("teamchoice:1", std::vector<std::string>(6, "row"), 3);
  EXPECT_EQ(harness.takeTexts(), std::vector<std::string>{"Held items are changed outside battles and Vodara Zozuv "
                                                          "challenges. row. 4 of 6"});
}

TEST_F(PartyScreen, TakingAHeldItemIntoAFullBagIsRefusedAndTheItemStaysHeld) {
  party(1);
  game.state.party[0].heldItem = "everstone";
  // The Bag takes at most 9999 of this item. One more is refused with nothing changed, while from
  // 9998 the same take succeeds and ends exactly at the limit.
  game.state.inventory = {{"everstone", 9999}};
  harness.chooseRow("teamchoice:0", std::vector<std::string>(6, "row"), 4);
  EXPECT_EQ(harness.takeTexts(), std::vector<std::string>{"There is no room for this item in your Bag. row. 5 of 6"});
  EXPECT_EQ(game.state.party[0].heldItem, "everstone");
  EXPECT_EQ(game.state.inventory["everstone"], 9999);
  game.state.inventory["everstone"] = 9998;
  harness.chooseRow("teamchoice:0", std::vector<std::string>(6, "row"), 4);
  EXPECT_EQ(game.state.inventory["everstone"], 9999);
  EXPECT_TRUE(game.state.party[0].heldItem.empty());
}

TEST_F(PartyScreen, ProfileSectionsOpenTablesAndTheMoveListRemembersItsOrigin) {
  party(1);
  game.feature<PartyOperations>().openPartyProfile(0);
  EXPECT_EQ(game.menus().current(), "profile:0");
  EXPECT_EQ(game.menus().rows().size(), 9u);
  // Opening the moves from the profile sets movesFromProfile, and Back then leads to the profile.
  harness.chooseRow("profile:0", game.menus().rows(), 3);
  EXPECT_EQ(game.menus().current(), "moves:0");
  EXPECT_TRUE(game.feature<PartyFeature>().movesFromProfile);
  EXPECT_EQ(game.menus().rows(), (std::vector<std::string>{"Tackle, PP 35 of 35", "Growl, PP 40 of 40"}));
  game.action(Action::Back);
  EXPECT_EQ(game.menus().current(), "profile:0");
  harness.chooseRow("profile:0", game.menus().rows(), 0);
  ASSERT_TRUE(game.table().tableViewOpen());
  EXPECT_EQ(game.screen().tableView->view.table.rows.at(4), std::vector<std::string>{"30 out of 40"});
  // Drawing the table again looks the member up in the party, so an emptied party throws instead
  // of showing old values.
  game.state.party.clear();
  EXPECT_THROW(game.table().renderTableView(), std::out_of_range);
}

}  // namespace
}  // namespace yorl
