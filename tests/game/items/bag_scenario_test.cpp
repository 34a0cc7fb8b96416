// A headless walk by input actions: talking to a shop clerk, buying Potions, using a Repel from the Bag's quick
// action menu and restoring a move's PP with an Ether; the end state holds the bought Potions, the Repel steps and
// the PP. And what needs the game's own answers: the Escape Rope, which leaves a cave for the last rest point through
// the game's room change, and a target row described by the game's describe action.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/base/feature_groups.h"
#include "game/base/terms.h"
#include "game/items/bag_fixture.h"
#include "game/links/party_links.h"

namespace yorl {
namespace {

using test::PartyHarness;

// Moves the focus of the open menu to the row whose key is the item and confirms it.
void confirmItemRow(test::PlayedGame& game, const std::string& item) {
  const std::vector<std::string>& listed = game.findFeature<ItemsFeature>()->inventoryList;
  const auto found = std::find(listed.begin(), listed.end(), item);
  ASSERT_NE(found, listed.end()) << item;
  const auto wanted = static_cast<std::int32_t>(found - listed.begin());
  while (game.menus().selection() != wanted) game.action(Action::Down);
  game.action(Action::Confirm);
}

TEST(BagScenario, BuyPotionsUseARepelAndRestorePpWithAnEther) {
  PartyHarness harness;
  test::PlayedGame& game = *harness.game;
  State saved;
  Zevuduz ada = PartyHarness::member(test::kPartyForty, 40);
  ada.nickname = "Ada";
  ada.moves = {{"tackle", 12, 0, {}}, {"growl", 40, 0, {}}};
  saved.party = {ada};
  saved.inventory = {{"potion", 1}, {"repel", 1}, {"ether", 1}};
  saved.money = 1000;
  game.restoreState(saved);
  const Actor& clerk = test::addShopRoom(harness, "shop");
  game.takeOutputs();

  game.feature<WorldOperations>().answerByRole(clerk);
  ASSERT_EQ(game.menus().current(), "shoproot");
  game.action(Action::Confirm);
  ASSERT_EQ(game.menus().current(), "shop");
  confirmItemRow(game, "potion");
  ASSERT_EQ(game.menus().current(), "purchaseqty");
  game.action(Action::Up);
  game.action(Action::Up);
  game.action(Action::Confirm);
  ASSERT_EQ(game.menus().current(), "purchaseconfirm");
  game.takeOutputs();
  game.action(Action::Confirm);
  EXPECT_EQ(harness.takeTexts().back(), "Bought 3 × Potion. Total price: 900 Riredorided. Balance: 100 Riredorided.");
  EXPECT_EQ(game.state.inventory.at("potion"), 4);
  EXPECT_EQ(game.state.money, 100);

  game.action(Action::Back);
  game.action(Action::Back);
  game.action(Action::Bag);
  ASSERT_EQ(game.menus().current(), "inventory");
  game.takeOutputs();
  confirmItemRow(game, "repel");
  // A travel item opens its quick action menu; its first row uses it.
  ASSERT_EQ(game.menus().current(), "shortcutitem:repel");
  game.action(Action::Confirm);
  EXPECT_EQ(harness.takeTexts().back(), "Used Repel.");
  EXPECT_EQ(game.state.repel, 100);
  EXPECT_EQ(game.state.inventory.at("repel"), 0);

  game.action(Action::Bag);
  confirmItemRow(game, "ether");
  // An Ether can be held too, so "Use now" comes first.
  ASSERT_EQ(game.menus().current(), "itemaction:ether");
  game.action(Action::Confirm);
  ASSERT_EQ(game.menus().current(), "itemtarget:ether");
  game.action(Action::Confirm);
  ASSERT_EQ(game.menus().current(), "itemmove:ether:0");
  game.takeOutputs();
  game.action(Action::Confirm);
  EXPECT_EQ(harness.takeTexts().back(), "Used Ether. PP was restored.");
  EXPECT_EQ(game.state.party[0].moves[0].pp, 22);
  EXPECT_EQ(game.state.inventory.at("ether"), 0);
}

// The Escape Rope leaves the cave through the core's room change: a game over the party content, an empty Bag.
struct RopeGame {
  PartyHarness harness;
  test::PlayedGame& game = *harness.game;

