// The spoken shop: its root by clerk, why an item cannot be bought, the quantity within its limits, the purchase
// and its receipt, the way back to the goods from the game menu, and the prize clerk's exchange.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "game/base/feature_groups.h"
#include "game/items/bag_fixture.h"
#include "game/items/items_feature.h"

namespace yorl {
namespace {

using test::PartyHarness;

// Chooses the shop list's row of an item.
void chooseGoods(PartyHarness& harness, const std::string& item) {
  test::PlayedGame& game = *harness.game;
  const std::vector<std::string>& goods = game.findFeature<ItemsFeature>()->inventoryList;
  const auto found = std::find(goods.begin(), goods.end(), item);
  ASSERT_NE(found, goods.end()) << item;
  game.menus().select(static_cast<std::int32_t>(found - goods.begin()));
  game.choose();
}

// The row the open menu is focused on.
std::string focusedRow(test::PlayedGame& game) {
  return game.menus().rows().at(static_cast<std::size_t>(game.menus().selection()));
}

// Opens the shop of a clerk of the role with the money given and picks the Potions from its goods.
void pickPotionsAt(PartyHarness& harness, const std::string& role, std::int32_t money) {
  test::PlayedGame& game = *harness.game;
  test::addShopRoom(harness, role);
  game.state.money = money;
  game.feature<PartyOperations>().openShop("clerk");
  harness.chooseRow("shoproot", game.menus().rows(), 0);
  chooseGoods(harness, "potion");
}

TEST(ShopMenus, TheClerksRoleDecidesTheRoot) {
  struct Case {
    const char* role;
    std::vector<std::string> rows;
  };
  const Case cases[] = {{"shop", {"Buy", "Sell"}}, {"vending", {"Buy"}}};
  for (const Case& c : cases) {
    PartyHarness harness;
    const Actor& clerk = test::addShopRoom(harness, c.role);
    harness.game->feature<WorldOperations>().answerByRole(clerk);
    ASSERT_EQ(harness.game->menus().current(), "shoproot") << c.role;
    EXPECT_EQ(harness.game->menus().rows(), c.rows) << c.role;
  }
}

TEST(ShopMenus, TheShopListOffersTheStockAtItsPrice) {
  PartyHarness harness;
  test::addShopRoom(harness, "shop");
  harness.game->feature<PartyOperations>().openShop("clerk");
  harness.chooseRow("shoproot", harness.game->menus().rows(), 0);
  ASSERT_EQ(harness.game->menus().current(), "shop");
  EXPECT_EQ(harness.game->findFeature<ItemsFeature>()->inventoryList,
            (std::vector<std::string>{"ether", "potion", "repel"}));
  EXPECT_EQ(harness.game->menus().rows()[1], "Potion, 300 Riredorided");
}

TEST(ShopMenus, AnItemThatCannotBeBoughtSaysWhy) {
  struct Case {
    const char* what;
    std::int32_t money;
    std::int32_t potions;
    const char* item;
    std::string said;
  };
  const Case cases[] = {
      {"no room", 1000, 9999, "potion", "There is no room for this item in your Bag."},
      {"money first", 0, 9999, "potion", "Not enough Riredorided."},
      {"too little money", 299, 0, "potion", "Not enough Riredorided."},
      {"not in stock", 1000, 0, "elixir", "You cannot buy this item here right now."},
  };
  for (const Case& c : cases) {
    PartyHarness harness;
    test::addShopRoom(harness, "shop");
    harness.game->state.money = c.money;
    harness.game->state.inventory = {{"potion", c.potions}};
    harness.game->feature<PartyOperations>().openShop("clerk");
    harness.game->takeOutputs();
    auto& party = harness.items();
    party.purchaseAvailability(c.item);
    EXPECT_EQ(harness.takeTexts(), std::vector<std::string>{c.said}) << c.what;
    EXPECT_EQ(harness.game->menus().current(), "shoproot") << c.what;
    EXPECT_EQ(harness.game->state.money, c.money) << c.what;
  }
}

TEST(ShopMenus, TheQuantityStaysWithinWhatCanBeBought) {
  PartyHarness harness;
  test::PlayedGame& game = *harness.game;
  pickPotionsAt(harness, "shop", 900);
  ASSERT_EQ(game.menus().current(), "purchaseqty");
  EXPECT_EQ(game.menus().rows(),
            std::vector<std::string>{"Potion: buy 1 out of at most 3, total price 300 Riredorided"});
  struct Step {
    Action action;
    std::int32_t quantity;
  };
  const Step steps[] = {{Action::Down, 1}, {Action::Right, 3}, {Action::Up, 3}, {Action::Left, 1}, {Action::Up, 2}};
  for (const Step& step : steps) {
    game.action(step.action);
    EXPECT_EQ(harness.items().shopVisit().purchaseQuantity, step.quantity);
  }
  game.action(Action::Confirm);
  ASSERT_EQ(game.menus().current(), "purchaseconfirm");
  EXPECT_EQ(game.menus().rows(), (std::vector<std::string>{"Buy 2 × Potion for 600 Riredorided", "Do not buy"}));
  game.menus().select(1);
  game.choose();
  EXPECT_EQ(game.menus().current(), "purchaseqty");
  EXPECT_EQ(game.state.money, 900);

  // The money is gone before the next step: the list returns with the notice.
  game.state.money = 0;
  game.takeOutputs();
  game.action(Action::Up);
  EXPECT_EQ(game.menus().current(), "shop");
  EXPECT_EQ(harness.takeTexts().back(),
            "This purchase is unavailable right now. Check your funds, Bag space and the shop’s stock.");
}

TEST(ShopMenus, AConfirmedPurchaseIsCheckedAgainAndSpeaksItsReceipt) {
  PartyHarness harness;
  test::PlayedGame& game = *harness.game;
  game.state.inventory = {{"potion", 2}};
  pickPotionsAt(harness, "shop", 1000);
  game.action(Action::Up);
  game.action(Action::Confirm);
  game.menus().select(0);
  game.takeOutputs();
  game.choose();
  EXPECT_EQ(game.menus().current(), "shop");
  // Back on the goods just bought, the second of the list.
  EXPECT_EQ(focusedRow(game), "Potion, 300 Riredorided");
  EXPECT_EQ(harness.takeTexts().back(), "Bought 2 × Potion. Total price: 600 Riredorided. Balance: 400 Riredorided.");
  EXPECT_EQ(game.state.inventory.at("potion"), 4);
  EXPECT_EQ(game.state.money, 400);

  // A confirmation that no longer holds is refused when it is carried out.
  chooseGoods(harness, "potion");
  game.action(Action::Confirm);
  game.state.money = 100;
  game.menus().select(0);
  game.takeOutputs();
  game.choose();
  EXPECT_EQ(harness.takeTexts().back(),
            "This purchase is unavailable. Check your funds, Bag space and the shop’s stock.");
  EXPECT_EQ(focusedRow(game), "Potion, 300 Riredorided");
  EXPECT_EQ(game.state.inventory.at("potion"), 4);
  EXPECT_EQ(game.state.money, 100);
}

// The game menu opened over the shop's goods: Escape on it gives the goods back on their row, and a purchase there
// buys what the row says. Once another screen opened over it (the Bag, which lists its own items in the list the
// goods are read from), Escape leaves for the room instead, with nothing of the shop left open.
TEST(ShopMenus, TheGameMenuOverTheGoodsGoesBackToThemUnlessAnotherScreenOpenedOverIt) {
  struct Case {
    const char* name;
    bool bag;
  };
  for (const Case& c : {Case{"the game menu alone", false}, Case{"the Bag opened from it", true}}) {
    SCOPED_TRACE(c.name);
    PartyHarness harness;
    test::PlayedGame& game = *harness.game;
    // The Bag holds one item, which its list would put first: not the goods' second row.
    game.state.inventory = {{"ether", 1}};
    const Actor& clerk = test::addShopRoom(harness, "shop");
    game.state.money = 1000;
    game.feature<WorldOperations>().answerByRole(clerk);
    harness.chooseRow("shoproot", game.menus().rows(), 0);
    ASSERT_EQ(game.menus().current(), "shop");
    game.menus().select(1);
    ASSERT_EQ(focusedRow(game), "Potion, 300 Riredorided");
    game.action(Action::MainMenu);
    ASSERT_EQ(game.menus().current(), "main");
    if (c.bag) {
      const std::vector<std::string>& entries = game.menus().menuEntryIds();
      game.menus().select(
          static_cast<std::int32_t>(std::find(entries.begin(), entries.end(), "inventory") - entries.begin()));
      game.action(Action::Confirm);
      ASSERT_EQ(game.menus().current(), "inventory");
      game.action(Action::Back);
      ASSERT_EQ(game.menus().current(), "main");
    }
    game.takeOutputs();
    game.action(Action::Back);
    if (c.bag) {
      EXPECT_EQ(game.menus().current(), "");
      EXPECT_EQ(harness.takeTexts(), std::vector<std::string>{"Back."});
      EXPECT_EQ(game.leftOpen(), std::vector<std::string>{});
      continue;
    }
    ASSERT_EQ(game.menus().current(), "shop");
    EXPECT_EQ(harness.takeTexts(), std::vector<std::string>{"Potion, 300 Riredorided. 2 of 3"});
    game.action(Action::Confirm);
    ASSERT_EQ(game.menus().current(), "purchaseqty");
    game.action(Action::Confirm);
    ASSERT_EQ(game.menus().current(), "purchaseconfirm");
    game.menus().select(0);
    game.action(Action::Confirm);
    EXPECT_EQ(game.state.inventory, (std::map<std::string, std::int32_t>{{"ether", 1}, {"potion", 1}}));
    EXPECT_EQ(game.state.money, 700);
    EXPECT_EQ(focusedRow(game), "Potion, 300 Riredorided");
  }
}

TEST(ShopMenus, AVendingMachineSpeaksItsReceiptWithTheDispensingSoundAndTheRow) {
  PartyHarness harness;
  test::PlayedGame& game = *harness.game;
  pickPotionsAt(harness, "vending", 300);
  game.action(Action::Confirm);
  game.menus().select(0);
  game.takeOutputs();
  game.choose();
  const std::vector<GameOutput> outputs = game.takeOutputs();
  ASSERT_EQ(outputs.size(), 1u);
  EXPECT_TRUE(outputs[0].text.starts_with(
      "Clunk! 1 × Potion in the collection tray. Total price: 300 Riredorided. Balance: 0 Riredorided."))
      << outputs[0].text;
  EXPECT_EQ(outputs[0].sounds, std::vector<std::string>{"vending.dispense"});
  EXPECT_EQ(game.menus().current(), "shop");
  EXPECT_EQ(focusedRow(game), "Potion, 300 Riredorided");
  EXPECT_TRUE(outputs[0].positionAnnouncement);
  // The list's own words were replaced by the receipt, not kept to come later: nothing is left queued behind the
  // machine, which would keep the game from saving and speak the list again at the next character.
  EXPECT_EQ(game.leftOpen(), std::vector<std::string>{});
  EXPECT_TRUE(game.isSafePoint());
}

TEST(ShopMenus, ThePrizeClerkOpensTheBattlePointExchange) {
  PartyHarness harness;
  test::PlayedGame& game = *harness.game;
  const Actor& clerk = test::addShopRoom(harness, "towerprizes");
  game.state.inventory = {{"towerpoint", 5}};
  game.feature<WorldOperations>().answerByRole(clerk);
  ASSERT_EQ(game.menus().current(), "towerprizes");
  ASSERT_EQ(game.menus().rows().size(), 8u);
  EXPECT_EQ(game.menus().rows()[3], "Ultra Ball, 3 Battle Points");
  EXPECT_EQ(game.menus().rows()[7], "Balance");
  game.menus().select(3);
  game.takeOutputs();
  game.choose();
  EXPECT_EQ(harness.takeTexts(), std::vector<std::string>{"Received Ultra Ball. Battle Points remaining: 2."});
  // The clerk sells nothing from a stock list.
  EXPECT_FALSE(harness.items().isItemOnOffer("potion"));
}

TEST(ShopMenus, GermanRowsAndReceipt) {
  PartyHarness harness("de");
  test::PlayedGame& game = *harness.game;
  test::addShopRoom(harness, "shop");
  game.state.money = 300;
  game.state.inventory = {{"potion", 9999}};
  game.feature<PartyOperations>().openShop("clerk");
  EXPECT_EQ(game.menus().rows(), (std::vector<std::string>{"Kaufen", "Verkaufen"}));
  harness.chooseRow("shoproot", game.menus().rows(), 0);
  game.takeOutputs();
  chooseGoods(harness, "potion");
  EXPECT_EQ(harness.takeTexts(), std::vector<std::string>{"In deinem Beutel ist kein Platz für dieses Item."});
}

}  // namespace
}  // namespace yorl
