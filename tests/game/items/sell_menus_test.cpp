// Selling at a shop: the sell list flat or by group and which Bag items it leaves out, the sale quantity and its
// keys, the sale with its receipt, the last item sold, and the shops that never buy.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "game/base/feature_groups.h"
#include "game/items/bag_fixture.h"
#include "tests/game/room_questions_stub.h"

namespace yorl {
namespace {

using test::PartyHarness;

// Thirteen items a shop buys, in seven groups, and some it never lists.
const std::map<std::string, std::int32_t> kSellableBag = {
    {"potion", 2},
    {"antidote", 1},
    {"ether", 1},
    {"elixir", 1},
    {"ball", 1},
    {"greatball", 1},
    {"dire_hit", 1},
    {"oran_berry", 1},
    {"charcoal", 1},
    {"iron", 1},
    {"firestone", 1},
    {"escape_rope", 1},
    {"max_repel", 1},
    // A berry category shops do not buy, a quest item, a valuable without a price, an item the Bag has none of.
    {"chople_berry", 4},
    {"compass", 1},
    {"hyperpotion", 0},
};

// Opens the sell list of a shop clerk from the shop root.
void openSale(PartyHarness& harness, const std::map<std::string, std::int32_t>& bag, const std::string& role = "shop") {
  // The clerk must stand in the room before the shop is opened, and the Bag must be filled before
  // the list is built from it. Opening the list directly skips the root's Sell row, which lets a
  // vending machine, whose root has none, reach the sale too. The empty argument names no group,
  // so the Bag's contents decide between the flat list and the group menu.
  test::PlayedGame& game = *harness.game;
  test::addShopRoom(harness, role);
  game.state.inventory = bag;
  game.feature<PartyOperations>().openShop("clerk");
  harness.items().openSellList("");
}

// Without Max Repel the Bag has exactly twelve sellable items, the largest number still shown as
// one list. The three entries at the end of the Bag count towards neither side of the limit.
TEST(SellMenus, TwelveSellableItemsAreOneListAndThirteenAreGrouped) {
  PartyHarness flat;
  std::map<std::string, std::int32_t> twelve = kSellableBag;
  twelve.erase("max_repel");
  test::addShopRoom(flat, "shop");
  flat.game->state.inventory = twelve;
  flat.game->feature<PartyOperations>().openShop("clerk");
  // Goes through the root's second row, Sell, instead of the helper, so that this way into the
  // list is covered as well.
  flat.chooseRow("shoproot", flat.game->menus().rows(), 1);
  ASSERT_EQ(flat.game->menus().current(), "sell");
  // The flat list keeps the order of the groups: medicine first, then balls, battle items,
  // berries, held items, training and travel.
  EXPECT_EQ(flat.items().inventoryList,
            (std::vector<std::string>{"antidote", "elixir", "ether", "potion", "ball", "greatball", "dire_hit",
                                      "oran_berry", "charcoal", "firestone", "iron", "escape_rope"}));
  // The sale price is half of the 300 the shop asks for a Potion.
  EXPECT_EQ(flat.game->menus().rows()[3], "Potion, in your Bag: 2, sells for 150 Riredorided each");

  PartyHarness grouped;
  openSale(grouped, kSellableBag);
  test::PlayedGame& game = *grouped.game;
  ASSERT_EQ(game.menus().current(), "sellgroups");
  EXPECT_EQ(game.menus().rows(),
            (std::vector<std::string>{"Medicine and PP", "Zire Balls", "Battle items", "Berries", "Held items",
                                      "Training and evolution", "Travel and finds"}));
  // A group lists only its items; back rebuilds the group menu.
  grouped.chooseRow("sellgroups", game.menus().rows(), 6);
  ASSERT_EQ(game.menus().current(), "sell");
  EXPECT_EQ(grouped.items().inventoryList, (std::vector<std::string>{"escape_rope", "max_repel"}));
  // The visit remembers the open group by its id, not by its row text. Back has to clear it, as
  // checked below, so that the next Back leads to the root.
  EXPECT_EQ(grouped.items().shopVisit().sellGroup, "travel");
  game.action(Action::Back);
  EXPECT_EQ(game.menus().current(), "sellgroups");
  EXPECT_TRUE(grouped.items().shopVisit().sellGroup.empty());
  game.action(Action::Back);
  EXPECT_EQ(game.menus().current(), "shoproot");
}

TEST(SellMenus, TheSaleQuantityKeysStayWithinTheBagCount) {
  struct Case {
    const char* what;
    std::int32_t owned;
    std::int32_t start;
    Action key;
    std::int32_t quantity;
  };
  // Up and Down move by 1, Left and Right by 10, and the result is held between 1 and the count
  // owned: 20 + 10 gives 25 with 25 owned, and 5 - 10 gives 1.
  const Case cases[] = {
      {"one owned, Up", 1, 1, Action::Up, 1},
      {"Right stops at the count", 25, 20, Action::Right, 25},
      {"Left never goes below 1", 25, 5, Action::Left, 1},
      {"Down at 1 stays", 25, 1, Action::Down, 1},
      {"Up adds one", 25, 3, Action::Up, 4},
      {"Right adds ten", 25, 3, Action::Right, 13},
      {"Down takes one", 25, 13, Action::Down, 12},
  };
  for (const Case& c : cases) {
    PartyHarness harness;
    test::PlayedGame& game = *harness.game;
    openSale(harness, {{"potion", c.owned}});
    harness.chooseRow("sell", game.menus().rows(), 0);
    ASSERT_EQ(game.menus().current(), "saleqty") << c.what;
    // The quantity opens at 1, so start - 1 presses of Up reach the start value. The check after
    // the loop makes sure of it before the tested key is pressed.
    for (std::int32_t step = 1; step < c.start; ++step) game.action(Action::Up);
    ASSERT_EQ(harness.items().shopVisit().saleQuantity, std::min(c.start, std::max(c.owned, 1))) << c.what;
    game.action(c.key);
    EXPECT_EQ(harness.items().shopVisit().saleQuantity, c.quantity) << c.what;
    EXPECT_EQ(game.menus().current(), "saleqty") << c.what;
  }
}

TEST(SellMenus, ASaleIsConfirmedAndSpeaksItsReceipt) {
  for (const char* language : {"en", "de"}) {
    PartyHarness harness(language);
    test::PlayedGame& game = *harness.game;
    openSale(harness, {{"potion", 5}, {"antidote", 1}});
    game.state.money = 100;
    // Antidote is listed before Potion, so the Potions are on row 1.
    harness.chooseRow("sell", game.menus().rows(), 1);
    game.action(Action::Up);
    game.action(Action::Up);
    // The comparison with "de" gives 0 or 1 and picks the English or the German text. Three
    // Potions at 150 each make 450.
    const std::vector<std::vector<std::string>> quantity = {{"Potion: sell 3 out of 5, receive 450 Riredorided"},
                                                            {"Trank: 3 von 5 verkaufen, Erlös 450 Riredorided"}};
    EXPECT_EQ(game.menus().rows(), quantity[std::string(language) == "de"]) << language;
    game.action(Action::Confirm);
    ASSERT_EQ(game.menus().current(), "saleconfirm");
    const std::vector<std::vector<std::string>> confirm = {
        {"Do not sell", "Sell 3 × Potion for 450 Riredorided"},
        {"Nicht verkaufen", "3 × Trank für 450 Riredorided verkaufen"}};
    EXPECT_EQ(game.menus().rows(), confirm[std::string(language) == "de"]) << language;
    // "Do not sell" goes back to the quantity.
    game.menus().select(0);
    game.choose();
    EXPECT_EQ(game.menus().current(), "saleqty");
    game.action(Action::Confirm);
    game.menus().select(1);
    game.takeOutputs();
    game.choose();
    const std::vector<GameOutput> outputs = game.takeOutputs();
    ASSERT_FALSE(outputs.empty());
    const std::vector<std::string> receipt = {"Sold 3 × Potion. Received 450 Riredorided. Money: 550 Riredorided.",
                                              "3 × Trank verkauft. Erhalten: 450 Riredorided. Geld: 550 Riredorided."};
    // The receipt is the last output, so it is heard after anything the reopened list says. The
    // money is 100 + 450 = 550.
    EXPECT_EQ(outputs.back().text, receipt[std::string(language) == "de"]) << language;
    EXPECT_EQ(outputs.back().cues, std::vector<AudioEvent>{AudioEvent::ItemPickup}) << language;
    // Two Potions and the Antidote are left to sell, so the list stays open instead of giving way
    // to the root.
    EXPECT_EQ(game.menus().current(), "sell");
    EXPECT_EQ(game.state.money, 550);
    EXPECT_EQ(game.state.inventory.at("potion"), 2);
  }
}

TEST(SellMenus, SellingTheLastItemReturnsToTheRootBeforeTheReceipt) {
  PartyHarness harness;
  test::PlayedGame& game = *harness.game;
  // The Compass cannot be sold, so selling the one Potion leaves nothing for the list although the
  // Bag is not empty.
  openSale(harness, {{"potion", 1}, {"compass", 1}});
  game.state.money = 0;
  harness.chooseRow("sell", game.menus().rows(), 0);
  game.action(Action::Confirm);
  game.menus().select(1);
  game.takeOutputs();
  game.choose();
  EXPECT_EQ(game.menus().current(), "shoproot");
  const std::vector<std::string> said = harness.takeTexts();
  ASSERT_GE(said.size(), 2u);
  // The notice that nothing is left must come before the receipt, so that the result of the sale
  // is the last thing spoken.
  EXPECT_EQ(said[said.size() - 2], "There is nothing in your Bag that this shop can buy right now.");
  EXPECT_EQ(said.back(), "Sold 1 × Potion. Received 150 Riredorided. Money: 150 Riredorided.");
  // The sold-out item keeps its entry with a count of 0; at() would throw if the entry were
  // erased.
  EXPECT_EQ(game.state.inventory.at("potion"), 0);

  // With nothing to sell the list never opens.
  harness.chooseRow("shoproot", game.menus().rows(), 1);
  EXPECT_EQ(game.menus().current(), "shoproot");
  EXPECT_EQ(harness.takeTexts().back(), "There is nothing in your Bag that this shop can buy right now.");
}

TEST(SellMenus, ASaleThatNoLongerHoldsIsRefusedAndChangesNothing) {
  struct Case {
    const char* what;
    const char* role;
    std::function<void(test::PlayedGame&)> meanwhile;
  };
  // Each change takes away one condition of a sale of 2 Potions for 300. With 1 Potion left the
  // count is too small, and with the money 100 below the 32-bit maximum the 300 no longer fit. The
  // vending case changes nothing, because the clerk's role alone rules the sale out.
  const Case cases[] = {
      {"the potions are gone", "shop", [](test::PlayedGame& game) { game.state.inventory["potion"] = 1; }},
      {"the money would overflow", "shop", [](test::PlayedGame& game) { game.state.money = 2147483647 - 100; }},
      {"a vending machine buys nothing", "vending", [](test::PlayedGame&) {}},
      {"the clerk is elsewhere", "shop", [](test::PlayedGame& game) { game.state.map = "home"; }},
      {"a game-server request runs", "shop",
       [](test::PlayedGame& game) { test::roomQuestions(game).waiting = [] { return true; }; }},
  };
  for (const Case& c : cases) {
    PartyHarness harness;
    test::PlayedGame& game = *harness.game;
    openSale(harness, {{"potion", 3}}, c.role);
    // Must come before the change below, or it would undo the overflow case.
    game.state.money = 1000;
    harness.chooseRow("sell", game.menus().rows(), 0);
    game.action(Action::Up);
    game.action(Action::Confirm);
    // Runs while the confirmation is already open, so the sale has to check its conditions again
    // when it is carried out and cannot rely on what held when the menu was built.
    c.meanwhile(game);
    // Taken after the change, which may itself alter the Bag or the money; the comparison below
    // then covers just the refused sale.
    const std::map<std::string, std::int32_t> bag = game.state.inventory;
    const std::int32_t money = game.state.money;
    game.menus().select(1);
    game.takeOutputs();
    game.choose();
    EXPECT_EQ(harness.takeTexts().back(), "This sale is unavailable. Check the quantity and your money balance.")
        << c.what;
    EXPECT_EQ(game.state.inventory, bag) << c.what;
    EXPECT_EQ(game.state.money, money) << c.what;
  }
}

}  // namespace
}  // namespace yorl
