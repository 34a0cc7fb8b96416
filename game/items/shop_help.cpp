// The help of the shop menus: what the focused row does and the prices, quantities, Bag counts and balances behind it.
#include "content/database.h"
#include "core/localization.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/items/item_groups.h"
#include "game/items/items_feature.h"
#include "game/links/commerce.h"
#include "game/links/script_links.h"

namespace yorl {

// Answers a request for help in the shop menus by menu id and focused row, reading prices, counts
// and balances at that moment. Two local helpers build the long texts, one for buying and one for
// selling, and the chain below picks between them. Rows of the sell lists are looked up in
// inventoryList and inventoryGroups, which openSellList fills in row order, while the quantity and
// confirmation menus use the item kept in shop_. The result is true once something was said and
// false for a menu that is not handled here.
bool ItemsFeature::shopHelp(const std::string& menuId, int row) {
  const Localization& localization = tools_.localization;
  const auto index = static_cast<std::size_t>(row);
  // Both purchase menus share this text and differ in the closing help. The lookups run when the
  // helper is called, so other menus do not need a valid purchaseItem.
  const auto purchaseDetails = [&](const std::string& help) {
    const std::string& item = shop_.purchaseItem;
    const std::int32_t price =
        itemPrice(tools_.database, links_.get<ScriptPackages>().packageShops(), shop_.shop, item);
    // The currency depends on the shop and the item, and the balance below is read in that same
    // currency. At a price of 200, a quantity of 3 gives a total of 600.
    const std::string currency = itemCurrency(links_.get<ScriptPackages>().packageShops(), shop_.shop, item);
    const std::string currencyName = localizedCurrencyName(localization, currency);
    say(text("inventory.purchase_details",
             "{item}. {description} Unit price: {price} {currency}. Quantity: {count}. Total price: {total} "
             "{currency}. In your Bag: {owned}. Balance: {balance} {currency}. {help}",
             {{"item", localizedItemName(localization, item)},
              {"description", localizedItemDescription(localization, item)},
              {"price", std::to_string(price)},
              {"currency", currencyName},
              {"count", std::to_string(shop_.purchaseQuantity)},
              {"total", std::to_string(std::int64_t{shop_.purchaseQuantity} * price)},
              {"owned", std::to_string(bagCount(item))},
              {"balance", std::to_string(currencyBalance(tools_.state, currency))},
              {"help", help}}));
  };
  // Takes the item as an argument because the list passes the focused row's item and the later
  // menus pass saleItem. The item must have an inventory entry, or the at() below throws.
  const auto saleDetails = [&](const std::string& item) {
    const std::int32_t value = itemSellValue(item);
    say(text("inventory.sale_details",
             "{item}. {description} Sells for {price} Riredorided each. In your Bag: {count}. Money: {balance} "
             "Riredorided.",
             {{"item", localizedItemName(localization, item)},
              {"description", localizedItemDescription(localization, item)},
              {"price", std::to_string(value)},
              {"count", std::to_string(tools_.state.inventory.at(item))},
              {"balance", std::to_string(tools_.state.money)}}));
  };
  if (menuId == "shoproot") {
    if (row == 0) {
      say(text("inventory.shop_help", "Browse and buy goods. Money: {balance} Riredorided.",
               {{"balance", std::to_string(tools_.state.money)}}));
    } else {
      say(text("inventory.sell_help",
               "Sell items from your Bag. The quantity and proceeds are shown before confirmation. Key Items, "
               "souvenirs and items held by Dizirud remain protected."));
    }
  } else if (menuId == "sellgroups") {
    // at() checks the range: a row of -1 turns into a huge index in the cast above and throws
    // instead of reading outside the list.
    say(text("inventory.sell_group_help", "{group}. Items in this category that you can sell.",
             {{"group", inventoryGroupTitle(inventoryGroups.at(index)).render(localization)}}));
  } else if (menuId == "purchaseqty") {
    purchaseDetails(text("inventory.quantity_help",
                         "Up and Down change the quantity by one; Right and Left by ten. Confirming opens the purchase "
                         "confirmation."));
  } else if (menuId == "purchaseconfirm") {
    // Row 0 is the purchase here, whereas the sale confirmation has "Do not sell" in row 0.
    purchaseDetails(
        row == 0 ? text("inventory.buy_help", "Confirming buys the displayed quantity at the total price shown.")
                 : text("inventory.no_buy_help", "Confirming buys nothing and returns to the quantity selection."));
  } else if (menuId == "sell") {
    saleDetails(inventoryList.at(index));
  } else if (menuId == "saleqty" || menuId == "saleconfirm") {
    // Both menus concern the one stored item, so the row plays no part.
    saleDetails(shop_.saleItem);
  } else {
    return false;
  }
  return true;
}

}  // namespace yorl
