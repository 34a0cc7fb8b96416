// The Vodara Zozuv menus: the picks with their refusals, leaving, and the prize exchange. (Which menus open and their
// language are in the party scenario tests, where the game switches the language.)
#include <gtest/gtest.h>

#include "game/party/party_menu_bench.h"
#include "game/tower/tower_feature.h"

namespace yorl {
namespace {

using test::BenchGame;
using test::PartyMenuBench;

// Each test gets a fresh bench with a team of four, two of them of the same species. Starting a
// challenge is replaced by a callback that records the team.
class TowerMenus : public ::testing::Test {
 protected:
  // The harness must stay declared before the two references: members are initialised in
  // declaration order, and both references are bound through it.
  PartyMenuBench harness;
  BenchGame& game = harness.game;
  TowerFeature& tower = *game.findFeature<TowerFeature>();
  // One entry per started challenge, so its size also shows how often a start went through.
  std::vector<std::vector<Zevuduz>> begun;

  void SetUp() override {
    tower.beginTowerChallenge = [this](std::vector<Zevuduz> team) { begun.push_back(std::move(team)); };
    // The second argument ends up as hp and differs for each member, so a test can tell the two of
    // the same species apart.
    game.state.party = {PartyMenuBench::member(test::kPartyForty, 30), PartyMenuBench::member(test::kPartyForty, 31),
                        PartyMenuBench::member(test::kPartyFortyOne, 32), PartyMenuBench::member(25, 33)};
  }

