// The commerce act at a content shop: offers in the three currencies, the receipts of a shop and a vending machine,
// the refusals at confirmation, the travel tool a bought machine grants, and the help of every shop menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "game/base/feature_groups.h"
#include "game/base/terms.h"
#include "game/items/bag_fixture.h"
#include "script/packages/package_registry.h"
#include "script/packages/package_registry_writer.h"
#include "tests/game/room_questions_stub.h"

namespace yorl {
namespace {

using test::PartyHarness;

// Gives the clerk the offers through an installed package set, beside the content's stock list.
void offerAtClerk(PartyHarness& harness, const std::vector<ShopOffer>& offers) {
  auto registry = scriptPackages::PackageRegistry::underConstruction(scriptPackages::PackageRepresentation::executable);
  scriptPackages::PackageRegistryWriter write(*registry);
  for (const ShopOffer& offer : offers) {
    write.add(scriptPackages::MerchantOffer{write.text("clerk"), write.text(offer.item), write.text(offer.currency),
                                            write.text(offer.condition), offer.price});
  }
  harness.database.packageRegistry = std::shared_ptr<const scriptPackages::PackageRegistry>(std::move(registry));
  harness.game->installOfflinePackageView();
}

// Opens the shop list of the clerk and picks the item, landing in "purchaseqty" when it can be bought.
void pickGoods(PartyHarness& harness, const std::string& item) {
  test::PlayedGame& game = *harness.game;
  game.feature<PartyOperations>().openShop("clerk");
  harness.chooseRow("shoproot", game.menus().rows(), 0);
  ASSERT_EQ(game.menus().current(), "shop");
  const std::vector<std::string>& goods = harness.items().inventoryList;
  const auto found = std::find(goods.begin(), goods.end(), item);
  ASSERT_NE(found, goods.end()) << item;
  harness.chooseRow("shop", game.menus().rows(), static_cast<int>(found - goods.begin()));
}

// From "purchaseqty": confirms the quantity and the purchase; returns the outputs of the purchase.
std::vector<GameOutput> confirmPurchase(test::PlayedGame& game) {
  game.action(Action::Confirm);
  EXPECT_EQ(game.menus().current(), "purchaseconfirm");
  game.menus().select(0);
  game.takeOutputs();
  game.choose();
  return game.takeOutputs();
}

TEST(CommerceActs, OffersSellInTheirCurrencyAndOnlyKnownCurrenciesAreOnOffer) {
  struct Case {
    ShopOffer offer;
    bool onOffer;
    std::string receipt;
  };
  const Case cases[] = {
      {{"elixir", "bp", 4, ""}, true, "Bought 1 × Elixir. Total price: 4 Battle Points. Balance: 5 Battle Points."},
      {{"elixir", "game_coin", 40, ""}, true, "Bought 1 × Elixir. Total price: 40 Coins. Balance: 10 Coins."},
      {{"elixir", "cash", 0, ""}, true, "Bought 1 × Elixir. Total price: 3000 Riredorided. Balance: 0 Riredorided."},
      {{"elixir", "BP", 4, ""}, false, "You cannot buy this item here right now."},
      {{"elixir", "gold", 4, ""}, false, "You cannot buy this item here right now."},
      {{"elixir", "bp", 0, ""}, false, "You cannot buy this item here right now."},
  };
  for (const Case& c : cases) {
    PartyHarness harness;
    test::PlayedGame& game = *harness.game;
    test::addShopRoom(harness, "shop");
    offerAtClerk(harness, {c.offer});
    game.state.money = 3000;
    game.state.inventory = {{"towerpoint", 9}, {"game_coin", 50}};
    game.feature<PartyOperations>().openShop("clerk");
    EXPECT_EQ(harness.items().isItemOnOffer("elixir"), c.onOffer) << c.offer.currency << c.offer.price;
    if (!c.onOffer) {
      game.takeOutputs();
      harness.items().purchaseAvailability("elixir");
      EXPECT_EQ(harness.takeTexts(), std::vector<std::string>{c.receipt}) << c.offer.currency;
      continue;
    }
    pickGoods(harness, "elixir");
    const std::vector<GameOutput> outputs = confirmPurchase(game);
    ASSERT_FALSE(outputs.empty());
    EXPECT_EQ(outputs.back().text, c.receipt);
    EXPECT_EQ(outputs.back().cues, std::vector<AudioEvent>{AudioEvent::ItemPickup}) << c.offer.currency;
    EXPECT_EQ(game.state.inventory.at("elixir"), 1) << c.offer.currency;
  }
}

TEST(CommerceActs, AVendingMachineDispensesWithItsSoundAndSaysTheRowThePlayerIsBackOn) {
  PartyHarness harness;
  test::PlayedGame& game = *harness.game;
  harness.database.items.at("potion").price = 200;
  test::addShopRoom(harness, "vending");
  game.state.money = 1000;
  game.state.inventory = {{"potion", 1}};
  pickGoods(harness, "potion");
  game.action(Action::Up);
  const std::vector<GameOutput> outputs = confirmPurchase(game);
  ASSERT_EQ(outputs.size(), 1u);
  // The receipt, then the row of the machine's list the player is back on.
  EXPECT_TRUE(outputs[0].text.starts_with(
      "Clunk! 2 × Potion in the collection tray. Total price: 400 Riredorided. Balance: 600 Riredorided."))
      << outputs[0].text;
  EXPECT_EQ(game.menus().current(), "shop");
  EXPECT_NE(outputs[0].text.find(game.menus().rows()[static_cast<std::size_t>(game.menus().selection())]),
            std::string::npos)
      << outputs[0].text;
  EXPECT_TRUE(outputs[0].positionAnnouncement);
  EXPECT_TRUE(outputs[0].cues.empty());
  EXPECT_EQ(outputs[0].sounds, std::vector<std::string>{"vending.dispense"});
  EXPECT_EQ(game.state.money, 600);
  EXPECT_EQ(game.state.inventory.at("potion"), 3);
}

TEST(CommerceActs, APurchaseThatNoLongerHoldsIsRefusedAndChangesNothing) {
  struct Case {
    const char* what;
    std::function<void(test::PlayedGame&)> meanwhile;
  };
  const Case cases[] = {
      {"the money is short", [](test::PlayedGame& game) { game.state.money = 299; }},
      {"the Bag filled up", [](test::PlayedGame& game) { game.state.inventory["potion"] = 9999; }},
      {"the clerk is elsewhere", [](test::PlayedGame& game) { game.state.map = "home"; }},
      {"a game-server request runs",
       [](test::PlayedGame& game) { test::roomQuestions(game).waiting = [] { return true; }; }},
  };
  for (const Case& c : cases) {
    PartyHarness harness;
    test::PlayedGame& game = *harness.game;
    test::addShopRoom(harness, "shop");
    game.state.money = 1000;
    game.state.inventory = {{"potion", 1}};
    pickGoods(harness, "potion");
    game.action(Action::Confirm);
    c.meanwhile(game);
    const std::map<std::string, std::int32_t> bag = game.state.inventory;
    const std::int32_t money = game.state.money;
    game.menus().select(0);
    game.takeOutputs();
    game.choose();
    EXPECT_EQ(harness.takeTexts().back(),
              "This purchase is unavailable. Check your funds, Bag space and the shop’s stock.")
        << c.what;
    EXPECT_EQ(game.state.inventory, bag) << c.what;
    EXPECT_EQ(game.state.money, money) << c.what;
  }
}

TEST(CommerceActs, AnActIsCarriedOutOnACopyAndOnlyForTheShopOpenNow) {
  PartyHarness harness;
  test::PlayedGame& game = *harness.game;
  test::addShopRoom(harness, "shop");
  game.state.money = 1000;
  game.state.inventory = {{"potion", 1}};
  game.feature<PartyOperations>().openShop("clerk");
  State elsewhere = game.state;
  const CommerceAct act{"clerk", "", "potion", 2, CommerceKind::Buy, 0};
  const CommerceResult bought = harness.items().performCommerce(elsewhere, act);
  EXPECT_EQ(bought.status, CommerceStatus::Bought);
  EXPECT_EQ(elsewhere.inventory.at("potion"), 3);
  EXPECT_EQ(game.state.inventory.at("potion"), 1);
  EXPECT_EQ(game.state.money, 1000);

  struct Case {
    const char* what;
    CommerceAct act;
  };
  const Case refused[] = {
      {"another shop", {"other", "", "potion", 1, CommerceKind::Buy, 0}},
      {"a request outside a script's shop", {"clerk", "r1", "potion", 1, CommerceKind::Buy, 0}},
      {"a sequence outside a script's shop", {"clerk", "", "potion", 1, CommerceKind::Buy, 1}},
      {"neither buy nor sell", {"clerk", "", "potion", 1, static_cast<CommerceKind>(2), 0}},
      {"an item not in stock", {"clerk", "", "elixir", 1, CommerceKind::Buy, 0}},
  };
  for (const Case& c : refused) {
    State copy = game.state;
    const CommerceResult result = harness.items().performCommerce(copy, c.act);
    EXPECT_EQ(result.status, CommerceStatus::Unavailable) << c.what;
    EXPECT_EQ(result.count, 0) << c.what;
    EXPECT_EQ(result.balance, 0) << c.what;
    EXPECT_EQ(copy.inventory, game.state.inventory) << c.what;
    EXPECT_EQ(copy.money, game.state.money) << c.what;
  }
}

TEST(CommerceActs, ABoughtMachineGrantsItsTravelToolOutsideTheLeague) {
  struct Case {
    const char* what;
    std::function<void(test::PlayedGame&)> before;
    bool granted;
  };
  const Case cases[] = {
      {"outside battle", [](test::PlayedGame&) {}, true},
      {"during a League challenge", [](test::PlayedGame& game) { game.state.flags.insert("league:active"); }, false},
  };
  for (const Case& c : cases) {
    PartyHarness harness;
    test::PlayedGame& game = *harness.game;
    test::addShopRoom(harness, "shop");
    harness.database.shops["clerk"].push_back("pt_tm70");
    game.installOfflinePackageView();
    game.state.money = 5000;
    c.before(game);
    pickGoods(harness, "pt_tm70");
    std::vector<std::string> said;
    for (const GameOutput& output : confirmPurchase(game)) said.push_back(output.text);
    ASSERT_FALSE(said.empty()) << c.what;
    EXPECT_EQ(said.back(), "Bought 1 × TM70 Flash. Total price: 1000 Riredorided. Balance: 4000 Riredorided.")
        << c.what;
    EXPECT_EQ(said.front() == "Travel equipment added: Cave Lamp.", c.granted) << c.what;
    EXPECT_EQ(game.state.flags.contains("fieldtool:earned:flash"), c.granted) << c.what;
    EXPECT_EQ(game.state.inventory.contains("cave_lamp"), c.granted) << c.what;
  }
}

TEST(ShopHelp, EveryShopMenuExplainsItsFocusedRow) {
  PartyHarness harness;
  test::PlayedGame& game = *harness.game;
  test::addShopRoom(harness, "shop");
  offerAtClerk(harness, {{"elixir", "bp", 4, ""}});
  game.state.money = 3000;
  game.state.inventory = {{"towerpoint", 9}, {"potion", 5}};
  const std::string elixir = localizedItemDescription(game.localization, "elixir");
  const std::string potion = localizedItemDescription(game.localization, "potion");

  game.feature<PartyOperations>().openShop("clerk");
  EXPECT_EQ(harness.helpOf(0), std::vector<std::string>{"Browse and buy goods. Money: 3000 Riredorided."});
  EXPECT_EQ(harness.helpOf(1),
            std::vector<std::string>{"Sell items from your Bag. The quantity and proceeds are shown before "
                                     "confirmation. Key Items, souvenirs and items held by Dizirud remain protected."});

  pickGoods(harness, "elixir");
  ASSERT_EQ(game.menus().current(), "purchaseqty");
  const std::string details = "Elixir. " + elixir +
                              " Unit price: 4 Battle Points. Quantity: 1. Total price: 4 Battle Points. In your Bag: "
                              "0. Balance: 9 Battle Points. ";
  EXPECT_EQ(harness.helpOf(0), std::vector<std::string>{details + "Up and Down change the quantity by one; Right and "
                                                                  "Left by ten. Confirming opens the purchase "
                                                                  "confirmation."});
  game.action(Action::Confirm);
  EXPECT_EQ(harness.helpOf(0),
            std::vector<std::string>{details + "Confirming buys the displayed quantity at the total price shown."});
  EXPECT_EQ(harness.helpOf(1),
            std::vector<std::string>{details + "Confirming buys nothing and returns to the quantity selection."});

  harness.items().openSellList("");
  const std::string sale =
      "Potion. " + potion + " Sells for 150 Riredorided each. In your Bag: 5. Money: 3000 Riredorided.";
  EXPECT_EQ(harness.helpOf(0), std::vector<std::string>{sale});
  harness.chooseRow("sell", game.menus().rows(), 0);
  game.action(Action::Up);
  game.action(Action::Up);
  // The unit value, not the total of the quantity.
  EXPECT_EQ(harness.helpOf(0), std::vector<std::string>{sale});
  game.action(Action::Confirm);
  EXPECT_EQ(harness.helpOf(1), std::vector<std::string>{sale});
  EXPECT_THROW(
      {
        game.menus().markOpen("sell");
        harness.items().inventoryList.clear();
        harness.helpOf(0);
      },
      std::out_of_range);
}

TEST(ShopHelp, TheGroupMenuAndTheRootInGerman) {
  PartyHarness harness("de");
  test::PlayedGame& game = *harness.game;
  test::addShopRoom(harness, "vending");
  game.state.money = 70;
  game.feature<PartyOperations>().openShop("clerk");
  EXPECT_EQ(game.menus().rows(), std::vector<std::string>{"Kaufen"});
  EXPECT_EQ(harness.helpOf(0), std::vector<std::string>{"Waren ansehen und kaufen. Geld: 70 Riredorided."});
  harness.items().inventoryGroups = {"healing", "travel"};
  game.menus().markOpen("sellgroups");
  game.menus().replaceRows({"a", "b"});
  EXPECT_EQ(harness.helpOf(1),
            std::vector<std::string>{"Reisen und Funde. Items dieser Kategorie, die du verkaufen kannst."});
}

}  // namespace
}  // namespace yorl
