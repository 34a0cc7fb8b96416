// The money rules of the shops: what an item costs and in which currency, the purchase check and the buy.
#include "game/items/commerce.h"

#include <algorithm>

#include "content/database.h"
#include "core/localization.h"
#include "game/party/party_feature.h"
#include "game/state.h"

namespace yorl {

namespace {

// Looks the item up with find, so asking for an absent item reads as 0 and adds no entry.
std::int32_t commerceBagCount(const State& state, const std::string& item) {
  const auto found = state.inventory.find(item);
  return found == state.inventory.end() ? 0 : found->second;
}

}  // namespace

// The pointer leads into the offers passed in and must not outlive them. If a shop lists an item
// twice, the first offer wins.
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
  // A cash offer priced 0 falls back to the item's own price. In another currency the 0 stands,
  // since the database price would be read as cash, and purchaseStatus then answers NoPrice.
  if (offer != nullptr && (offer->currency != "cash" || offer->price != 0)) return offer->price;
  // Throws for an item the database does not have; purchaseStatus checks for that first.
  return database.items.at(item).price;
}

std::string itemCurrency(const ShopOffers& offers, const std::string& shop, const std::string& item) {
  const ShopOffer* offer = findShopOffer(offers, shop, item);
  return offer == nullptr ? "cash" : offer->currency;
}

std::int32_t currencyBalance(const State& state, const std::string& currency) {
  if (currency == "cash") return state.money;
  // Every currency other than cash and bp is read as coins here, so purchaseStatus turns unknown
  // ones away before it asks.
  return commerceBagCount(state, currency == "bp" ? "towerpoint" : "game_coin");
}

// An item that already has an entry can be filled up to the item limit, even if the Bag has no
// entry left. A new item needs a free entry. A count above the limit gives 0, not a negative room.
std::int32_t bagRoom(const State& state, const std::string& item) {
  const auto found = state.inventory.find(item);
  if (found != state.inventory.end()) return std::max(0, kBagItemLimit - found->second);
  return state.inventory.size() < kBagEntryLimit ? kBagItemLimit : 0;
}

// Allowed promises room and money for one piece only; buyItem checks the wanted count itself. An
// early return leaves the later fields at their defaults.
PurchaseCheck purchaseStatus(const Database& database, const ShopOffers& offers, const State& state,
                             const std::string& shop, const std::string& item) {
  PurchaseCheck check;
  if (!database.items.contains(item)) return check;
  const std::string currency = itemCurrency(offers, shop, item);
  if (currency == "bp") {
    check.currency = CurrencyKind::BattlePoints;
  } else if (currency == "game_coin") {
    check.currency = CurrencyKind::Coins;
  } else if (currency != "cash") {
    check.status = CommerceStatus::UnsupportedCurrency;
    return check;
  }
  check.unitPrice = itemPrice(database, offers, shop, item);
  // Also keeps the division for the maximum below from dividing by zero.
  if (check.unitPrice <= 0) {
    check.status = CommerceStatus::NoPrice;
    return check;
  }
  check.balance = currencyBalance(state, currency);
  if (check.balance < 0 || commerceBagCount(state, item) < 0) {
    check.status = CommerceStatus::InvalidState;
    return check;
  }
  const std::int32_t room = bagRoom(state, item);
  // With room for 20, a balance of 1000 and a price of 300, the maximum is 3.
  check.maximum = std::min(room, check.balance / check.unitPrice);
  // A full Bag is reported before a lack of money when both apply.
  if (room == 0) {
    check.status = CommerceStatus::NoRoom;
  } else if (check.balance < check.unitPrice) {
    check.status = CommerceStatus::CannotAfford;
  } else {
    check.status = CommerceStatus::Allowed;
  }
  return check;
}

// Every check comes before the first change to the state, so a refused purchase leaves money and
// Bag as they were.
CommerceResult buyItem(const Database& database, const ShopOffers& offers, State& state, const std::string& shop,
                       const std::string& item, std::int32_t count) {
  CommerceResult result;
  if (count <= 0) {
    result.status = CommerceStatus::InvalidQuantity;
    return result;
  }
  const PurchaseCheck check = purchaseStatus(database, offers, state, shop, item);
  result.currency = check.currency;
  result.balance = check.balance;
  if (check.status != CommerceStatus::Allowed) {
    result.status = check.status;
    return result;
  }
  if (bagRoom(state, item) < count) {
    result.status = CommerceStatus::NoRoom;
    return result;
  }
  // Multiplied in 64 bits, because two 32-bit factors can overflow: 50,000 times 50,000 is
  // 2,500,000,000. Once the balance covers the total, it fits 32 bits again.
  const std::int64_t total = std::int64_t{count} * check.unitPrice;
  if (check.balance < total) {
    result.status = CommerceStatus::CannotAfford;
    return result;
  }
  const auto paid = static_cast<std::int32_t>(total);
  if (check.currency == CurrencyKind::Cash) {
    state.money -= paid;
  } else {
    // The entry exists at this point, since the balance read from it covers a positive total.
    state.inventory[check.currency == CurrencyKind::BattlePoints ? "towerpoint" : "game_coin"] -= paid;
  }
  // A new item gets its entry here, starting from 0.
  state.inventory[item] += count;
  result.status = CommerceStatus::Bought;
  result.count = count;
  result.total = paid;
  result.balance = check.balance - paid;
  return result;
}

// Any unknown currency gets the name of cash.
std::string localizedCurrencyName(const Localization& localization, const std::string& currency) {
  if (currency == "game_coin") return localization.text("inventory.currency.game_coin", "Coins");
  if (currency == "bp") return localization.text("inventory.currency.bp", "Battle Points");
  return localization.text("inventory.currency.cash", "Riredorided");
}

// Gives back the identifiers that purchaseStatus turned into kinds; a value outside the cases
// yields an empty string.
std::string currencyOfKind(CurrencyKind kind) {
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
