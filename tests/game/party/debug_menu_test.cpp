// The debug menu: only in debug mode, item grants up to the Bag limit, friendship 220 and missing origin data.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/base/feature_groups.h"
#include "game/party/party_fixture.h"

namespace yorl {
namespace {

using test::PartyHarness;

// Each test starts in debug mode with one party member, opens the debug menu through
// SystemMenuOperations and drives it by row number. The rows either act at once, as the item
// grants do, or lead to submenus for friendship and origin data. Results are read from the game
// state and from the spoken texts. Taking the outputs empties them, so a test takes them just
// before the step whose words it checks.
class DebugMenu : public ::testing::Test {
 protected:
  PartyHarness harness;
  // Bound to the game inside harness, so harness has to stay declared above it: members are
  // initialised in declaration order.
  test::PlayedGame& game = *harness.game;

  void SetUp() override {
    game.debugMode = true;
    game.state.party = {PartyHarness::member(test::kPartyForty, 30)};
  }

  // Rows are counted from zero and the call acts on whichever menu is open, so callers check
  // current() before relying on a row's meaning.
  void confirm(int row) {
    game.menus().select(row);
    game.choose();
  }
};

TEST_F(DebugMenu, WithoutDebugModeNothingOpensOrChanges) {
  game.debugMode = false;
  game.action(Action::DebugMenu);
  EXPECT_NE(game.menus().current(), "debug");
  const auto bag = game.state.inventory;
  // Puts the player in front of a debug menu with 25 placeholder rows and picks the Revive row.
  // This shows that the row's handler refuses too, not just the action that opens the menu.
  harness.chooseRow("debug", std::vector<std::string>(25, "row"), 18);
  EXPECT_EQ(game.state.inventory, bag);
}

TEST_F(DebugMenu, GrantsRespectTheBagLimitAndUnlockTravelAids) {
  game.feature<SystemMenuOperations>().debugMenu();
  ASSERT_EQ(game.menus().current(), "debug");
  ASSERT_EQ(game.menus().rows().size(), 25u);
  EXPECT_EQ(game.menus().rows()[18], "Receive Revive (10)");
  EXPECT_EQ(game.menus().rows()[12], "Receive Travel Radio (1)");
  EXPECT_EQ(game.menus().rows()[23], "Set friendship to 220");
  struct Case {
    int row;
    std::string item;
    std::int32_t before;
    std::int32_t after;
    std::string text;
  };
  // A grant is cut to the room left below 9999: from 9995, ten Revives would make 10005, so 4 are
  // received. A full stack still answers, with 0 received.
  const std::vector<Case> cases = {
      {18, "revive", 0, 10, "Revive: received 10. In Bag: 10."},
      {18, "revive", 9995, 9999, "Revive: received 4. In Bag: 9999."},
      {18, "revive", 9999, 9999, "Revive: received 0. In Bag: 9999."},
      {12, "travel_radio", 0, 1, "Travel Radio: received 1. In Bag: 1."},
  };
  for (const Case& c : cases) {
    game.state.inventory[c.item] = c.before;
    game.takeOutputs();
    confirm(c.row);
    EXPECT_EQ(harness.takeTexts(), std::vector<std::string>{c.text}) << c.item << " " << c.before;
    EXPECT_EQ(game.state.inventory[c.item], c.after);
    EXPECT_EQ(game.menus().current(), "debug");
  }
  // Checked once after all the grants, so this doesn't tell which step earned the flags.
  for (const char* flag :
       {"fieldtool:earned:fly", "fieldtool:earned:surf", "fieldtool:earned:whirlpool", "fieldtool:earned:waterfall"}) {
    EXPECT_TRUE(game.state.flags.contains(flag)) << flag;
  }
  // The 25 rows end at index 24, so 25 is the first index past the list.
  EXPECT_THROW(confirm(25), std::exception);
}

TEST_F(DebugMenu, OriginCompletionFillsOnlyOwnHatchedDizirud) {
  Zevuduz own = PartyHarness::member(test::kPartyForty, 30);
  own.trainerId = game.state.trainerId;
  own.caughtBall = "ultraball";
  Zevuduz traded = own;
  traded.trainerId = game.state.trainerId + 1;
  traded.caughtBall.clear();
  Zevuduz egg = own;
  egg.eggSteps = 100;
  egg.caughtBall.clear();
  // Two of these count as incomplete: the first party member, which lacks only its met date, and
  // the stored one, whose ball is cleared below. The traded one has another trainer id, the egg
  // still has steps left, and the nursery is not searched.
  game.state.party = {own, traded, egg};
  game.state.storage = {own};
  game.state.storage[0].caughtBall.clear();
  game.state.storage[0].metDate = "20250101";
  game.state.nursery = {own};
  game.feature<SystemMenuOperations>().debugMenu();
  confirm(24);
  ASSERT_EQ(game.menus().current(), "debug_origin");
  EXPECT_EQ(game.menus().rows()[1], "Complete missing data for 2 Dizirud");
  game.takeOutputs();
  confirm(1);
  EXPECT_EQ(game.menus().current(), "debug");
  EXPECT_EQ(harness.takeTexts().back(), "Origin data completed for 2 Dizirud. Save your game to keep these changes.");
  // Completion fills gaps only. The ultraball and the stored date 20250101 survive, while the
  // empty date and the empty ball get values.
  EXPECT_EQ(game.state.party[0].caughtBall, "ultraball");
  EXPECT_EQ(game.state.party[0].metDate, "20261010");
  EXPECT_TRUE(game.state.party[1].caughtBall.empty());
  EXPECT_TRUE(game.state.party[2].metDate.empty());
  EXPECT_EQ(game.state.storage[0].caughtBall, "ball");
  EXPECT_EQ(game.state.storage[0].metDate, "20250101");
  EXPECT_TRUE(game.state.nursery[0].metDate.empty());
  // A second run finds nothing, although the traded one, the egg and the nursery still have gaps.
  confirm(24);
  EXPECT_EQ(harness.takeTexts(), std::vector<std::string>{"No missing origin data was found for your own Dizirud."});
}

TEST_F(DebugMenu, FriendshipIsSetTo220WithOrWithoutEvolution) {
  game.state.party[0].nickname = "Pip";
  game.state.party.push_back(PartyHarness::member(test::kPartyForty, 10));
  game.state.party[1].eggSteps = 50;
  game.feature<SystemMenuOperations>().debugMenu();
  confirm(23);
  ASSERT_EQ(game.menus().current(), "debug_friendship");
  EXPECT_EQ(game.menus().rows(), (std::vector<std::string>{"Pip (Seedlet), friendship 70", "Dizirud Egg, excluded"}));
  game.takeOutputs();
  // The egg keeps its row, so row numbers match party indexes, but choosing it only speaks the
  // refusal and leaves the list open for the next choice.
  confirm(1);
  EXPECT_EQ(harness.takeTexts(), std::vector<std::string>{"Eggs are excluded from this debug feature."});
  confirm(0);
  ASSERT_EQ(game.menus().current(), "debug_friendship_actions:0");
  confirm(1);
  // The first number is the party index. The second tells the two variants apart: 1 also tries a
  // friendship evolution, 0 sets the value and leaves level and species alone.
  ASSERT_EQ(game.menus().current(), "debug_friendship_confirm:0:1");
  game.takeOutputs();
  confirm(1);
  EXPECT_EQ(game.state.party[0].friendship, 220);
  EXPECT_EQ(game.menus().current(), "debug_friendship");
  const std::vector<std::string> texts = harness.takeTexts();
  // Stops the test before size() - 2 could wrap around on a shorter list.
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[texts.size() - 2], "Pip: friendship set to exactly 220.");
  EXPECT_TRUE(texts.back().starts_with("Friendship evolution is not possible now."));
  // With the egg gone, index 1 in the menu name points past the party. The confirmation has to
  // notice this and ask for a new choice.
  game.state.party.pop_back();
  harness.chooseRow("debug_friendship_confirm:1:0", {"Cancel", "Set"}, 1);
  EXPECT_EQ(harness.takeTexts().front(), "Choose the party Dizirud again.");
  harness.chooseRow("debug_friendship_confirm:0:0", {"Cancel", "Set"}, 1);
  EXPECT_EQ(harness.takeTexts().back(), "Pip: friendship set to exactly 220. Level and species are unchanged.");
}

// Back from the friendship list or the origin question returns to the debug menu, on the row that led there.
TEST_F(DebugMenu, BackFromASubmenuReturnsToTheDebugMenu) {
  Zevuduz unmarked = PartyHarness::member(test::kPartyForty, 30);
  // Gives the player a Dizirud of their own with missing origin data. Without one, row 24 would
  // only answer that nothing is missing.
  unmarked.trainerId = game.state.trainerId;
  game.state.party.push_back(unmarked);
  struct Case {
    int row;
    const char* submenu;
  };
  for (const Case c : {Case{23, "debug_friendship"}, Case{24, "debug_origin"}}) {
    game.feature<SystemMenuOperations>().debugMenu();
    confirm(c.row);
    ASSERT_EQ(game.menus().current(), c.submenu);
    game.takeOutputs();
    game.action(Action::Back);
    EXPECT_EQ(game.menus().current(), "debug") << c.submenu;
    EXPECT_EQ(game.menus().selection(), c.row) << c.submenu;
    const std::vector<std::string> texts = harness.takeTexts();
    EXPECT_TRUE(std::find(texts.begin(), texts.end(), "This is not available yet.") == texts.end()) << c.submenu;
  }
}

}  // namespace
}  // namespace yorl
