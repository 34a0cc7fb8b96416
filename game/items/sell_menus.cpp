// The sale side of a shop: the list of Bag items the shop buys (flat or by group), the sale quantity and its
// confirmation.
#include <algorithm>
#include <set>

#include "content/database.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/items/item_groups.h"
#include "game/items/items_feature.h"
#include "game/links/commerce.h"
#include "game/links/script_links.h"

namespace yorl {

namespace {

// A flat sell list holds at most this many items; more are offered by group.
constexpr std::size_t kFlatSellListLimit = 12;

}  // namespace

// The yorl:: is needed because this method has the same name as the free function and would hide
// it. An id missing from the item table throws.
std::int32_t ItemsFeature::itemSellValue(const std::string& item) const {
  return yorl::itemSellValue(tools_.database, tools_.database.items.at(item));
}

// An empty group asks for everything sellable. The result goes into inventoryList and, when groups
// are offered, into inventoryGroups; the help of the shop menus later indexes both by row.
void ItemsFeature::openSellList(const std::string& group) {
  shop_.sellGroup = group;
  inventoryList.clear();
  inventoryGroups.clear();
  const Database& database = tools_.database;
  const scriptPackages::PackageRegistry& registry = links_.get<ScriptPackages>().packageRegistry();
  // The comparison function has to be passed in: a set built without it would hold a null function
  // pointer and fail on its first comparison.
  std::set<std::string, decltype(&inventoryGroupBefore)> groups(&inventoryGroupBefore);
  for (const auto& [item, count] : tools_.state.inventory) {
    const Item& record = database.items.at(item);
    if (count <= 0 || yorl::itemSellValue(database, record) <= 0) continue;
    std::string itemGroup = itemGroupOfCategory(registry, record);
    // Worked out before the next line moves itemGroup away.
    const bool listed = group.empty() || itemGroup == group;
    groups.insert(std::move(itemGroup));
    if (listed) inventoryList.push_back(item);
  }
  // Covers an empty Bag as well as a chosen group with nothing left to sell. The shop's first menu
  // opens before the message is said.
  if (inventoryList.empty()) {
    openShopRoot();
    say(text("inventory.nothing_to_sell", "There is nothing in your Bag that this shop can buy right now."));
    return;
  }
  std::sort(inventoryList.begin(), inventoryList.end(),
            [&](const std::string& a, const std::string& b) { return bagItemBefore(database, registry, a, b); });
  // With no group chosen, 12 items still open flat and 13 lead to the groups. A chosen group opens
  // flat whatever its size.
  if (!group.empty() || inventoryList.size() <= kFlatSellListLimit) {
    std::vector<LocalizedText> rows;
    for (const std::string& item : inventoryList) {
      rows.push_back(localizedText("inventory.sell_entry",
                                   "{item}, in your Bag: {count}, sells for {price} Riredorided each",
                                   {{"item", deferredItemName(item)},
                                    {"count", LocalizedText(std::to_string(tools_.state.inventory.at(item)))},
                                    {"price", LocalizedText(std::to_string(itemSellValue(item)))}}));
    }
    tools_.openLocalizedMenu("sell", std::move(rows));
    return;
  }
  // Copied in the set's order, so row i of the menu is inventoryGroups[i], with each group listed
  // once.
  inventoryGroups.assign(groups.begin(), groups.end());
  std::vector<LocalizedText> rows;
  for (const std::string& title : inventoryGroups) rows.push_back(inventoryGroupTitle(title));
  tools_.openLocalizedMenu("sellgroups", std::move(rows));
}

// Gives 1 for an owned count of 0 or 1 and the count itself from 2 up, so the upper limit never
// falls below the lower one.
std::int32_t ItemsFeature::saleQuantityBound() const {
  const std::int32_t owned = bagCount(shop_.saleItem);
  return owned >= 2 ? owned : 1;
}

void ItemsFeature::openSaleQuantity() {
  const std::int32_t value = itemSellValue(shop_.saleItem);
  // Brings the quantity into range and stores it. With 5 owned, 0 becomes 1, 9 becomes 5 and 3
  // stays.
  shop_.saleQuantity = shop_.saleQuantity < 1 ? 1 : std::min(shop_.saleQuantity, saleQuantityBound());
  // Widened to 64 bits before multiplying: 1,000 pieces at 3,000,000 make 3,000,000,000, more than
  // 32 signed bits can hold.
  const std::int64_t total = std::int64_t{shop_.saleQuantity} * value;
  tools_.openLocalizedMenu(
      "saleqty",
      {localizedText("inventory.sale_quantity", "{item}: sell {count} out of {owned}, receive {price} Riredorided",
                     {{"item", deferredItemName(shop_.saleItem)},
                      {"count", LocalizedText(std::to_string(shop_.saleQuantity))},
                      {"owned", LocalizedText(std::to_string(bagCount(shop_.saleItem)))},
                      {"price", LocalizedText(std::to_string(total))}})});
}

// Uses the stored quantity as it is, so openSaleQuantity must have put it in range first. The same
// sentence serves as the question and as row 1.
void ItemsFeature::openSaleConfirm() {
  const std::int64_t total = std::int64_t{shop_.saleQuantity} * itemSellValue(shop_.saleItem);
  const LocalizedText sale = localizedText("inventory.sell_confirm", "Sell {count} × {item} for {price} Riredorided",
                                           {{"count", LocalizedText(std::to_string(shop_.saleQuantity))},
                                            {"item", deferredItemName(shop_.saleItem)},
                                            {"price", LocalizedText(std::to_string(total))}});
  // The confirmation opens on "Do not sell": its question comes first.
  tools_.askToConfirm(sale.render(tools_.localization));
  tools_.openLocalizedMenu("saleconfirm", {localizedText("inventory.no_sell", "Do not sell", {}), sale});
}

}  // namespace yorl