  // Rows count from 0 in whichever menu is open. A test that depends on a particular menu has to
  // assert it first.
  void pick(int row) {
    game.menus().select(row);
    game.choose();
  }
};

TEST_F(TowerMenus, PicksRefuseASecondOfASpeciesAndStartWithExactlyThreeInPickOrder) {
  tower.openTowerRoot();
  pick(0);
  ASSERT_EQ(game.menus().current(), "towerpick");
  EXPECT_EQ(game.menus().rows().back(), "Start with this selection, 0 of 3");
  game.takeOutputs();
  // Rows 0 to 3 are the team and row 4 starts. Picking 3 and then 0 leaves {3, 0}; row 1 is
  // refused because it shares its species with row 0.
  pick(3);
  pick(0);
  pick(1);
  EXPECT_EQ(harness.takeTexts().back(), "You can enter only one Dizirud of each species.");
  EXPECT_EQ(tower.picks(), (std::vector<std::int32_t>{3, 0}));
  EXPECT_EQ(game.menus().rows()[0], "Seedlet, selected");
  pick(4);
  EXPECT_EQ(harness.takeTexts().back(), "Choose exactly three Dizirud.");
  // Choosing a picked row again puts it back, so {3, 0} becomes {3}, which frees the species for
  // row 1.
  pick(0);
  EXPECT_EQ(tower.picks(), std::vector<std::int32_t>{3});
  pick(1);
  pick(2);
  // With {3, 1, 2} picked, row 0 breaks two rules: the team is full and its species is taken. The
  // full team is the refusal that is heard.
  pick(0);
  EXPECT_EQ(harness.takeTexts().back(), "You have already selected three Dizirud.");
  pick(4);
  ASSERT_EQ(begun.size(), 1u);
  ASSERT_EQ(begun[0].size(), 3u);
  // The hp values 33, 31, 32 belong to rows 3, 1, 2: the team is handed over in pick order, not in
  // party order.
  EXPECT_EQ(begun[0][0].hp, 33);
  EXPECT_EQ(begun[0][1].hp, 31);
  EXPECT_EQ(begun[0][2].hp, 32);
  // The egg is set after the first challenge, so the picks are emptied and the menu is built again
  // before row 1 is tried.
  game.state.party[1].eggSteps = 10;
  tower.picks().clear();
  tower.towerPickMenu();
  pick(1);
  EXPECT_EQ(harness.takeTexts().back(), "An Egg cannot battle in the Vodara Zozuv.");
  // Four members and the start row fill indexes 0 to 4, so index 5 must throw rather than be
  // ignored.
  EXPECT_THROW(harness.chooseRow("towerpick", std::vector<std::string>(6, "row"), 5), std::out_of_range);
}

// A pick or a put-back is said on the row just chosen, and the rebuilt list stays there; a refused pick leaves the
// focus where it was.
TEST(TowerPickFocus, APickIsConfirmedOnItsOwnRowAndTheFocusStays) {
  const struct {
    const char* language;
    std::vector<std::string> heard;
  } cases[] = {
      {"en", {"Emberkit, selected. 3 of 5", "Emberkit. 3 of 5", "You can enter only one Dizirud of each species."}},
      {"de", {"Glutechse, gewählt. 3 von 5", "Glutechse. 3 von 5", "Du kannst nur ein Dizirud jeder Art einsetzen."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    PartyMenuBench harness(c.language);
    BenchGame& game = harness.game;
    TowerFeature& tower = *game.findFeature<TowerFeature>();
    tower.beginTowerChallenge = [](std::vector<Zevuduz>) {};
    game.state.party = {PartyMenuBench::member(test::kPartyForty, 30), PartyMenuBench::member(test::kPartyForty, 31),
                        PartyMenuBench::member(test::kPartyFortyOne, 32), PartyMenuBench::member(25, 33)};
    tower.openTowerRoot();
    game.menus().select(0);
    game.choose();
    harness.takeTexts();
    const auto pickRow = [&](int row) {
      game.menus().select(row);
      game.choose();
      const std::vector<std::string> texts = harness.takeTexts();
      return texts.empty() ? std::string() : texts.back();
    };
    // Row index 2 is spoken as "3 of 5": positions count from 1, and the start row is included in
    // the total.
    EXPECT_EQ(pickRow(2), c.heard[0]);
    EXPECT_EQ(game.menus().selection(), 2);
    EXPECT_EQ(pickRow(2), c.heard[1]);
    EXPECT_EQ(game.menus().selection(), 2);
    // Row 2 was put back, so this is the only pick, and it makes row 1 a second of its species.
    // The refusal carries no position.
    pickRow(0);
    EXPECT_EQ(game.menus().selection(), 0);
    EXPECT_EQ(pickRow(1), c.heard[2]);
    EXPECT_EQ(game.menus().selection(), 1);
  }
}

TEST_F(TowerMenus, EntryNeedsThreeAndLeavingClearsTheMenuBeforeSpeaking) {
  // Two members are one short of a team, so the same root row leads to "towerentry" instead of the
  // pick list.
  game.state.party.resize(2);
  tower.openTowerRoot();
  pick(0);
  EXPECT_EQ(game.menus().current(), "towerentry");
  EXPECT_EQ(harness.takeTexts().back(), "You need three Dizirud. Rental teams are also available.");
  harness.chooseRow("towerabort", {"Continue", "Leave"}, 0);
  EXPECT_TRUE(game.menus().current().empty());
  EXPECT_EQ(harness.takeTexts(), std::vector<std::string>{"Continue the challenge."});
}

TEST_F(TowerMenus, PrizesCostBattlePointsAndNeedRoomInTheBag) {
  struct Case {
    int row;
    std::int32_t points;
    std::int32_t held;
    std::string text;
    std::int32_t pointsAfter;
  };
  const std::vector<Case> cases = {
      {0, 2, 0, "Received Gold Berry. Battle Points remaining: 0.", 0},
      {4, 47, 0, "You need more Battle Points for that prize.", 47},
      {4, 50, 9999, "There is not enough room in your Bag for this prize. You keep your Battle Points.", 50},
      {7, 12, 0, "Battle Points: 12.", 12},
  };
  const std::vector<std::string> items = {"goldberry",   "mysteryberry", "miracleberry", "ultraball",
                                          "choice_band", "choice_scarf", "focus_sash",   "none"};
  for (const Case& c : cases) {
    game.state.inventory = {{"towerpoint", c.points}};
    // Only the case with a full stack looks up an item name: row 4 gives "choice_band" with 9999
    // held. The "none" entry just keeps the list in step with the rows.
    if (c.held > 0) game.state.inventory[items[static_cast<std::size_t>(c.row)]] = c.held;
    harness.chooseRow("towerprizes", std::vector<std::string>(9, "row"), c.row);
    EXPECT_EQ(harness.takeTexts(), std::vector<std::string>{c.text}) << c.row;
    // Indexing yields 0 for an absent key, so the check after spending 2 of 2 points holds whether
    // the entry is kept at 0 or removed.
    EXPECT_EQ(game.state.inventory["towerpoint"], c.pointsAfter) << c.row;
    if (c.row == 0) {
      EXPECT_EQ(game.state.inventory["goldberry"], 1);
    }
  }
}

}  // namespace
}  // namespace yorl
