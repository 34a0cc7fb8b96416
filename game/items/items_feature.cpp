// The items feature's menus, their choices, back rules and help, and the small services its menus share.
#include "game/items/items_feature.h"

#include <stdexcept>

#include "content/database.h"
#include "content/zevuduz_rules.h"
#include "game/base/menu_stack.h"
#include "game/base/state.h"
#include "game/links/party_links.h"
#include "game/links/tower_links.h"
#include "game/links/world_links.h"

namespace yorl {

namespace {

// The menu ids this feature answers for. A prefix entry covers ids that carry data after the
// colon, such as "itemtarget:potion".
constexpr MenuIdPattern kItemMenus[] = {
    menuNamed("inventory", MenuRole::Root | MenuRole::ItemList),
    menuPrefix("itemtarget:", MenuRole::ItemList),
    menuNamed("shop", MenuRole::ItemList),
    menuNamed("shoproot"),
    menuNamed("purchaseqty"),
    menuNamed("purchaseconfirm", MenuRole::Question),
    menuNamed("sell"),
    menuNamed("sellgroups"),
    menuNamed("saleqty"),
    menuNamed("saleconfirm", MenuRole::Question),
    menuPrefix("itemmove:"),
    // A machine's move replacing a known one, asked after the list: "itemmove:" item ":" member ":" slot.
    menuFields("itemmove:", 3, MenuRole::Question),
    menuNamed("shortcutsettings"),
    menuPrefix("shortcutitem:"),
    menuNamed("itemgroups", MenuRole::Root | MenuRole::ItemList),
    menuNamed("shopgroups", MenuRole::ItemList),
    menuPrefix("itemaction:"),
    menuPrefix("giveheld:"),
    menuNamed("machinetargets"),
    menuNamed("machineitems"),
    // The script group answers its rows; back from it returns to the item's actions.
    menuNamed("scriptitemtarget"),
    menuNamed("craft", MenuRole::ItemList),
    // The travel tools' menus: the Travel Radio's services, Fly's destinations and a tool's sites.
    menuPrefix("fieldtool:"),
};

}  // namespace

// The core is kept as a reference, so it must outlive this feature.
ItemsFeature::ItemsFeature(FeatureContext& context)
    : tools_(context.tools), links_(context.links), core_(context.core) {}

// The span points at a constant static array and stays valid for the whole run of the program.
std::span<const MenuIdPattern> ItemsFeature::menuIds() const { return kItemMenus; }

// Finds the handler by menu id and returns false when none of them takes the choice.
bool ItemsFeature::choose(const std::string& menuId, int row) {
  if (menuId == "scriptitemtarget") return false;
  // Asked before the Bag branches, because the Bag menus can hold a machine row that is not an
  // item or a group. Placed later, that row would reach chooseInventory or chooseItemGroups.
  if (machineChoice(menuId, row)) return true;
  if (travelToolChoice(menuId, row)) return true;
  if (menuId == "inventory") {
    chooseInventory(row);
  } else if (menuId == "itemgroups") {
    chooseItemGroups(row);
  } else if (menuId == "shopgroups") {
    // The row indexes inventoryGroups directly, so that list must still match the rows on screen.
    // A bad row throws instead of reading past the end.
    if (row < 0 || static_cast<std::size_t>(row) >= inventoryGroups.size()) throw std::out_of_range("vector");
    openItemList(true, inventoryGroups[static_cast<std::size_t>(row)]);
  } else if (menuId.starts_with("itemaction:")) {
    chooseItemAction(menuId.substr(std::string_view("itemaction:").size()), row);
  } else if (menuId.starts_with("giveheld:")) {
    chooseGiveHeld(menuId.substr(std::string_view("giveheld:").size()), row);
  } else if (menuId.starts_with("itemtarget:")) {
    chooseItemTarget(menuId.substr(std::string_view("itemtarget:").size()), row);
  } else if (menuId == "shortcutsettings" || menuId.starts_with("shortcutitem:")) {
    chooseQuickAction(menuId, row);
  } else if (menuId.starts_with("itemmove:")) {
    chooseItemMove(menuId, row);
  } else if (menuId == "craft") {
    // The crafting list's rows are Husknuts of the Bag; the Bag's handler turns one into its Ball at a workshop.
    const std::string item = inventoryList.at(static_cast<std::size_t>(row));
    // The id was copied from the list above, so it stays valid whatever closing the menu or using
    // the item does to that list.
    tools_.menus.close();
    extraItem(item, 0, -1);
  } else if (!shopChoice(menuId, row)) {
    // shopChoice is the last handler asked, so its refusal means that no item menu knows this id.
    return false;
  }
  return true;
}

bool ItemsFeature::back(const std::string&) { return inventoryBack(); }

// The order matters: the menus above the row check are answered whatever the row is, while those
// below it are answered only for a row that exists.
bool ItemsFeature::help(const std::string& menuId, int row) {
  if (menuId == "shortcutsettings" || menuId.starts_with("shortcutitem:")) {
    quickActionHelp(menuId, row);
    return true;
  }
  // Shop menus come first and judge the row themselves. The "shop" and "shopgroups" names further
  // down matter only when shopHelp declines.
  if (shopHelp(menuId, row)) return true;
  // The item actions and the held-item gifts explain the menu itself, whatever row is focused.
  if (menuId.starts_with("itemaction:")) return itemActionHelp();
  if (menuId.starts_with("giveheld:")) return giveHeldHelp();
  // The negative test keeps -1 from being cast to a huge index. An empty menu always ends here
  // with false.
  if (row < 0 || static_cast<std::size_t>(row) >= tools_.menus.rows().size()) return false;
  if (menuId.starts_with("itemtarget:")) return itemTargetHelp();
  if (machineMenuHelp(menuId)) return true;
  if (menuId == "inventory" || menuId == "shop" || menuId == "shopgroups" || menuId == "itemgroups" ||
      menuId == "craft") {
    inventoryEntryHelp();
    return true;
  }
  if (menuId.starts_with("itemmove:")) return itemMoveHelp();
  if (menuId.starts_with("fieldtool:")) return fieldToolHelp();
  return false;
}

void ItemsFeature::presentWaterRoutes(const std::string& move) {
  // Uses find and not get, because the water routes are optional: without them the player hears
  // that this is not available yet.
  if (WaterRoutes* routes = links_.find<WaterRoutes>()) {
    routes->waterRoutesText(move);
  } else {
    unavailable();
  }
}

std::string ItemsFeature::text(const std::string& key, const std::string& english,
                               std::map<std::string, std::string> arguments) const {
  return tools_.localize(key, english, std::move(arguments));
}

// The shared way to speak help and refusals, with the menu sound. Successful revives, heals, cures
// and berries call present themselves with the healing sound.
void ItemsFeature::say(const std::string& spoken) const { tools_.present(spoken, AudioEvent::MenuMove, false); }

void ItemsFeature::unavailable() const { say(text("game.unavailable", "This is not available yet.")); }

// Returns the live party record, so writing to it changes the party even though this method is
// const. Copy the record to try something out, and do not keep the reference across a change to
// the party's size.
Zevuduz& ItemsFeature::member(int partyIndex) const {
  if (partyIndex < 0 || static_cast<std::size_t>(partyIndex) >= tools_.state.party.size()) {
    throw std::out_of_range("vector");
  }
  return tools_.state.party[static_cast<std::size_t>(partyIndex)];
}

// Stat index 0 is HP. The value is worked out from species and member on every call, so it also
// fits a member that has just evolved.
std::int32_t ItemsFeature::maxHp(const Zevuduz& zevuduz) const {
  return zevuduzStat(speciesAt(tools_.database, zevuduz.species), zevuduz, 0);
}

bool ItemsFeature::challengeOrBattle() const {
  return tools_.battleRunning() || links_.get<TowerChallenge>().towerChallengeRunning();
}

// Counts go from 2 to 1 to 0 and never below. A missing or used-up item is ignored without an
// error, so callers must check ownership beforehand.
void ItemsFeature::takeOneFromBag(const std::string& item) {
  auto found = tools_.state.inventory.find(item);
  if (found != tools_.state.inventory.end() && found->second > 0) --found->second;
}

PartyItemSteps& ItemsFeature::party() const { return links_.get<PartyItemSteps>(); }

}  // namespace yorl
