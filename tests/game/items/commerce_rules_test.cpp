// The shop's money rules: the purchase check by Bag room and balance, buying in each currency, what a shop pays
// for an item and the sale, and the HP a field move passes between party members.
#include <gtest/gtest.h>

#include <filesystem>

#include "content/database.h"
#include "content/zevuduz_tables.h"
#include "game/base/state.h"
#include "game/links/commerce.h"
#include "game/links/item_rules.h"

namespace yorl {
namespace {

class CommerceRules : public ::testing::Test {
 protected:
  void SetUp() override { loadItems(database, std::filesystem::path(ORVANE_DATA_DIR) / "items.txt"); }

  Database database;
  ShopOffers offers;
};

TEST_F(CommerceRules, PurchaseCheckWeighsBagRoomBeforeMoney) {
  struct Case {
    const char* what;
    std::int32_t money;
    std::int32_t owned;  // -1: no Bag entry
    CommerceStatus status;
    std::int32_t maximum;
  };
  // The Potion costs 300.
  const Case cases[] = {
      {"enough for three", 900, -1, CommerceStatus::Allowed, 3},
      {"short of one", 299, -1, CommerceStatus::CannotAfford, 0},
      {"room for two", 100000, 9997, CommerceStatus::Allowed, 2},
      {"full Bag entry, with money", 100000, 9999, CommerceStatus::NoRoom, 0},
      {"full Bag entry, no money", 0, 9999, CommerceStatus::NoRoom, 0},
      {"empty entry has full room", 3000000, 0, CommerceStatus::Allowed, 9999},
  };
  for (const Case& c : cases) {
    State state;
    state.inventory.clear();
    state.money = c.money;
    if (c.owned >= 0) state.inventory["potion"] = c.owned;
    const PurchaseCheck check = purchaseStatus(database, offers, state, "clerk", "potion");
    EXPECT_EQ(check.status, c.status) << c.what;
    EXPECT_EQ(check.maximum, c.maximum) << c.what;
    EXPECT_EQ(check.unitPrice, 300) << c.what;
  }
}

TEST_F(CommerceRules, ABagOfTenThousandItemsTakesNoNewOne) {
  State state;
  state.money = 100000;
  state.inventory.clear();
  for (int index = 0; index < 10000; ++index) state.inventory["thing" + std::to_string(index)] = 1;
  EXPECT_EQ(purchaseStatus(database, offers, state, "clerk", "potion").status, CommerceStatus::NoRoom);
}

TEST_F(CommerceRules, OffersSetPriceAndCurrency) {
  offers["prizes"] = {
      {"potion", "cash", 0, ""}, {"repel", "bp", 0, ""}, {"ether", "BP", 5, ""}, {"elixir", "bp", 4, ""}};
  State state;
  state.inventory = {{"towerpoint", 9}};
  // A cash offer of price 0 sells at the item table's price; a Battle Point offer of 0 is no price at all.
  EXPECT_EQ(itemPrice(database, offers, "prizes", "potion"), 300);
  EXPECT_EQ(purchaseStatus(database, offers, state, "prizes", "repel").status, CommerceStatus::NoPrice);
  EXPECT_EQ(purchaseStatus(database, offers, state, "prizes", "ether").status, CommerceStatus::UnsupportedCurrency);
  const PurchaseCheck points = purchaseStatus(database, offers, state, "prizes", "elixir");
  EXPECT_EQ(points.status, CommerceStatus::Allowed);
  EXPECT_EQ(points.currency, CurrencyKind::BattlePoints);
  EXPECT_EQ(points.maximum, 2);
  EXPECT_EQ(purchaseStatus(database, offers, state, "prizes", "no_such_item").status, CommerceStatus::Unavailable);
}

TEST_F(CommerceRules, BuyingPaysInTheOffersCurrencyAndKeepsTheEmptyPurse) {
  offers["prizes"] = {{"elixir", "bp", 3, ""}};
  State state;
  state.inventory = {{"towerpoint", 3}};
  const CommerceResult result = buyItem(database, offers, state, "prizes", "elixir", 1);
  EXPECT_EQ(result.status, CommerceStatus::Bought);
  EXPECT_EQ(result.balance, 0);
  EXPECT_EQ(state.inventory.at("towerpoint"), 0);
  EXPECT_EQ(state.inventory.at("elixir"), 1);
}

TEST_F(CommerceRules, ARefusedBuyChangesNothing) {
  struct Case {
    const char* what;
    std::int32_t count;
    std::int32_t owned;
    CommerceStatus status;
  };
  const Case cases[] = {
      {"no count", 0, 0, CommerceStatus::InvalidQuantity},
      {"more than the Bag takes", 3, 9997, CommerceStatus::NoRoom},
      {"more than the money pays", 4, 0, CommerceStatus::CannotAfford},
  };
  for (const Case& c : cases) {
    State state;
    state.money = 1000;
    state.inventory = {{"potion", c.owned}};
    const State before = state;
    EXPECT_EQ(buyItem(database, offers, state, "clerk", "potion", c.count).status, c.status) << c.what;
    EXPECT_EQ(state.money, before.money) << c.what;
    EXPECT_EQ(state.inventory, before.inventory) << c.what;
  }
  State state;
  state.money = 1000;
  state.inventory = {{"potion", 1}};
  const CommerceResult bought = buyItem(database, offers, state, "clerk", "potion", 3);
  EXPECT_EQ(bought.status, CommerceStatus::Bought);
  EXPECT_EQ(bought.total, 900);
  EXPECT_EQ(state.money, 100);
  EXPECT_EQ(state.inventory.at("potion"), 4);
}

TEST_F(CommerceRules, TheStatusMatrixOfThePurchaseCheck) {
  struct Case {
    const char* what;
    ShopOffer offer;
    std::int32_t money;
    std::int32_t owned;  // -1: no Bag entry
    CommerceStatus status;
    CurrencyKind currency;
    std::int32_t maximum;
  };
  const Case cases[] = {
      {"room for two", {"potion", "cash", 200, ""}, 1000, 9997, CommerceStatus::Allowed, CurrencyKind::Cash, 2},
      {"no room", {"potion", "cash", 200, ""}, 1000, 9999, CommerceStatus::NoRoom, CurrencyKind::Cash, 0},
      {"too little money", {"potion", "cash", 200, ""}, 150, -1, CommerceStatus::CannotAfford, CurrencyKind::Cash, 0},
      {"points offer of 0", {"potion", "bp", 0, ""}, 1000, -1, CommerceStatus::NoPrice, CurrencyKind::BattlePoints, 0},
      {"negative price", {"potion", "game_coin", -5, ""}, 1000, -1, CommerceStatus::NoPrice, CurrencyKind::Coins, 0},
      {"unknown currency",
       {"potion", "gold", 200, ""},
       1000,
       -1,
       CommerceStatus::UnsupportedCurrency,
       CurrencyKind::Cash,
       0},
      {"capital letters",
       {"potion", "BP", 200, ""},
       1000,
       -1,
       CommerceStatus::UnsupportedCurrency,
       CurrencyKind::Cash,
       0},
      {"negative money", {"potion", "cash", 200, ""}, -1, -1, CommerceStatus::InvalidState, CurrencyKind::Cash, 0},
      {"negative count", {"potion", "cash", 200, ""}, 1000, -3, CommerceStatus::InvalidState, CurrencyKind::Cash, 0},
  };
  for (const Case& c : cases) {
    offers["clerk"] = {c.offer};
    State state;
    state.inventory.clear();
    state.money = c.money;
    if (c.owned != -1) state.inventory["potion"] = c.owned;
    const PurchaseCheck check = purchaseStatus(database, offers, state, "clerk", "potion");
    EXPECT_EQ(check.status, c.status) << c.what;
    EXPECT_EQ(check.currency, c.currency) << c.what;
    EXPECT_EQ(check.maximum, c.maximum) << c.what;
  }
}

TEST_F(CommerceRules, WhatAShopPaysForAnItem) {
  struct Case {
    const char* what;
    const char* category;
    std::int32_t amount;
    std::int32_t price;
    bool askedFor;
    std::int32_t value;
  };
  const Case cases[] = {
      {"half the price, rounded down", "heal", 0, 9, false, 4},
      {"an odd price", "ball", 0, 7, false, 3},
      {"price 1 pays nothing", "heal", 0, 1, false, 0},
      {"no price", "repel", 0, 0, false, 0},
      {"a valuable pays its amount", "valuable", 5000, 10, false, 5000},
      {"a valuable of amount 0", "valuable", 0, 500, false, 0},
      {"a quest item", "quest", 0, 500, false, 0},
      {"a category shops do not buy", "hm", 0, 500, false, 0},
      {"a husknut", "husknut", 0, 500, false, 0},
      {"a machine", "tm", 0, 3000, false, 1500},
      {"asked for by somebody", "heal", 0, 300, true, 0},
      {"a valuable asked for", "valuable", 5000, 0, true, 0},
  };
  for (const Case& c : cases) {
    Database world;
    Item& record = world.items["thing"];
    record.identifier = "thing";
    record.category = c.category;
    record.value = c.amount;
    record.price = c.price;
    Actor asker;
    asker.id = "asker";
    asker.requiredItem = c.askedFor ? "thing" : "other";
    world.maps["far_room"].actors = {asker};
    EXPECT_EQ(itemSellValue(world, record), c.value) << c.what;
  }
}

TEST_F(CommerceRules, ASaleChangesTheStateOnlyWhenItSucceeds) {
  struct Case {
    const char* what;
    const char* item;
    std::int32_t count;
    std::int32_t money;
    std::int32_t owned;  // -1: no Bag entry
    CommerceStatus status;
  };
  // A Potion sells for 150, a Max Revive for half of its price, a Coin not at all.
  const Case cases[] = {
      {"unknown item", "no_such_item", 1, 100, 5, CommerceStatus::Unavailable},
      {"no count", "potion", 0, 100, 5, CommerceStatus::InvalidQuantity},
      {"an item shops do not buy", "game_coin", 1, 100, 5, CommerceStatus::NoPrice},
      {"negative money", "potion", 1, -1, 5, CommerceStatus::InvalidState},
      {"not in the Bag", "potion", 1, 100, -1, CommerceStatus::InvalidQuantity},
      {"negative count", "potion", 1, 100, -2, CommerceStatus::InvalidState},
      {"fewer than offered", "potion", 6, 100, 5, CommerceStatus::InvalidQuantity},
      {"money would pass its maximum", "potion", 7, 2147483000, 9, CommerceStatus::NoRoom},
      {"the largest amount", "potion", 1, 2147483647 - 150, 1, CommerceStatus::Sold},
  };
  for (const Case& c : cases) {
    State state;
    state.inventory.clear();
    state.money = c.money;
    if (c.owned != -1) state.inventory[c.item] = c.owned;
    const State before = state;
    const CommerceResult result = sellItem(database, state, c.item, c.count);
    EXPECT_EQ(result.status, c.status) << c.what;
    if (c.status != CommerceStatus::Sold) {
      EXPECT_EQ(state.money, before.money) << c.what;
      EXPECT_EQ(state.inventory, before.inventory) << c.what;
    }
  }
  State state;
  state.money = 100;
  state.inventory = {{"potion", 3}};
  const CommerceResult sold = sellItem(database, state, "potion", 3);
  EXPECT_EQ(sold.status, CommerceStatus::Sold);
  EXPECT_EQ(sold.currency, CurrencyKind::Cash);
  EXPECT_EQ(sold.count, 3);
  EXPECT_EQ(sold.total, 450);
  EXPECT_EQ(sold.balance, 550);
  EXPECT_EQ(state.money, 550);
  // The entry stays at 0.
  EXPECT_EQ(state.inventory, (std::map<std::string, std::int32_t>{{"potion", 0}}));
}

TEST(FieldHealingRule, AFifthOfTheGiverAtMostWhatTheReceiverMisses) {
  struct Case {
    std::int32_t giverHp, giverMax, receiverHp, receiverMax;
    bool self, egg;
    FieldHealingStatus status;
    std::int32_t amount;
  };
  const Case cases[] = {
      {20, 100, 50, 60, false, false, FieldHealingStatus::GiverTooWeak, 0},
      {21, 100, 50, 60, false, false, FieldHealingStatus::Ok, 10},
      {100, 100, 93, 100, false, false, FieldHealingStatus::Ok, 7},
      {100, 100, 50, 100, false, false, FieldHealingStatus::Ok, 20},
      {21, 100, 0, 60, false, false, FieldHealingStatus::ReceiverFainted, 0},
      {21, 100, 50, 60, true, false, FieldHealingStatus::ReceiverIsGiver, 0},
      {21, 100, 50, 60, true, true, FieldHealingStatus::ReceiverEgg, 0},
      {21, 100, 60, 60, false, false, FieldHealingStatus::ReceiverFull, 0},
  };
  for (const Case& c : cases) {
    const FieldHealing healing = fieldHealingAmount(c.giverHp, c.giverMax, c.receiverHp, c.receiverMax, c.self, c.egg);
    EXPECT_EQ(healing.status, c.status) << c.giverHp << " " << c.receiverHp;
    EXPECT_EQ(healing.amount, c.amount) << c.giverHp << " " << c.receiverHp;
  }
  EXPECT_THROW(fieldHealingAmount(101, 100, 1, 10, false, false), std::invalid_argument);
  EXPECT_THROW(fieldHealingAmount(1, 70000, 1, 10, false, false), std::invalid_argument);
}

}  // namespace
}  // namespace yorl