  RopeGame() {
    game.state.party = {PartyHarness::member(test::kPartyForty, 40)};
    game.state.inventory.clear();
  }

  std::vector<std::string> use(const std::string& item) {
    game.takeOutputs();
    harness.items().useItem(item, -1);
    return harness.takeTexts();
  }
};

TEST(BagItemHandler, TheEscapeRopeLeadsOutOfCavesToTheLastRestPoint) {
  RopeGame outside;
  outside.game.state.inventory["escape_rope"] = 1;
  EXPECT_EQ(outside.use("escape_rope"), std::vector<std::string>{"You do not need an Escape Rope here."});
  EXPECT_EQ(outside.game.state.inventory.at("escape_rope"), 1);

  struct Case {
    std::set<std::string> flags;
    std::string destination;
  };
  const Case cases[] = {{{}, "home"}, {{"rest:grotto", "rest:home", "cycling"}, "home"}};
  for (const Case& c : cases) {
    RopeGame bag;
    test::enterCave(bag.harness);
    bag.game.state.flags = c.flags;
    bag.game.state.x = 9;
    bag.game.state.inventory["escape_rope"] = 1;
    const std::vector<std::string> said = bag.use("escape_rope");
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.front(), "Used Escape Rope.");
    EXPECT_EQ(bag.game.state.map, c.destination);
    EXPECT_EQ(bag.game.state.x, 3);
    EXPECT_EQ(bag.game.state.y, 2);
    EXPECT_EQ(bag.game.state.inventory.at("escape_rope"), 0);
  }
}

// The Bag's target list over a game: a team of Ada, Cy and an Egg, and the help and description the game gives a
// row.
struct TargetHelpGame {
  PartyHarness harness;
  test::PlayedGame& game = *harness.game;
  ItemsFeature& party = harness.items();

  TargetHelpGame() {
    Zevuduz ada = PartyHarness::member(test::kPartyForty, 40);
    ada.nickname = "Ada";
    Zevuduz cy = PartyHarness::member(test::kPartyFortyOne, 41);
    cy.nickname = "Cy";
    Zevuduz egg = PartyHarness::member(test::kPartyForty, 0);
    egg.eggSteps = 200;
    game.state.party = {ada, cy, egg};
    game.state.inventory = {{"potion", 2}, {"ether", 1}, {"antidote", 4}, {"repel", 1}, {"rare_candy", 1}};
    game.takeOutputs();
  }

  // The outputs of the help action on one row of the open menu.
  std::vector<GameOutput> help(int row) {
    game.takeOutputs();
    game.menus().select(row);
    game.menuEntryHelp();
    return game.takeOutputs();
  }
  std::string itemHelp(const std::string& item) const {
    return localizedItemName(game.localization, item) + ". " + localizedItemDescription(game.localization, item);
  }
};

TEST(BagHelp, ATargetListNamesTheItemAndTheTargetWithoutASound) {
  TargetHelpGame help;
  help.party.useBagItem("potion");
  ASSERT_EQ(help.game.menus().current(), "itemtarget:potion");
  const std::vector<GameOutput> heard = help.help(1);
  ASSERT_EQ(heard.size(), 1U);
  EXPECT_EQ(heard[0].text,
            help.itemHelp("potion") + " Target: " +
                help.game.featureContext().links.get<ZevuduzTexts>().describeZevuduz(help.game.state.party[1]));
  EXPECT_TRUE(heard[0].cues.empty());

  // Describing the row reads the item alone.
  help.game.takeOutputs();
  help.game.action(Action::DescribeLocation);
  const std::vector<std::string> said = help.harness.takeTexts();
  ASSERT_FALSE(said.empty());
  EXPECT_EQ(said.back(), help.itemHelp("potion"));
}

}  // namespace
}  // namespace yorl
