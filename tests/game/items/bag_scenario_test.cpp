// A headless walk by input actions: talking to a shop clerk, buying Potions, using a Repel from the Bag's quick
// action menu and
// restoring a move's PP with an Ether; the end state holds the bought Potions, the Repel steps and the PP.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/base/feature_groups.h"
#include "game/items/bag_fixture.h"

namespace yorl {
namespace {

using test::PartyHarness;

// Moves the focus of the open menu to the row whose key is the item and confirms it.
void confirmItemRow(Game& game, const std::string& item) {
  const std::vector<std::string>& listed = game.findFeature<ItemsFeature>()->inventoryList;
  const auto found = std::find(listed.begin(), listed.end(), item);
  ASSERT_NE(found, listed.end()) << item;
  const auto wanted = static_cast<std::int32_t>(found - listed.begin());
  while (game.menus().selection() != wanted) game.action(Action::Down);
  game.action(Action::Confirm);
}

TEST(BagScenario, BuyPotionsUseARepelAndRestorePpWithAnEther) {
  PartyHarness harness;
  Game& game = *harness.game;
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
  EXPECT_EQ(harness.takeTexts().back(), "Bought 3 × Potion. Total price: 900. Balance: 100 Riredorided.");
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

}  // namespace
}  // namespace yorl
