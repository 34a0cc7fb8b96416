// The shop a package character's script opens, over the fixture's market hall in the Klang centre: its buy and sell
// sessions refuse the other kind of act, the acts are numbered within the session up to their limit, a purchase
// carries the script's completion transaction (both kept or neither), the first success marks the purchase as
// committed, an empty sale list and leaving close the session, and a shop whose clerk is gone ends the conversation.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/items/items_feature.h"
#include "game/script/fixture_packages.h"
#include "game/script/script_feature.h"
#include "game/world/world_feature.h"
#include "tests/game/room_questions_stub.h"

namespace yorl::test {
namespace {

const std::string kPurchaseRefused = "This purchase is unavailable. Check your funds, Bag space and the shop’s stock.";
const std::string kSaleRefused = "This sale is unavailable. Check the quantity and your money balance.";

// A new journey in the Klang centre talking to the market clerk, with 1000 in cash.
struct ClerkVisit {
  FixtureGame fixture;
  Game& game = *fixture.game;
  ScriptFeature& scripts = *game.findFeature<ScriptFeature>();
  std::vector<ScriptShopOutcome> outcomes;
  std::optional<bool> committedSeen;

  ClerkVisit() {
    game.newGame();
    game.state.map = "klang_center";
    game.state.money = 1000;
    game.state.inventory = {{"potion", 3}};
    const Actor* clerk = game.findFeature<WorldFeature>()->actorHere("market_clerk", false);
    if (clerk == nullptr) throw std::logic_error("The clerk is not here");
    game.interact(*clerk);
    (void)game.takeOutputs();
  }

  ItemsFeature& party() { return *game.findFeature<ItemsFeature>(); }

  std::int64_t revision() const {
    return std::get<std::int64_t>(
        game.findFeature<ScriptFeature>()->scriptActorContext("market_clerk").at("stateRevision"));
  }

  // Asks for the clerk's shop as the clerk's script would.
  void open(RequestShop::Action action, std::optional<PersonalTransaction> onPurchase = std::nullopt) {
    scripts.requestScriptCommerce(RequestShop{"shop-1", "market_clerk", action, std::move(onPurchase)},
                                  scripts.localSession()->token(),
                                  [this](ScriptShopOutcome outcome, ScriptContext values) {
                                    outcomes.push_back(outcome);
                                    committedSeen = std::get<bool>(values.at("purchaseCommitted"));
                                  });
  }

