// The Bag: how it opens, the one builder of the Bag and shop lists (flat or by groups), the two menu openers, the
// choices of the Bag menus, using a Bag item and coming back after a machine was taught.
#include <algorithm>
#include <map>
#include <stdexcept>

#include "content/database.h"
#include "content/gen4/tables.h"
#include "core/localization.h"
#include "game/base/feature_groups.h"
#include "game/base/menu_stack.h"
#include "game/base/output.h"
#include "game/base/output_queue.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/items/item_groups.h"
#include "game/items/items_feature.h"
#include "game/links/battle_links.h"
#include "game/links/commerce.h"
#include "game/links/party_links.h"
#include "game/links/script_links.h"
#include "game/links/tower_links.h"
#include "script/packages/package_registry.h"

namespace yorl {

namespace {

// More items than this are split into a menu of groups.
constexpr std::size_t kFlatItemLimit = 12;

bool bagCategoryIn(std::string_view category, std::initializer_list<std::string_view> list) {
  return std::find(list.begin(), list.end(), category) != list.end();
}

bool machineCategory(std::string_view category) { return category == "tm" || category == "hm"; }

// One qualifying item of a list with its sort key, computed once: a Bag of thousands of entries sorts without
// looking every item up again at each comparison.
struct ListedItem {
  const std::string* id = nullptr;
  std::int32_t sortKey = 0;
};

// The order of bagItemBefore inside one group: sort key, then the identifier.
bool listedItemBefore(const ListedItem& a, const ListedItem& b) {
  if (a.sortKey != b.sortKey) return a.sortKey < b.sortKey;
  return *a.id < *b.id;
}

using GroupLess = bool (*)(const std::string&, const std::string&);

constexpr std::string_view kInventoryMenus[] = {"shop",        "shoproot",    "inventory",      "itemgroups",
                                                "shopgroups",  "sellgroups",  "sell",           "saleqty",
                                                "saleconfirm", "purchaseqty", "purchaseconfirm"};

}  // namespace

void ItemsFeature::openBag() {
  if (links_.get<TowerChallenge>().towerChallengeRunning()) {
    say(text("inventory.tower", "The Bag stays closed in the Vodara Zozuv."));
    return;
  }
  machineMember = -1;
  const std::string& last = tools_.battle.lastBagItem;
  // A Bag short enough for one list opens that list, on the item chosen last: a group's part of it would be a second,
  // shorter Bag behind which Escape finds the whole one.
  if (tools_.battleRunning() && !last.empty() && listedBagItems() > kFlatItemLimit) {
    const auto chosen = tools_.database.items.find(last);
    if (chosen != tools_.database.items.end()) {
      // The Bag opens on the group of the item chosen last while that group still holds something.
      const std::string group = itemGroupOfCategory(links_.get<ScriptPackages>().packageRegistry(), chosen->second);
      for (const auto& [item, count] : tools_.state.inventory) {
        if (count < 1) continue;
        const auto record = tools_.database.items.find(item);
        if (record != tools_.database.items.end() &&
            itemGroupOfCategory(links_.get<ScriptPackages>().packageRegistry(), record->second) == group) {
          openItemList(false, group);
          return;
        }
      }
    }
  }
  openItemList(false, "");
}

std::size_t ItemsFeature::listedBagItems() const {
  return static_cast<std::size_t>(std::count_if(
      tools_.state.inventory.begin(), tools_.state.inventory.end(),
      [this](const auto& entry) { return entry.second >= 1 && tools_.database.items.contains(entry.first); }));
}

LocalizedText ItemsFeature::inventoryRow(const std::string& item, bool shop) const {
  if (!shop) {
    return localizedText("inventory.bag_entry", "{item}: {count}",
                         {{"item", deferredItemName(item)}, {"count", LocalizedText(std::to_string(bagCount(item)))}});
  }
  const std::int32_t price =
      itemPrice(tools_.database, links_.get<ScriptPackages>().packageShops(), shopVisit().shop, item);
  return localizedText("inventory.shop_entry", "{item}, {price} {currency}",
                       {{"item", deferredItemName(item)},
                        {"price", LocalizedText(std::to_string(price))},
                        {"currency", deferredCurrencyName(itemCurrency(links_.get<ScriptPackages>().packageShops(),
                                                                       shopVisit().shop, item))}});
}

void ItemsFeature::openItemList(bool shop, const std::string& group, const std::string& focusedItem) {
  const bool battle = tools_.battleRunning();
  if (!shop) machineMember = -1;
  inventoryGroup = group;
  inventoryList.clear();
  inventoryGroups.clear();
  const scriptPackages::PackageRegistry& registry = links_.get<ScriptPackages>().packageRegistry();
  // The items of each group in the group order; sorting each group by key and identifier gives the Bag order.
  std::map<std::string, std::vector<ListedItem>, GroupLess> groups(inventoryGroupBefore);
  // Without a package's interaction an item's group follows from its category alone; its group's entry is kept.
  std::map<std::string_view, std::map<std::string, std::vector<ListedItem>, GroupLess>::iterator> groupOfCategory;
  const std::map<std::string, std::int32_t>& bag = tools_.state.inventory;
  auto held = bag.begin();
  for (const auto& [item, record] : tools_.database.items) {
    if (shop) {
      if (!isItemOnOffer(item) ||
          itemPrice(tools_.database, links_.get<ScriptPackages>().packageShops(), shopVisit().shop, item) <= 0) {
        continue;
      }
    } else {
      // Both maps are in identifier order: one walk finds each item's count.
      while (held != bag.end() && held->first < item) ++held;
      if (held == bag.end() || held->first != item || held->second < 1) continue;
    }
    auto entry = groups.end();
    if (registry.findItemInteraction(item) != nullptr) {
      entry = groups.try_emplace(itemGroupOfCategory(registry, record)).first;
    } else {
      auto known = groupOfCategory.find(record.category);
      if (known == groupOfCategory.end()) {
        known =
            groupOfCategory.emplace(record.category, groups.try_emplace(itemGroupOfCategory(registry, record)).first)
                .first;
      }
      entry = known->second;
    }
    if (!group.empty() && entry->first != group) continue;
    entry->second.push_back({&item, itemSortKey(record)});
  }
  for (auto& [word, members] : groups) {
    std::sort(members.begin(), members.end(), listedItemBefore);
    for (const ListedItem& entry : members) inventoryList.push_back(*entry.id);
  }

  const bool bagExtras = !shop && !battle;
  std::vector<LocalizedText> rows;
  if (!group.empty() || inventoryList.size() <= kFlatItemLimit) {
    for (const std::string& item : inventoryList) rows.push_back(inventoryRow(item, shop));
  } else {
    for (const auto& [word, members] : groups) inventoryGroups.push_back(word);
    for (const std::string& word : inventoryGroups) rows.push_back(inventoryGroupTitle(word));
  }
  if (bagExtras) {
    rows.push_back(localizedText("inventory.shortcut", "Shortcut", {}));
    rows.push_back(localizedText("inventory.machines", "TMs and HMs for a Dizirud", {}));
  }
  if (!inventoryGroups.empty()) {
    openInventoryMenu(shop ? "shopgroups" : "itemgroups", std::move(rows));
    return;
  }
  if (rows.empty()) {
    if (shop) {
      openShopRoot();
      say(text("inventory.shop_empty", "There are no goods on offer here right now."));
    } else {
      // Asked from the turn's menu, the focus stays on its Item row; from any other battle screen the turn's menu
      // comes back first.
      if (!battle || tools_.menus.current() != "battle") links_.get<BattleOperations>().presentBattleTurn();
      say(text("inventory.bag_empty", "Your Bag is empty."));
    }
    return;
  }
  if (!shop && battle) {
    // In a battle the list opens on the item chosen last, or on its first row.
    const auto last = std::find(inventoryList.begin(), inventoryList.end(), tools_.battle.lastBagItem);
    tools_.menus.focusNext(last == inventoryList.end() ? 0 : static_cast<std::int32_t>(last - inventoryList.begin()));
  }
  if (const auto focused = std::find(inventoryList.begin(), inventoryList.end(), focusedItem);
      !focusedItem.empty() && focused != inventoryList.end()) {
    tools_.menus.focusNext(static_cast<std::int32_t>(focused - inventoryList.begin()));
  }
  openInventoryMenu(shop ? "shop" : "inventory", std::move(rows));
  // The purchase choice of the shop list reads the goods from the row keys.
}

void ItemsFeature::openInventoryMenu(const std::string& menuId, std::vector<LocalizedText> rows) {
  if (std::find(std::begin(kInventoryMenus), std::end(kInventoryMenus), menuId) == std::end(kInventoryMenus)) {
    throw std::invalid_argument("Unsupported inventory menu");
  }
  if (rows.empty()) throw std::invalid_argument("Empty inventory menu");
  tools_.openLocalizedMenu(menuId, std::move(rows));
}

void ItemsFeature::openItemUseMenu(const std::string& menuId, std::vector<LocalizedText> rows) {
  const bool partyRows =
      menuId == "machinetargets" || menuId.starts_with("itemtarget:") || menuId.starts_with("fieldheal:");
  if (!partyRows && menuId != "machineitems" && menuId != "fieldmove" && !menuId.starts_with("itemaction:") &&
      !menuId.starts_with("itemmove:")) {
    throw std::invalid_argument("Unsupported item-use menu");
  }
  if (rows.empty()) throw std::invalid_argument("Empty item-use menu");
  if (partyRows) {
    tools_.openLocalizedMenu(menuId, std::move(rows), menuZevuduzEntries(tools_.state.party));
  } else {
    tools_.openLocalizedMenu(menuId, std::move(rows));
  }
}

void ItemsFeature::chooseInventory(int row) {
  const bool battle = tools_.battleRunning();
  const int items = static_cast<int>(inventoryList.size());
  if (!battle && row == items) {
    quickActionMenu("");
    return;
  }
  if (row < 0 || row >= items) throw std::out_of_range("vector");
  const std::string item = inventoryList[static_cast<std::size_t>(row)];
  if (battle) tools_.battle.lastBagItem = item;
  openHeldItemActions(item);
  if (battle && tools_.menus.current().empty() && tools_.outputs.deferredSteps().empty()) {
    links_.get<BattleOperations>().presentBattleTurn();
  }
}

void ItemsFeature::chooseItemGroups(int row) {
  const int groups = static_cast<int>(inventoryGroups.size());
  if (row >= 0 && row < groups) {
    openItemList(false, inventoryGroups[static_cast<std::size_t>(row)]);
  } else if (!tools_.battleRunning() && row == groups) {
    quickActionMenu("");
  } else {
    throw std::out_of_range("vector");
  }
}

void ItemsFeature::openHeldItemActions(const std::string& item) {
  // An item a package handles is used on the package's characters; the script group answers its menu.
  if (links_.get<ScriptPackages>().packageRegistry().findItemInteraction(item) != nullptr) {
    openItemUseMenu("itemaction:" + item, {localizedText("item_use.use_now", "Use now", {})});
    return;
  }
  const Item& record = itemAt(tools_.database, item);
  const bool battle = tools_.battleRunning();
  if (!battle && quickActionItem(item)) {
    quickActionMenu(item);
  } else if (!battle && offersGiveToHold(item, record.category)) {
    openItemUseMenu("itemaction:" + item, {localizedText("item_use.use_now", "Use now", {}),
                                           localizedText("item_use.give_hold", "Give to hold", {})});
  } else if (record.category == "held") {
    openGiveHeldMenu(item);
  } else {
    useBagItem(item);
  }
}

void ItemsFeature::openGiveHeldMenu(const std::string& item) {
  if (challengeOrBattle()) {
    say(text("held_management.outside", "Held items are changed outside battles and Vodara Zozuv challenges."));
    return;
  }
  if (tools_.state.party.empty()) {
    // An empty list of partners: Escape closes the words back to the row that asked, as Enter does.
    tools_.outputs.presentClosable(text("held_management.no_zevuduz", "You do not have a Dizirud yet."),
                                   AudioEvent::MenuMove, false);
    return;
  }
  std::vector<LocalizedText> partners;
  for (const Zevuduz& partner : tools_.state.party) partners.push_back(heldPartnerLabel(partner));
  party().openHeldMenu("giveheld:" + item, std::move(partners));
}

void ItemsFeature::chooseItemAction(const std::string& item, int row) {
  const Item& record = itemAt(tools_.database, item);
  if (row == 1 || record.category == "held") {
    openGiveHeldMenu(item);
  } else {
    useBagItem(item);
  }
}

void ItemsFeature::chooseGiveHeld(const std::string& item, int row) {
  member(row);
  const std::size_t before = tools_.outputs.outputs().size();
  const std::int32_t owned = bagCount(item);
  party().giveHeldItem(item, row);
  OutputQueue& outputs = tools_.outputs;
  // A refusal (an Egg, already holding it) keeps the list, so that another member can be chosen.
  if (bagCount(item) == owned || outputs.outputs().size() <= before) return;
  // The result is heard in front of the Bag list it returns to.
  const GameOutput result = outputs.outputs().back();
  outputs.keepFirst(before);
  openItemList(false, inventoryGroup);
  speakResultInFront(result);
}

void ItemsFeature::stayInBagAfterRefusal(const std::string& item, const std::string& listMenu) {
  // Used, the item began the opponent's round or ended the battle; refused, nothing happened and no menu is open.
  if (!tools_.battleRunning() || !tools_.menus.current().empty() || !tools_.outputs.deferredSteps().empty() ||
      tools_.battle.committedEnemy || tools_.outputs.outputs().empty()) {
    return;
  }
  // The player stays in the Bag's list on the item, the refusal said before its row: the arrows move in the list
  // and Escape leads back from there, instead of a refusal that waits and is all the arrows repeat. The list is
  // opened again as the one still open, so its way back (the turn menu on its Item row) stays as it was.
  const GameOutput refusal = tools_.outputs.last();
  tools_.outputs.dropLast();
  if (!listMenu.empty()) tools_.menus.markOpen(listMenu);
  openItemList(false, inventoryGroup);
  if (tools_.menus.current().empty()) return;
  const auto found = std::find(inventoryList.begin(), inventoryList.end(), item);
  if (found != inventoryList.end() && tools_.menus.current() == "inventory")
    tools_.menus.select(static_cast<std::int32_t>(found - inventoryList.begin()));
  tools_.outputs.dropLast();
  tools_.menus.announceFocused(refusal.cues.empty() ? AudioEvent::InvalidAction : refusal.cues.front(), refusal.text);
}

void ItemsFeature::useBagItem(const std::string& item) {
  const Item& record = itemAt(tools_.database, item);
  const std::string& category = record.category;
  const bool battle = tools_.battleRunning();
  if (machineCategory(category) && gen4::findMachineData(item) == nullptr) {
    say(text("item_use.legacy", "You can exchange this older machine at the move service."));
    return;
  }
  if (bagCategoryIn(category, {"ball", "partyheal", "repel", "rope", "rod", "finder", "bicycle", "map", "valuable",
                               "husknut", "gsball", "escape", "battleboost", "focus", "guard"})) {
    const std::string listMenu = tools_.menus.current();
    tools_.menus.close();
    useItem(item, battle ? tools_.battle.playerActive : 0);
    if (battle) stayInBagAfterRefusal(item, listMenu);
    return;
  }
  if (category == "field_tool") {
    useItem(item, 0);
    return;
  }
  if (category == "quest") {
    say(text("item_use.quest", "{item}. Show your find to the person looking for it.",
             {{"item", localizedItemName(tools_.localization, item)}}));
    return;
  }
  if (category == "souvenir" || category == "currency") {
    tools_.present(
        localizedItemName(tools_.localization, item) + ". " + localizedItemDescription(tools_.localization, item),
        AudioEvent::MenuConfirm, true);
    return;
  }
  if (battle && itemNeedsRest(category)) {
    say(text("item_use.needs_rest", "You need some peace outside battle for that."));
    return;
  }
  if (tools_.state.party.empty()) {
    // An empty list of partners: Escape closes the words back to the row that asked, as Enter does.
    tools_.outputs.presentClosable(text("item_use.no_zevuduz", "You do not have a Dizirud yet."), AudioEvent::MenuMove,
                                   false);
    return;
  }
  std::vector<LocalizedText> rows;
  for (const Zevuduz& target : tools_.state.party) {
    rows.push_back(itemTargets(target, !machineCategory(category) || gen4::machineCompatible(target.species, item)));
  }
  const int count = static_cast<int>(rows.size());
  openItemUseMenu("itemtarget:" + item, std::move(rows));
  const int active = tools_.battle.playerActive;
  if (battle && active > 0 && active < count) {
    // In a battle the list focuses the Zevuduz that is fighting.
    tools_.menus.select(active);
    tools_.outputs.dropLast();
    tools_.menus.announceFocused(AudioEvent::MenuMove, {});
  }
}

LocalizedText ItemsFeature::itemTargets(const Zevuduz& target, bool canUse) const {
  if (target.eggSteps != 0) return localizedText("items.target.egg", "Dizirud Egg, cannot use", {});
  const Zevuduz shown = target;
  const LocalizedText name(
      [shown](const Localization& localization) { return localizedZevuduzName(localization, shown, true); });
  if (!canUse) return localizedText("items.target.cannot_learn", "{zevuduz}, cannot learn", {{"zevuduz", name}});
  const Database* database = &tools_.database;
  const LocalizedText condition([shown, database](const Localization& localization) {
    return treatmentConditionText(localization, *database, shown);
  });
  // The current HP alone says little about what a medicine would do: the maximum is said with it.
  return localizedText("items.target.condition", "{zevuduz}, HP {hp} of {max}, {condition}",
                       {{"zevuduz", name},
                        {"hp", LocalizedText(std::to_string(shown.hp))},
                        {"max", LocalizedText(std::to_string(maxHp(shown)))},
                        {"condition", condition}});
}

void ItemsFeature::chooseItemTarget(const std::string& item, int row) {
  OutputQueue& outputs = tools_.outputs;
  const std::size_t before = outputs.outputs().size();
  tools_.menus.close();
  useItem(item, row);
  if (tools_.battleRunning()) {
    if (tools_.menus.current().empty() && tools_.outputs.deferredSteps().empty()) {
      links_.get<BattleOperations>().presentBattleTurn();
    }
    return;
  }
  const Item& record = itemAt(tools_.database, item);
  if (!tools_.menus.current().empty() || !machineCategory(record.category) || outputs.outputs().size() <= before) {
    return;
  }
  // The machine's result is spoken once, in front of the screen that follows.
  const GameOutput saved = outputs.outputs().back();
  outputs.keepFirst(before);
  returnToMachineItem(item, saved);
}

void ItemsFeature::returnToMachineItem(const std::string& item, const GameOutput& saved) {
  if (bagCount(item) < 1) {
    openItemList(false, inventoryGroup);
  } else {
    useBagItem(item);
  }
  speakResultInFront(saved);
}

void ItemsFeature::speakResultInFront(const GameOutput& saved) {
  OutputQueue& queue = tools_.outputs;
  if (queue.outputs().empty()) {
    queue.push(saved);
    queue.amendLast(saved.text);
    return;
  }
  GameOutput& last = queue.last();
  last.text = saved.text + " " + queue.lastText();
  last.cues = saved.cues;
  queue.amendLast(last.text);
}

}  // namespace yorl
