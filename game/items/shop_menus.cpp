// The spoken shop: the shop root, the list of goods, the purchase quantity with its confirmation, the quantity keys,
// the choices and back steps of the shop menus, and the prize clerk's exchange of Battle Points.
#include <algorithm>
#include <stdexcept>

#include "content/database.h"
#include "core/localization.h"
#include "game/base/feature_groups.h"
#include "game/base/menu_stack.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/items/items_feature.h"
#include "game/links/commerce.h"
#include "game/links/script_links.h"
#include "game/links/tower_links.h"
#include "game/links/world_links.h"

namespace yorl {

namespace {

// The shop menus whose choices this file answers.
constexpr MenuIdPattern kShopChoiceMenus[] = {
    menuNamed("shoproot"), menuNamed("shop"),        menuNamed("sell"),        menuNamed("sellgroups"),
    menuNamed("saleqty"),  menuNamed("saleconfirm"), menuNamed("purchaseqty"), menuNamed("purchaseconfirm")};

// The new quantity after a step: within 1 and the bound, computed wide so that no step wraps around.
std::int32_t steppedQuantity(std::int32_t quantity, int step, std::int32_t bound) {
  const std::int64_t sum = std::int64_t{quantity} + step;
  // The lower limit is applied last, so the result is at least 1 even for a bound of 0. With a
  // bound of 5, stepping 3 by 10 gives 13 and then 5; stepping 3 by -10 gives -7 and then 1.
  return static_cast<std::int32_t>(std::max<std::int64_t>(1, std::min<std::int64_t>(sum, bound)));
}

}  // namespace

// Finds a character in the player's current room, or returns null. A package actor with this id
// settles the answer: when the package has placed it in another room the result is null, and the
// room's content characters are not searched.
const Actor* ItemsFeature::actorInRoom(const std::string& id) const {
  // A package's clerk keeps its shop wherever the package places it, in place of a content character of that id.
  if (const Actor* placed = links_.get<ScriptPackages>().packageActor(id)) {
    return links_.get<ScriptPackages>().packagePresenceRoom(id) == tools_.state.map ? placed : nullptr;
  }
  // Only the current map's own actors are searched, and a map id the database does not hold counts
  // as an empty room.
  const auto room = tools_.database.maps.find(tools_.state.map);
  if (room == tools_.database.maps.end()) return nullptr;
  for (const Actor& actor : room->second.actors) {
    if (actor.id == id) return &actor;
  }
  return nullptr;
}

// Decides whether the clerk of shop_.shop sells the item here and now. An item qualifies either
// through a package offer with its own condition, currency and price, or through the shop's plain
// stock list; both ways also need the clerk to be in the room.
bool ItemsFeature::isItemOnOffer(const std::string& item) const {
  if (challengeOrBattle()) return false;
  const ShopOffer* offer = findShopOffer(links_.get<ScriptPackages>().packageShops(), shop_.shop, item);
  if (offer != nullptr) {
    const ContentConditions* conditions = links_.find<ContentConditions>();
    // An empty condition holds. A condition that nothing can evaluate, because no
    // ContentConditions is linked, counts as not met, so the offer stays closed.
    const bool conditionHolds =
        offer->condition.empty() || (conditions != nullptr && conditions->conditionHolds(offer->condition));
    const bool knownCurrency = offer->currency == "bp" || offer->currency == "game_coin" || offer->currency == "cash";
    // An offer needs a met condition, one of the three currencies above and a price over zero; a
    // price of 0 refuses the item and does not give it away.
    if (!conditionHolds || !knownCurrency ||
        itemPrice(tools_.database, links_.get<ScriptPackages>().packageShops(), shop_.shop, item) <= 0) {
      return false;
    }
  }
  // This check is needed besides the clerk lookup, since a package's clerk is found without
  // looking at the database's maps.
  if (!tools_.database.maps.contains(tools_.state.map)) return false;
  const Actor* clerk = actorInRoom(shop_.shop);
  if (clerk == nullptr) return false;
  // A valid offer is enough without an entry in the stock list, and it is the only way a
  // "towerprizes" clerk can sell through this check.
  if (offer != nullptr) return clerk->role == "towerprizes" || clerk->role == "shop" || clerk->role == "vending";
  // Without an offer the item must stand in the stock listed for this shop; a shop with no stock
  // list sells nothing this way.
  const auto stock = links_.get<ScriptPackages>().packageShopStock().find(shop_.shop);
  if (stock == links_.get<ScriptPackages>().packageShopStock().end() ||
      std::find(stock->second.begin(), stock->second.end(), item) == stock->second.end()) {
    return false;
  }
  return clerk->role == "shop" || clerk->role == "vending";
}

bool ItemsFeature::isVendingMachine() const {
  const Actor* clerk = actorInRoom(shop_.shop);
  return clerk != nullptr && clerk->role == "vending";
}

// Entry point for talking to a clerk. The shop id is stored first because the menus that follow,
// and the checks behind them, read shop_.shop and take no id of their own.
void ItemsFeature::openShop(const std::string& shopActor) {
  shop_.shop = shopActor;
  const Actor* clerk = actorInRoom(shopActor);
  if (clerk != nullptr && clerk->role == "towerprizes") {
    openPrizeExchange();
    return;
  }
  openShopRoot();
}

// Goes straight to the list that the root's first row opens, without showing the root.
void ItemsFeature::openShopBuyList(const std::string& shopActor) {
  shop_.shop = shopActor;
  openItemList(true, "");
}

void ItemsFeature::openShopSellList(const std::string& shopActor) {
  shop_.shop = shopActor;
  openSellList("");
}

void ItemsFeature::leaveScriptShop(ScriptShopOutcome outcome) {
  // The script's answer is what the player hears next, so no shop menu stays open in front of it.
  tools_.menus.close();
  tools_.menus.clearRows();
  links_.get<ScriptOperations>().finishScriptShop(outcome);
}

// The back steps from the goods, the sell list and the sell groups also end here, so backing out
// of those in a script's shop reports `closed` to the script.
void ItemsFeature::openShopRoot() {
  // A script's shop has no root: where the root would open, the script's shop closes.
  if (links_.get<ScriptOperations>().scriptShopPending()) {
    leaveScriptShop(ScriptShopOutcome::closed);
    return;
  }
  // The clerk's role is looked at again because back steps arrive here without passing through
  // openShop. A prize clerk with at least one package offer returns to the prize list and not to a
  // Buy and Sell root.
  const auto offers = links_.get<ScriptPackages>().packageShops().find(shop_.shop);
  const Actor* clerk = actorInRoom(shop_.shop);
  if (offers != links_.get<ScriptPackages>().packageShops().end() && !offers->second.empty() && clerk != nullptr &&
      clerk->role == "towerprizes") {
    openPrizeExchange();
    return;
  }
  std::vector<LocalizedText> rows = {localizedText("inventory.buy", "Buy", {})};
  // Sell must stay the second row: shopChoice takes row 0 as Buy and any other row as Sell. A
  // vending machine has the Buy row alone.
  if (!isVendingMachine()) rows.push_back(localizedText("inventory.sell", "Sell", {}));
  tools_.openLocalizedMenu("shoproot", std::move(rows));
}

// The rows follow the order of towerPrizes(), with the balance after them, so with 5 prizes rows 0
// to 4 are prizes and row 5 is the balance. The choices of "towerprizes" are not answered by
// shopChoice, and whatever answers them relies on this order.
void ItemsFeature::openPrizeExchange() {
  std::vector<LocalizedText> rows;
  for (const TowerPrize& prize : towerPrizes()) {
    rows.push_back(localizedText(
        "npc.prize", "{item}, {points} Battle Points",
        {{"item", deferredItemName(std::string(prize.item))}, {"points", LocalizedText(std::to_string(prize.cost))}}));
  }
  rows.push_back(localizedText("npc.balance", "Balance", {}));
  tools_.openLocalizedMenu("towerprizes", std::move(rows));
}

// Answers the choice of an item in the goods list: it either opens the quantity menu or says why
// the item cannot be bought. Item and quantity are stored before the checks, because
// purchaseQuantity takes both from shop_; starting at 1 keeps an earlier item's quantity from
// carrying over.
void ItemsFeature::purchaseAvailability(const std::string& item) {
  shop_.purchaseItem = item;
  shop_.purchaseQuantity = 1;
  if (!isItemOnOffer(item)) {
    say(text("inventory.item_unavailable", "You cannot buy this item here right now."));
    return;
  }
  if (tools_.database.items.contains(item) &&
      purchaseStatus(tools_.database, links_.get<ScriptPackages>().packageShops(), tools_.state, shop_.shop, item)
              .maximum > 0) {
    purchaseQuantity();
    return;
  }
  const std::string currency = itemCurrency(links_.get<ScriptPackages>().packageShops(), shop_.shop, item);
  // Nothing can be bought, so the balance is compared with the price of a single unit to pick the
  // reason. With a price of 500, a balance of 300 names the currency as the cause, while a balance
  // of 500 leaves the Bag's room.
  if (currencyBalance(tools_.state, currency) <
      itemPrice(tools_.database, links_.get<ScriptPackages>().packageShops(), shop_.shop, item)) {
    say(text("inventory.not_enough", "Not enough {currency}.",
             {{"currency", localizedCurrencyName(tools_.localization, currency)}}));
  } else {
    say(text("inventory.no_room", "There is no room for this item in your Bag."));
  }
}

// The most units of the chosen item that can be bought now, worked out afresh at each call. It is
// 0 for an unknown item or one no longer on offer.
std::int32_t ItemsFeature::purchasableQuantity() const {
  const std::string& item = shop_.purchaseItem;
  if (!tools_.database.items.contains(item) || !isItemOnOffer(item)) return 0;
  return purchaseStatus(tools_.database, links_.get<ScriptPackages>().packageShops(), tools_.state, shop_.shop, item)
      .maximum;
}

// Opens the quantity menu, and is called again after each quantity key and when the confirmation
// is declined or backed out of. The limit is therefore checked each time; if it has dropped to 0
// the player is returned to the goods list with an explanation.
void ItemsFeature::purchaseQuantity() {
  const std::int32_t limit = purchasableQuantity();
  if (limit <= 0) {
    openItemList(true, inventoryGroup, shop_.purchaseItem);
    say(text("inventory.purchase_unavailable",
             "This purchase is unavailable right now. Check your funds, Bag space and the shop’s stock."));
    return;
  }
  // The early return above guarantees a limit of at least 1, which std::clamp needs since its
  // lower bound may not exceed its upper one. A stored 12 with a limit of 7 becomes 7, and it is
  // written back so that the confirmation uses the same number.
  shop_.purchaseQuantity = std::clamp(shop_.purchaseQuantity, 1, limit);
  const std::string item = shop_.purchaseItem;
  const std::int32_t count = shop_.purchaseQuantity;
  // Multiplied in 64 bits: 99 units at 30,000,000 make 2,970,000,000, which is more than a 32-bit
  // integer holds.
  const std::int64_t total =
      std::int64_t{count} * itemPrice(tools_.database, links_.get<ScriptPackages>().packageShops(), shop_.shop, item);
  const std::string currency = itemCurrency(links_.get<ScriptPackages>().packageShops(), shop_.shop, item);
  // One text holds the whole row, so that a change of language renders all of it anew.
  tools_.openLocalizedMenu(
      "purchaseqty", {LocalizedText([item, count, limit, total, currency](const Localization& localization) {
        return localization.text("inventory.purchase_quantity",
                                 "{item}: buy {count} out of at most {limit}, total price {price} {currency}",
                                 {{"item", localizedItemName(localization, item)},
                                  {"count", std::to_string(count)},
                                  {"limit", std::to_string(limit)},
                                  {"price", std::to_string(total)},
                                  {"currency", localizedCurrencyName(localization, currency)}});
      })});
}

// Row 0 buys and row 1 declines, the reverse of the sale confirmation. shopChoice depends on that
// order, so the rows and its test must change together.
void ItemsFeature::openPurchaseConfirm() {
  const std::string& item = shop_.purchaseItem;
  const std::int64_t total = std::int64_t{shop_.purchaseQuantity} *
                             itemPrice(tools_.database, links_.get<ScriptPackages>().packageShops(), shop_.shop, item);
  tools_.openLocalizedMenu(
      "purchaseconfirm",
      {localizedText("inventory.purchase_confirm", "Buy {count} × {item} for {price} {currency}",
                     {{"count", LocalizedText(std::to_string(shop_.purchaseQuantity))},
                      {"item", deferredItemName(item)},
                      {"price", LocalizedText(std::to_string(total))},
                      {"currency", deferredCurrencyName(
                                       itemCurrency(links_.get<ScriptPackages>().packageShops(), shop_.shop, item))}}),
       localizedText("inventory.no_buy", "Do not buy", {})});
}

// Turns a direction key into a step of the open quantity menu: 0 adds 1, 1 takes 1 away, 2 takes
// 10 away and 3 adds 10. It returns false, changing nothing, in any other menu or for any other
// direction.
bool ItemsFeature::adjustShopQuantity(int direction) {
  const std::string& menu = tools_.menus.current();
  if (menu != "purchaseqty" && menu != "saleqty") return false;
  int step = 0;
  switch (direction) {
    case 0:
      step = 1;
      break;
    case 1:
      step = -1;
      break;
    case 2:
      step = -10;
      break;
    case 3:
      step = 10;
      break;
    default:
      return false;
  }
  if (menu == "saleqty") {
    shop_.saleQuantity = steppedQuantity(shop_.saleQuantity, step, saleQuantityBound());
    openSaleQuantity();
    return true;
  }
  // The bound is raised to 1 so that the stored quantity stays valid even when nothing can be
  // bought any more; purchaseQuantity then sees the real limit of 0 and leaves for the goods list.
  shop_.purchaseQuantity = steppedQuantity(shop_.purchaseQuantity, step, std::max(purchasableQuantity(), 1));
  purchaseQuantity();
  return true;
}

// Carries out the chosen row in one of the shop menus listed above and returns true for each of
// them, also when the choice fails; false means the menu belongs elsewhere.
bool ItemsFeature::shopChoice(const std::string& menuId, int row) {
  if (!matchesAny(kShopChoiceMenus, menuId)) return false;
  // A script's shop needs its character. If that is gone, the script interaction is failed before
  // any choice can open a menu or commit a trade.
  if (links_.get<ScriptShopSession>().scriptShopPending() &&
      links_.get<ScriptShopSession>().currentScriptActor() == nullptr) {
    links_.get<ScriptShopSession>().failScriptInteraction("shop-target");
    return true;
  }
  // A negative row turns into a huge index here, and the at() calls below throw on it as they do
  // on a row past the end.
  const auto index = static_cast<std::size_t>(row);
  if (menuId == "shoproot") {
    if (row == 0) {
      openItemList(true, "");
    } else {
      openSellList("");
    }
  } else if (menuId == "shop") {
    purchaseAvailability(inventoryList.at(index));
  } else if (menuId == "sell") {
    shop_.saleItem = inventoryList.at(index);
    shop_.saleQuantity = 1;
    openSaleQuantity();
  } else if (menuId == "sellgroups") {
    // Copied so that the name stays valid even if opening the sell list changes inventoryGroups.
    const std::string group = inventoryGroups.at(index);
    openSellList(group);
  } else if (menuId == "purchaseqty") {
    openPurchaseConfirm();
  } else if (menuId == "purchaseconfirm") {
    // Declining returns to the quantity menu with the chosen quantity kept.
    if (row == 1) {
      purchaseQuantity();
    } else {
      commitCommerce(CommerceKind::Buy);
    }
  } else if (menuId == "saleqty") {
    openSaleConfirm();
  } else if (row == 0) {
    // "saleconfirm": its first row is "Do not sell".
    openSaleQuantity();
  } else {
    commitCommerce(CommerceKind::Sell);
  }
  return true;
}

// Goes one level up: from the confirmation to the quantity, then to the list, then to the groups
// or the root. It returns false for menus it does not handle, which include "shoproot" and a goods
// list opened within a group.
bool ItemsFeature::backShopMenu(const std::string& menuId) {
  if (menuId == "purchaseconfirm") {
    purchaseQuantity();
  } else if (menuId == "purchaseqty") {
    openItemList(true, inventoryGroup, shop_.purchaseItem);
  } else if (menuId == "saleconfirm") {
    openSaleQuantity();
  } else if (menuId == "saleqty") {
    openSellList(shop_.sellGroup);
  } else if (menuId == "sell") {
    // An empty group means the list was not opened from a group, so the root is next; otherwise
    // the ungrouped sell view comes between.
    if (shop_.sellGroup.empty()) {
      openShopRoot();
    } else {
      openSellList("");
    }
  } else if (menuId == "sellgroups" || menuId == "shopgroups" || (menuId == "shop" && inventoryGroup.empty())) {
    openShopRoot();
  } else {
    return false;
  }
  return true;
}

}  // namespace yorl
