// The money rules of the shops: what an item costs and in which currency, what a shop pays for it, the purchase check,
// the buy and the sale.
#include "game/links/commerce.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <unordered_set>

#include "content/database.h"
#include "core/localization.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/links/party_links.h"

namespace yorl {

namespace {

// Answers price, currency, balance and Bag-room questions about a shop's goods, and carries out
// purchases and sales on the State. An offer for the shop and item decides price and currency;
// without one, the item table's price in cash applies. purchaseStatus turns these answers into a
// status and the largest quantity possible now; buyItem runs it first and then tests the requested
// count. sellItem takes no shop: it values the item through itemSellValue and pays in cash. Both
// finish their checks before the first write, so a refusal leaves money and Bag as they were. Cash
// is a field of the State, while points and coins are counted as Bag entries.
std::int32_t commerceBagCount(const State& state, const std::string& item) {
  const auto found = state.inventory.find(item);
  return found == state.inventory.end() ? 0 : found->second;
}

// The categories shops buy back at half the price.
const std::unordered_set<std::string_view>& resaleCategories() {
  // Built on the first call and shared afterwards; the views point at string literals, which live
  // as long as the program. "valuable" is absent because itemSellValue handles it before it looks
  // here.
  static const std::unordered_set<std::string_view> categories = {"ball",
                                                                  "heal",
                                                                  "cure",
                                                                  "revive",
                                                                  "restore",
                                                                  "maxrevive",
                                                                  "bitterheal",
                                                                  "bittercure",
                                                                  "bitterrevive",
                                                                  "pp",
                                                                  "ppall",
                                                                  "ppup",
                                                                  "vitamin",
                                                                  "candy",
                                                                  "evolution",
                                                                  "tm",
                                                                  "held",
                                                                  "repel",
                                                                  "rope",
                                                                  "escape",
                                                                  "battleboost",
                                                                  "focus",
                                                                  "guard",
                                                                  "partyheal",
                                                                  "berryheal",
                                                                  "berrycure",
                                                                  "berrypp",
                                                                  "berryconfuse",
                                                                  "berryhealpercent",
                                                                  "berryresist"};
  return categories;
}

// One actor on any map is enough. The scan walks through the actors of all maps until it finds a
// match, so an item nobody wants costs a full pass on each call.
bool somebodyAsksFor(const Database& database, const std::string& item) {
  for (const auto& [id, room] : database.maps) {
    for (const Actor& actor : room.actors) {
      if (actor.requiredItem == item) return true;
    }
  }
  return false;
}

}  // namespace

// Returns a pointer into the caller's offers, valid only while that list stays unchanged. An
// unknown shop and a shop without an offer for the item both give null. If an item is listed
// twice, the first offer wins. The offer's condition is not consulted.
const ShopOffer* findShopOffer(const ShopOffers& offers, const std::string& shop, const std::string& item) {
  const auto list = offers.find(shop);
  if (list == offers.end()) return nullptr;
  for (const ShopOffer& offer : list->second) {
    if (offer.item == item) return &offer;
  }
  return nullptr;
}

std::int32_t itemPrice(const Database& database, const ShopOffers& offers, const std::string& shop,
                       const std::string& item) {
  const ShopOffer* offer = findShopOffer(offers, shop, item);
  // Only a cash offer of 0 falls through to the item table. With a table price of 300, a cash
  // offer of 0 costs 300, but a "bp" offer of 0 stays 0, so a cash figure is never charged in
  // points; purchaseStatus then reports NoPrice.
  if (offer != nullptr && (offer->currency != "cash" || offer->price != 0)) return offer->price;
  return database.items.at(item).price;
}

std::string itemCurrency(const ShopOffers& offers, const std::string& shop, const std::string& item) {
  const ShopOffer* offer = findShopOffer(offers, shop, item);
  return offer == nullptr ? "cash" : offer->currency;
}

std::int32_t currencyBalance(const State& state, const std::string& currency) {
  if (currency == "cash") return state.money;
  // Any code other than "cash" and "bp" is read as coins here, so unknown codes have to be sorted
  // out by the caller.
  return commerceBagCount(state, currency == "bp" ? "towerpoint" : "game_coin");
}

std::int32_t bagRoom(const State& state, const std::string& item) {
  const auto found = state.inventory.find(item);
  // An existing entry needs no new slot, even at count 0, so the entry limit matters only for
  // items not yet listed. The clamp turns a stack above the limit into room 0 instead of a
  // negative number.
  if (found != state.inventory.end()) return std::max(0, kBagItemLimit - found->second);
  return state.inventory.size() < kBagEntryLimit ? kBagItemLimit : 0;
}

PurchaseCheck purchaseStatus(const Database& database, const ShopOffers& offers, const State& state,
                             const std::string& shop, const std::string& item) {
  PurchaseCheck check;
  // An unknown item leaves with the default Unavailable. This must come before itemPrice, whose
  // at() throws for an item missing from the table.
  if (!database.items.contains(item)) return check;
  const std::string currency = itemCurrency(offers, shop, item);
  if (currency == "bp") {
    check.currency = CurrencyKind::BattlePoints;
  } else if (currency == "game_coin") {
    check.currency = CurrencyKind::Coins;
  } else if (currency != "cash") {
    // Stopping here keeps unknown codes away from currencyBalance, which would count them as
    // coins. The currency field stays Cash, as CurrencyKind has no value for them.
    check.status = CommerceStatus::UnsupportedCurrency;
    return check;
  }
  check.unitPrice = itemPrice(database, offers, shop, item);
  // Besides refusing goods without a price, this keeps the division below from dividing by zero.
  if (check.unitPrice <= 0) {
    check.status = CommerceStatus::NoPrice;
    return check;
  }
  check.balance = currencyBalance(state, currency);
  // A negative stack would make bagRoom answer more than the item limit: a count of -5 would give
  // the limit plus 5.
  if (check.balance < 0 || commerceBagCount(state, item) < 0) {
    check.status = CommerceStatus::InvalidState;
    return check;
  }
  const std::int32_t room = bagRoom(state, item);
  // The division drops the remainder: a balance of 1000 at 300 each pays for 3, and with room for
  // 20 the maximum is 3. A balance of 250 gives 0 and ends in CannotAfford.
  check.maximum = std::min(room, check.balance / check.unitPrice);
  // Room is tested first, so a buyer who lacks both room and money is told NoRoom.
  if (room == 0) {
    check.status = CommerceStatus::NoRoom;
  } else if (check.balance < check.unitPrice) {
    check.status = CommerceStatus::CannotAfford;
  } else {
    check.status = CommerceStatus::Allowed;
  }
  return check;
}

CommerceResult buyItem(const Database& database, const ShopOffers& offers, State& state, const std::string& shop,
                       const std::string& item, std::int32_t count) {
  CommerceResult result;
  if (count <= 0) {
    result.status = CommerceStatus::InvalidQuantity;
    return result;
  }
  const PurchaseCheck check = purchaseStatus(database, offers, state, shop, item);
  // Copied before the status is tested, so that a refusal for lack of room or money still reports
  // the currency and balance.
  result.currency = check.currency;
  result.balance = check.balance;
  if (check.status != CommerceStatus::Allowed) {
    result.status = check.status;
    return result;
  }
  // Allowed only promises that one item can be bought. The requested count is tested against room
  // and money separately, so the result names the limit that was hit.
  if (bagRoom(state, item) < count) {
    result.status = CommerceStatus::NoRoom;
    return result;
  }
  // Multiplied in 64 bits, because 1,000 items at 3,000,000 come to 3,000,000,000, above the
  // 32-bit maximum of 2,147,483,647.
  const std::int64_t total = std::int64_t{count} * check.unitPrice;
  if (check.balance < total) {
    result.status = CommerceStatus::CannotAfford;
    return result;
  }
  // The cast loses nothing: the total is no larger than the balance, which is itself a 32-bit
  // value.
  const auto paid = static_cast<std::int32_t>(total);
  if (check.currency == CurrencyKind::Cash) {
    state.money -= paid;
  } else {
    // The entry exists, since its count covers a positive total. Spending everything leaves it in
    // the Bag at 0.
    state.inventory[check.currency == CurrencyKind::BattlePoints ? "towerpoint" : "game_coin"] -= paid;
  }
  state.inventory[item] += count;
  result.status = CommerceStatus::Bought;
  result.count = count;
  result.total = paid;
  result.balance = check.balance - paid;
  return result;
}

std::int32_t itemSellValue(const Database& database, const Item& record) {
  // Tested before the category, so an item an actor requires has no resale value even when it is a
  // "valuable".
  if (somebodyAsksFor(database, record.identifier)) return 0;
  if (record.category == "valuable") return std::max(record.value, 0);
  // Integer division rounds down: a price of 25 pays 12, and a price of 1 pays 0, which sellItem
  // refuses as NoPrice.
  if (resaleCategories().contains(record.category)) return record.price > 0 ? record.price / 2 : 0;
  return 0;
}

CommerceResult sellItem(const Database& database, State& state, const std::string& item, std::int32_t count) {
  CommerceResult result;
  const auto record = database.items.find(item);
  if (record == database.items.end()) return result;
  const auto fail = [&result](CommerceStatus status) {
    result.status = status;
    return result;
  };
  if (count <= 0) return fail(CommerceStatus::InvalidQuantity);
  const std::int32_t value = itemSellValue(database, record->second);
  if (value <= 0) return fail(CommerceStatus::NoPrice);
  // Also needed for the room computed below: subtracting a negative amount from the 32-bit maximum
  // would overflow.
  if (state.money < 0) return fail(CommerceStatus::InvalidState);
  const auto owned = state.inventory.find(item);
  if (owned == state.inventory.end()) return fail(CommerceStatus::InvalidQuantity);
  if (owned->second < 0) return fail(CommerceStatus::InvalidState);
  if (owned->second < count) return fail(CommerceStatus::InvalidQuantity);
  // Count and value are both positive by now, so the unsigned casts keep their values, and the
  // product of two such numbers fits in 64 bits.
  const std::uint64_t total = std::uint64_t{static_cast<std::uint32_t>(count)} * static_cast<std::uint32_t>(value);
  const auto room = static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max() - state.money);
  // NoRoom here concerns money, not the Bag. With 2,147,483,000 in hand there is room for 647, so
  // selling 7 at 100 each is refused.
  if (total > room) return fail(CommerceStatus::NoRoom);
  // Selling the whole stack keeps the entry at 0, and it still counts toward the entry limit in
  // bagRoom.
  owned->second -= count;
  state.money += static_cast<std::int32_t>(total);
  result.status = CommerceStatus::Sold;
  result.currency = CurrencyKind::Cash;
  result.count = count;
  result.total = static_cast<std::int32_t>(total);
  result.balance = state.money;
  return result;
}

std::string localizedCurrencyName(const Localization& localization, const std::string& currency) {
  if (currency == "game_coin") return localization.text("inventory.currency.game_coin", "Coins");
  if (currency == "bp") return localization.text("inventory.currency.bp", "Battle Points");
  // Any other code gets the cash label too.
  return localization.text("inventory.currency.cash", "Riredorided");
}

LocalizedText deferredItemName(const std::string& item) {
  // The id is captured by value, because the text may be rendered after the caller's string is
  // gone.
  return LocalizedText([item](const Localization& localization) { return localizedItemName(localization, item); });
}

LocalizedText deferredCurrencyName(const std::string& currency) {
  return LocalizedText(
      [currency](const Localization& localization) { return localizedCurrencyName(localization, currency); });
}

std::string currencyOfKind(CurrencyKind kind) {
  // These codes must match the ones purchaseStatus compares against, as this is the reverse of its
  // mapping.
  switch (kind) {
    case CurrencyKind::Cash:
      return "cash";
    case CurrencyKind::BattlePoints:
      return "bp";
    case CurrencyKind::Coins:
      return "game_coin";
  }
  return {};
}

}  // namespace yorl
