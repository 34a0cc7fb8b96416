// The money rules of the shops: prices, currencies, balances, resale values, the purchase check, buying into the Bag
// and selling from it, and the act that carries one purchase or sale.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/localized_text.h"

namespace yorl {

class Database;
class Localization;
class State;
struct Item;

// One numbering for the purchase check and the results of buying.
enum class CommerceStatus : std::int32_t {
  Allowed = 0,
  Bought = 1,
  Unavailable = 2,
  InvalidQuantity = 3,
  NoPrice = 4,
  UnsupportedCurrency = 5,
  InvalidState = 6,
  CannotAfford = 7,
  NoRoom = 8,
  Sold = 9,
};

enum class CurrencyKind : std::int32_t { Cash = 0, BattlePoints = 1, Coins = 2 };

// An item a shop sells at its own price and currency, while the condition holds.
struct ShopOffer {
  std::string item;
  std::string currency;
  std::int32_t price = 0;
  std::string condition;
};

// The offers by shop id (the id of the shop's actor), in offer order.
using ShopOffers = std::map<std::string, std::vector<ShopOffer>>;

struct PurchaseCheck {
  CommerceStatus status = CommerceStatus::Unavailable;
  CurrencyKind currency = CurrencyKind::Cash;
  std::int32_t unitPrice = 0;
  std::int32_t balance = 0;
  // How many may be bought now.
  std::int32_t maximum = 0;
};

struct CommerceResult {
  CommerceStatus status = CommerceStatus::Unavailable;
  CurrencyKind currency = CurrencyKind::Cash;
  std::int32_t count = 0;
  std::int32_t total = 0;
  std::int32_t balance = 0;
};

enum class CommerceKind : std::int32_t { Buy = 0, Sell = 1 };

// One confirmed purchase or sale, as it is checked and carried out.
struct CommerceAct {
  // The shop's actor when the act was made.
  std::string shop;
  // Inside a script's shop, the request it belongs to; empty otherwise.
  std::string requestId;
  std::string item;
  std::int32_t count = 0;
  CommerceKind kind = CommerceKind::Buy;
  // Inside a script's shop, the session's count of acts including this one; 0 otherwise.
  std::uint64_t sequence = 0;
};

// The Bag never holds more than this many different items.
inline constexpr std::size_t kBagEntryLimit = 10000;

const ShopOffer* findShopOffer(const ShopOffers& offers, const std::string& shop, const std::string& item);
// The offer's price, or the item table's price for a cash offer of price 0 and for goods without an offer;
// "map::at:  key not found" when the item table must answer and lacks the item.
std::int32_t itemPrice(const Database& database, const ShopOffers& offers, const std::string& shop,
                       const std::string& item);
std::string itemCurrency(const ShopOffers& offers, const std::string& shop, const std::string& item);
std::int32_t currencyBalance(const State& state, const std::string& currency);
// How many more of the item the Bag takes.
std::int32_t bagRoom(const State& state, const std::string& item);
PurchaseCheck purchaseStatus(const Database& database, const ShopOffers& offers, const State& state,
                             const std::string& shop, const std::string& item);
// Pays for count items and puts them in the Bag; the state changes only when the result is Bought.
CommerceResult buyItem(const Database& database, const ShopOffers& offers, State& state, const std::string& shop,
                       const std::string& item, std::int32_t count);
// What a shop pays for one of the item: 0 for what somebody in the world asks for and for categories shops do not
// buy; a "valuable" pays its amount, the other resale categories half the price.
std::int32_t itemSellValue(const Database& database, const Item& record);
// Takes count items from the Bag and pays their resale value; the state changes only when the result is Sold.
CommerceResult sellItem(const Database& database, State& state, const std::string& item, std::int32_t count);
std::string localizedCurrencyName(const Localization& localization, const std::string& currency);
// Row texts that render the item's name or the currency's label in the language in force when they are spoken.
LocalizedText deferredItemName(const std::string& item);
LocalizedText deferredCurrencyName(const std::string& currency);
std::string currencyOfKind(CurrencyKind kind);

}  // namespace yorl
