// The spoken shop: the shop root, the list of goods, the purchase quantity with its confirmation and the receipt,
// and the prize clerk's exchange of Battle Points.
#include <stdexcept>

#include "content/database.h"
#include "game/feature_groups.h"
#include "game/game.h"
#include "game/items/commerce.h"
#include "game/party/party_feature.h"
#include "game/terms.h"
#include "game/tower/tower_feature.h"
#include "game/world/world_links.h"

namespace yorl {

namespace {

LocalizedText shopItemLabel(const std::string& item) {
  return LocalizedText([item](const Localization& localization) { return localizedItemName(localization, item); });
}

LocalizedText shopCurrencyLabel(const std::string& currency) {
  return LocalizedText(
      [currency](const Localization& localization) { return localizedCurrencyName(localization, currency); });
}

}  // namespace

const Actor* PartyFeature::actorInRoom(const std::string& id) const {
  // A package's clerk keeps its shop wherever the package places it, in place of a content character of that id.
  if (const Actor* placed = game_.packageActor(id)) {
    return game_.packagePresenceRoom(id) == game_.state.map ? placed : nullptr;
  }
  const auto room = game_.database->maps.find(game_.state.map);
  if (room == game_.database->maps.end()) return nullptr;
  for (const Actor& actor : room->second.actors) {
    if (actor.id == id) return &actor;
  }
  return nullptr;
}

bool PartyFeature::isItemOnOffer(const std::string& item) const {
  if (challengeOrBattle()) return false;
  const ShopOffer* offer = findShopOffer(game_.packageShops(), shop_.shop, item);
  if (offer != nullptr) {
    const ContentConditions* conditions = game_.findFeature<ContentConditions>();
    const bool conditionHolds =
        offer->condition.empty() || (conditions != nullptr && conditions->conditionHolds(offer->condition));
    const bool knownCurrency = offer->currency == "bp" || offer->currency == "game_coin" || offer->currency == "cash";
    if (!conditionHolds || !knownCurrency || itemPrice(*game_.database, game_.packageShops(), shop_.shop, item) <= 0) {
      return false;
    }
  }
  if (!game_.database->maps.contains(game_.state.map)) return false;
  const Actor* clerk = actorInRoom(shop_.shop);
  if (clerk == nullptr) return false;
  if (offer != nullptr) return clerk->role == "towerprizes" || clerk->role == "shop" || clerk->role == "vending";
  const auto stock = game_.packageShopStock().find(shop_.shop);
  if (stock == game_.packageShopStock().end() ||
      std::find(stock->second.begin(), stock->second.end(), item) == stock->second.end()) {
    return false;
  }
  return clerk->role == "shop" || clerk->role == "vending";
}

bool PartyFeature::isVendingMachine() const {
  const Actor* clerk = actorInRoom(shop_.shop);
  return clerk != nullptr && clerk->role == "vending";
}

void PartyFeature::openShop(const std::string& shopActor) {
  shop_.shop = shopActor;
  const Actor* clerk = actorInRoom(shopActor);
  if (clerk != nullptr && clerk->role == "towerprizes") {
    openPrizeExchange();
    return;
  }
  openShopRoot();
}

void PartyFeature::openShopBuyList(const std::string& shopActor) {
  shop_.shop = shopActor;
  openShopList();
}

void PartyFeature::openShopSellList(const std::string& shopActor) {
  shop_.shop = shopActor;
  // Selling from the Bag belongs to the sale menus, which have not landed.
  unavailable();
  game_.scripts().finishScriptShop(ScriptShopOutcome::unavailable);
}

void PartyFeature::leaveScriptShop(ScriptShopOutcome outcome) {
  game_.menus().menuId.clear();
  game_.menus().rows.clear();
  game_.scripts().finishScriptShop(outcome);
}

void PartyFeature::openShopRoot() {
  std::vector<LocalizedText> rows = {localizedText("inventory.buy", "Buy", {})};
  if (!isVendingMachine()) rows.push_back(localizedText("inventory.sell", "Sell", {}));
  game_.openLocalizedMenu("shoproot", std::move(rows));
}

void PartyFeature::openPrizeExchange() {
  std::vector<LocalizedText> rows;
  for (const TowerPrize& prize : towerPrizes()) {
    rows.push_back(localizedText(
        "npc.prize", "{item}, {points} Battle Points",
        {{"item", shopItemLabel(std::string(prize.item))}, {"points", LocalizedText(std::to_string(prize.cost))}}));
  }
  rows.push_back(localizedText("npc.balance", "Balance", {}));
  game_.openLocalizedMenu("towerprizes", std::move(rows));
}

void PartyFeature::openShopList() {
  std::vector<std::string> goods;
  std::vector<LocalizedText> rows;
  for (const auto& [item, record] : game_.database->items) {
    if (!isItemOnOffer(item) || itemPrice(*game_.database, game_.packageShops(), shop_.shop, item) <= 0) continue;
    goods.push_back(item);
    rows.push_back(localizedText(
        "inventory.shop_entry", "{item}, {price} {currency}",
        {{"item", shopItemLabel(item)},
         {"price", LocalizedText(std::to_string(itemPrice(*game_.database, game_.packageShops(), shop_.shop, item)))},
         {"currency", shopCurrencyLabel(itemCurrency(game_.packageShops(), shop_.shop, item))}}));
  }
  if (rows.empty()) {
    const std::string empty = text("inventory.shop_empty", "There are no goods on offer here right now.");
    // A script's shop has no root to fall back to: it closes, and its script hears that nothing was on offer.
    if (game_.scripts().scriptShopPending()) {
      say(empty);
      leaveScriptShop(ScriptShopOutcome::unavailable);
      return;
    }
    openShopRoot();
    say(empty);
    return;
  }
  game_.openLocalizedMenu("shop", std::move(rows));
  game_.menus().rowKeys = goods;
  inventoryList = std::move(goods);
}

void PartyFeature::purchaseAvailability(const std::string& item) {
  shop_.purchaseItem = item;
  shop_.purchaseQuantity = 1;
  if (!isItemOnOffer(item)) {
    say(text("inventory.item_unavailable", "You cannot buy this item here right now."));
    return;
  }
  if (game_.database->items.contains(item) &&
      purchaseStatus(*game_.database, game_.packageShops(), game_.state, shop_.shop, item).maximum > 0) {
    purchaseQuantity();
    return;
  }
  const std::string currency = itemCurrency(game_.packageShops(), shop_.shop, item);
  if (currencyBalance(game_.state, currency) < itemPrice(*game_.database, game_.packageShops(), shop_.shop, item)) {
    say(text("inventory.not_enough", "Not enough {currency}.",
             {{"currency", localizedCurrencyName(game_.localization, currency)}}));
  } else {
    say(text("inventory.no_room", "There is no room for this item in your Bag."));
  }
}

std::int32_t PartyFeature::purchaseLimit() const {
  const std::string& item = shop_.purchaseItem;
  if (!game_.database->items.contains(item) || !isItemOnOffer(item)) return 0;
  return purchaseStatus(*game_.database, game_.packageShops(), game_.state, shop_.shop, item).maximum;
}

void PartyFeature::purchaseQuantity() {
  const std::int32_t limit = purchaseLimit();
  if (limit <= 0) {
    openShopList();
    say(text("inventory.purchase_unavailable",
             "This purchase is unavailable right now. Check your funds, Bag space and the shop’s stock."));
    return;
  }
  shop_.purchaseQuantity = std::clamp(shop_.purchaseQuantity, 1, limit);
  const std::string& item = shop_.purchaseItem;
  const std::int64_t total =
      std::int64_t{shop_.purchaseQuantity} * itemPrice(*game_.database, game_.packageShops(), shop_.shop, item);
  game_.openLocalizedMenu(
      "purchaseqty", {localizedText("inventory.purchase_quantity",
                                    "{item}: buy {count} out of at most {limit}, total price {price} "
                                    "{currency}",
                                    {{"item", shopItemLabel(item)},
                                     {"count", LocalizedText(std::to_string(shop_.purchaseQuantity))},
                                     {"limit", LocalizedText(std::to_string(limit))},
                                     {"price", LocalizedText(std::to_string(total))},
                                     {"currency", shopCurrencyLabel(itemCurrency(game_.packageShops(), shop_.shop, item))}})});
}

void PartyFeature::openPurchaseConfirm() {
  const std::string& item = shop_.purchaseItem;
  const std::int64_t total =
      std::int64_t{shop_.purchaseQuantity} * itemPrice(*game_.database, game_.packageShops(), shop_.shop, item);
  game_.openLocalizedMenu("purchaseconfirm",
                          {localizedText("inventory.purchase_confirm", "Buy {count} × {item} for {price} {currency}",
                                         {{"count", LocalizedText(std::to_string(shop_.purchaseQuantity))},
                                          {"item", shopItemLabel(item)},
                                          {"price", LocalizedText(std::to_string(total))},
                                          {"currency", shopCurrencyLabel(itemCurrency(game_.packageShops(), shop_.shop, item))}}),
                           localizedText("inventory.no_buy", "Do not buy", {})});
}

bool PartyFeature::stepQuantity(Action a) {
  if (game_.menus().menuId != "purchaseqty") return fallback_.stepQuantity(a);
  int step = 0;
  switch (a) {
    case Action::Up:
      step = 1;
      break;
    case Action::Down:
      step = -1;
      break;
    case Action::Left:
      step = -10;
      break;
    case Action::Right:
      step = 10;
      break;
    default:
      return false;
  }
  const std::int32_t bound = std::max(purchaseLimit(), 1);
  shop_.purchaseQuantity = std::clamp(shop_.purchaseQuantity + step, 1, bound);
  purchaseQuantity();
  return true;
}

void PartyFeature::commitPurchase() {
  const std::string item = shop_.purchaseItem;
  CommerceResult result;
  if (game_.database->items.contains(item) && isItemOnOffer(item)) {
    State copy = game_.state;
    result = buyItem(*game_.database, game_.packageShops(), copy, shop_.shop, item, shop_.purchaseQuantity);
    if (result.status == CommerceStatus::Bought) {
      game_.state = std::move(copy);
      game_.scripts().countScriptShopCommerce();
    }
  }
  if (result.status != CommerceStatus::Bought) {
    openShopList();
    say(text("inventory.buy_unavailable",
             "This purchase is unavailable. Check your funds, Bag space and the shop’s stock."));
    return;
  }
  const std::map<std::string, std::string> receipt = {
      {"count", std::to_string(result.count)},
      {"item", localizedItemName(game_.localization, item)},
      {"cost", std::to_string(result.total)},
      {"balance", std::to_string(result.balance)},
      {"currency", localizedCurrencyName(game_.localization, currencyOfKind(result.currency))}};
  const bool vending = isVendingMachine();
  const std::string spoken =
      vending ? text("inventory.vending_receipt",
                     "Clunk! {count} × {item} in the collection tray. Total price: {cost}. Balance: {balance} "
                     "{currency}.",
                     receipt)
              : text("inventory.buy_receipt",
                     "Bought {count} × {item}. Total price: {cost}. Balance: {balance} {currency}.", receipt);
  const std::size_t before = game_.outputQueue().outputs.size();
  openShopList();
  if (vending) {
    // Only the receipt is heard at a machine, with its dispensing sound.
    game_.outputQueue().truncate(before);
    game_.present(spoken, AudioEvent::MenuMove, false);
    game_.outputQueue().outputs.back().sounds = {"vending.dispense"};
  } else {
    game_.present(spoken, AudioEvent::ItemPickup, true);
  }
}

bool PartyFeature::chooseShopMenu(const std::string& menuId, int row) {
  if (menuId == "shoproot") {
    if (row == 0) {
      openShopList();
    } else {
      // Selling from the Bag belongs to the sale menus, which have not landed.
      unavailable();
    }
  } else if (menuId == "shop") {
    if (row < 0 || static_cast<std::size_t>(row) >= game_.menus().rowKeys.size()) throw std::out_of_range("vector");
    purchaseAvailability(game_.menus().rowKeys[static_cast<std::size_t>(row)]);
  } else if (menuId == "purchaseqty") {
    openPurchaseConfirm();
  } else if (menuId == "purchaseconfirm") {
    if (row == 1) {
      purchaseQuantity();
    } else {
      commitPurchase();
    }
  } else {
    return false;
  }
  return true;
}

bool PartyFeature::backShopMenu(const std::string& menuId) {
  if (menuId == "shop" && game_.scripts().scriptShopPending()) {
    // The script's answer is what the player hears next, so no "Back." stands in front of it.
    leaveScriptShop(ScriptShopOutcome::closed);
  } else if (menuId == "shop") {
    openShopRoot();
  } else if (menuId == "purchaseqty") {
    openShopList();
  } else if (menuId == "purchaseconfirm") {
    purchaseQuantity();
  } else {
    return false;
  }
  return true;
}

}  // namespace yorl