  // Buys one Potion from the open shop list; the texts said.
  std::vector<std::string> buyPotion() {
    const std::vector<std::string>& goods = party().inventoryList;
    const auto found = std::find(goods.begin(), goods.end(), "potion");
    if (game.menus().current() != "shop" || found == goods.end()) throw std::logic_error("No Potion on the list");
    game.menus().select(static_cast<std::int32_t>(found - goods.begin()));
    game.choose();
    game.action(Action::Confirm);
    game.menus().select(0);
    (void)game.takeOutputs();
    game.choose();
    std::vector<std::string> said;
    for (const GameOutput& output : game.takeOutputs()) said.push_back(output.text);
    return said;
  }
};

PersonalTransaction visitTransaction(std::int64_t revision) {
  PersonalTransaction transaction;
  transaction.expectedRevision = revision;
  transaction.writes["visits"] = std::int64_t{1};
  return transaction;
}

TEST(ScriptShop, EachSessionRefusesTheOtherKindOfAct) {
  for (const RequestShop::Action session : {RequestShop::Action::buy, RequestShop::Action::sell}) {
    const bool buying = session == RequestShop::Action::buy;
    SCOPED_TRACE(buying ? "buy session" : "sell session");
    ClerkVisit visit;
    visit.open(session);
    ASSERT_TRUE(visit.scripts.scriptShopPending());
    const CommerceAct buy{"market_clerk", "shop-1", "potion", 1, CommerceKind::Buy, 0};
    const CommerceAct sell{"market_clerk", "shop-1", "potion", 1, CommerceKind::Sell, 0};
    State copy = visit.game.state;
    EXPECT_EQ(visit.party().performCommerce(copy, buying ? sell : buy).status, CommerceStatus::Unavailable);
    EXPECT_EQ(copy.inventory, visit.game.state.inventory);
    EXPECT_EQ(copy.money, visit.game.state.money);
    EXPECT_EQ(visit.party().performCommerce(copy, buying ? buy : sell).status,
              buying ? CommerceStatus::Bought : CommerceStatus::Sold);
    EXPECT_EQ(copy.inventory.at("potion"), buying ? 4 : 2);
    // The game's own state is untouched: every act works on the state it is given.
    EXPECT_EQ(visit.game.state.inventory.at("potion"), 3);
  }

  // A refused sale in a buy session is still counted and answered with the sale's refusal.
  ClerkVisit visit;
  visit.open(RequestShop::Action::buy);
  visit.game.takeOutputs();
  visit.party().commitCommerce(CommerceKind::Sell);
  EXPECT_EQ(visit.game.takeOutputs().back().text, kSaleRefused);
  EXPECT_EQ(visit.game.state.inventory.at("potion"), 3);
  EXPECT_EQ(visit.game.state.money, 1000);
}

TEST(ScriptShop, APurchaseAndItsTransactionAreKeptTogetherOrNotAtAll) {
  // A transaction that expects another revision fails, and the purchase with it.
  ClerkVisit failing;
  failing.open(RequestShop::Action::buy, visitTransaction(failing.revision() + 5));
  const State before = failing.game.state;
  EXPECT_EQ(failing.buyPotion().back(), kPurchaseRefused);
  EXPECT_EQ(failing.game.state.inventory, before.inventory);
  EXPECT_EQ(failing.game.state.money, before.money);
  EXPECT_EQ(failing.game.state.documentMetadata, before.documentMetadata);
  EXPECT_FALSE(failing.scripts.scriptPurchaseCommitted());
  EXPECT_TRUE(failing.scripts.pendingScriptShop()->onPurchase.has_value());

  ClerkVisit visit;
  const std::int64_t revision = visit.revision();
  visit.open(RequestShop::Action::buy, visitTransaction(revision));
  EXPECT_EQ(visit.buyPotion().back(), "Bought 1 × Potion. Total price: 300 Riredorided. Balance: 700 Riredorided.");
  EXPECT_EQ(visit.game.state.inventory.at("potion"), 4);
  EXPECT_EQ(visit.revision(), revision + 1);
  EXPECT_TRUE(visit.scripts.scriptPurchaseCommitted());
  EXPECT_FALSE(visit.scripts.pendingScriptShop()->onPurchase.has_value());

  // The next purchase of the session carries no transaction.
  EXPECT_EQ(visit.buyPotion().back(), "Bought 1 × Potion. Total price: 300 Riredorided. Balance: 400 Riredorided.");
  EXPECT_EQ(visit.game.state.inventory.at("potion"), 5);
  EXPECT_EQ(visit.revision(), revision + 1);
  EXPECT_EQ(visit.scripts.pendingScriptShop()->commerceSequence, 2u);

  // Leaving closes the session; the script sees the committed purchase.
  visit.game.action(Action::Back);
  EXPECT_FALSE(visit.scripts.scriptShopPending());
  EXPECT_EQ(visit.outcomes, std::vector<ScriptShopOutcome>{ScriptShopOutcome::closed});
  EXPECT_EQ(visit.committedSeen, std::optional<bool>(true));
}

TEST(ScriptShop, AnActMustBelongToTheSessionAndItsTurn) {
  ClerkVisit visit;
  visit.open(RequestShop::Action::buy);
  const struct {
    const char* what;
    CommerceAct act;
  } refused[] = {
      {"no request", {"market_clerk", "", "potion", 1, CommerceKind::Buy, 0}},
      {"another request", {"market_clerk", "shop-2", "potion", 1, CommerceKind::Buy, 0}},
      {"another turn", {"market_clerk", "shop-1", "potion", 1, CommerceKind::Buy, 3}},
  };
  for (const auto& c : refused) {
    State copy = visit.game.state;
    EXPECT_EQ(visit.party().performCommerce(copy, c.act).status, CommerceStatus::Unavailable) << c.what;
    EXPECT_EQ(copy.inventory, visit.game.state.inventory) << c.what;
  }
  State copy = visit.game.state;
  const CommerceAct current{"market_clerk", "shop-1", "potion", 1, CommerceKind::Buy, 0};
  EXPECT_EQ(visit.party().performCommerce(copy, current).status, CommerceStatus::Bought);

  test::roomQuestions(visit.game).waiting = [] { return true; };
  State waiting = visit.game.state;
  EXPECT_EQ(visit.party().performCommerce(waiting, current).status, CommerceStatus::Unavailable);
  EXPECT_EQ(waiting.inventory, visit.game.state.inventory);
}

TEST(ScriptShop, TheActCounterEndsTheConversationAtItsLimit) {
  ClerkVisit visit;
  visit.open(RequestShop::Action::buy);
  visit.scripts.pendingScriptShop()->commerceSequence = 9007199254740991ULL;
  const std::vector<std::string> said = visit.buyPotion();
  EXPECT_EQ(visit.scripts.localSession()->lastFailure, "commerce-sequence");
  EXPECT_FALSE(visit.scripts.scriptShopPending());
  EXPECT_EQ(std::count(said.begin(), said.end(), kPurchaseRefused), 0);
  EXPECT_EQ(visit.game.state.inventory.at("potion"), 3);
  EXPECT_EQ(visit.game.state.money, 1000);
}

TEST(ScriptShop, AnEmptySaleListClosesTheSessionAndAGoneClerkEndsTheConversation) {
  ClerkVisit empty;
  empty.game.state.inventory = {{"compass", 1}};
  empty.open(RequestShop::Action::sell);
  EXPECT_FALSE(empty.scripts.scriptShopPending());
  EXPECT_EQ(empty.outcomes, std::vector<ScriptShopOutcome>{ScriptShopOutcome::closed});
  EXPECT_NE(empty.game.menus().current(), "shoproot");

  ClerkVisit gone;
  gone.open(RequestShop::Action::buy);
  gone.game.state.map = "klang_center_upper";
  gone.game.menus().select(0);
  gone.game.choose();
  EXPECT_EQ(gone.scripts.localSession()->lastFailure, "shop-target");
  EXPECT_FALSE(gone.scripts.scriptShopPending());
  EXPECT_TRUE(gone.outcomes.empty());
}

}  // namespace
}  // namespace yorl::test
