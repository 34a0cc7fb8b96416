// The shop's money rules: the purchase check by Bag room and balance, buying in each currency, and the HP a field
// move passes between party members.
#include <gtest/gtest.h>

#include <filesystem>

#include "content/database.h"
#include "content/zevuduz_tables.h"
#include "game/items/commerce.h"
#include "game/items/item_rules.h"
#include "game/state.h"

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
