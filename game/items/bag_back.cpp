// The way back from the Bag lists, the item-use menus, the machine menus and the shop lists, each to the list or
// row it was reached from.
#include <stdexcept>

#include "content/database.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/items/item_groups.h"
#include "game/items/items_feature.h"
#include "game/links/party_links.h"
#include "game/links/script_links.h"

namespace yorl {

namespace {

constexpr std::string_view kItemMovePrefix = "itemmove:";

// The menus whose way back the shop's own rules give.
bool shopBackMenu(const std::string& id, const std::string& group) {
  return id == "purchaseconfirm" || id == "purchaseqty" || id == "saleconfirm" || id == "saleqty" || id == "sell" ||
         id == "sellgroups" || id == "shopgroups" || (id == "shop" && group.empty());
}

}  // namespace

void ItemsFeature::backToMachineRow() {
  machineMember = -1;
  openItemList(false, machineReturnGroup);
  MenuStack& menus = tools_.menus;
  if (machineReturnGroup.empty() && menus.current() != machineReturnMenu) {
    // The Bag changed its shape while the machines were open; back from it still leads where the Bag came from.
    const auto parent = menus.returnTargets().find(machineReturnMenu);
    if (parent != menus.returnTargets().end()) {
      menus.setReturnTarget(menus.current(), parent->second);
    } else {
      menus.forgetReturnTarget(menus.current());
    }
  }
  const std::size_t before = menus.current() == "itemgroups" ? inventoryGroups.size() : inventoryList.size();
  menus.select(static_cast<std::int32_t>(before + 1));
  tools_.outputs.dropLast();
  tools_.menus.announceFocused(AudioEvent::MenuCancel, {});
}

void ItemsFeature::backToGroupRow(bool shop) {
  const std::string former = inventoryGroup;
  openItemList(shop, "");
  MenuStack& menus = tools_.menus;
  if (menus.current() != "shopgroups" && menus.current() != "itemgroups") return;
  const auto found = std::find(inventoryGroups.begin(), inventoryGroups.end(), former);
  if (found != inventoryGroups.end()) menus.select(static_cast<std::int32_t>(found - inventoryGroups.begin()));
  tools_.outputs.dropLast();
  tools_.menus.announceFocused(AudioEvent::MenuCancel, {});
}

bool ItemsFeature::inventoryBack() {
  const std::string id = tools_.menus.current();
  if (id == "scriptitemtarget") {
    const std::string item = links_.get<ScriptShopSession>().itemInUse();
    if (item.empty()) return false;
    openHeldItemActions(item);
    return true;
  }
  if (id == "machinetargets") {
    backToMachineRow();
    return true;
  }
  if (id == "machineitems") {
    machineTargets();
    return true;
  }
  if (id.starts_with("fieldtool:")) {
    if (id == "fieldtool:fly") {
      // Back from the destinations is the Travel Radio's list of services.
      travelToolsMenu("travel_radio");
      return true;
    }
    const std::string from = tools_.menus.returnTargetOf("fieldtool:root");
    if (from == "inventory") {
      openItemList(false, inventoryGroup);
    } else if (from.starts_with("shortcutitem:")) {
      quickActionMenu(from.substr(std::string_view("shortcutitem:").size()));
    } else {
      tools_.menus.close();
      tools_.menus.clearRows();
      tools_.present(text("final_visible.field.back", "Back."), AudioEvent::MenuCancel, true);
    }
    return true;
  }
  if (id == "shortcutsettings" || id.starts_with("shortcutitem:")) {
    openItemList(false, inventoryGroup);
    return true;
  }
  if (id.starts_with(kItemMovePrefix)) {
    // "itemmove:" item ":" party index, optionally ":" and more.
    const std::string rest = id.substr(kItemMovePrefix.size());
    const std::size_t first = rest.find(':');
    const std::string item = rest.substr(0, first);
    const std::size_t second = first == std::string::npos ? std::string::npos : rest.find(':', first + 1);
    if (second != std::string::npos) {
      // Back from the confirmation of a replacement: the choice of the move to replace again, on the move chosen.
      const int index = std::stoi(rest.substr(first + 1, second - first - 1));
      links_.get<MoveReplacementMenus>().reopenMoveReplacementMenu(
          std::string(kItemMovePrefix) + item + ":" + std::to_string(index), member(index),
          itemAt(tools_.database, item).machineMove, true, std::stoi(rest.substr(second + 1)));
    } else if (machineMember >= 0) {
      machineItems(machineMember, false);
    } else {
      useBagItem(item);
    }
    return true;
  }
  if (shopBackMenu(id, inventoryGroup)) return backShopMenu(id);
  if (id.starts_with("giveheld:")) {
    const std::string item = id.substr(std::string_view("giveheld:").size());
    if (itemAt(tools_.database, item).category == "held") {
      openItemList(false, inventoryGroup);
    } else {
      openHeldItemActions(item);
    }
    return true;
  }
  if (id.starts_with("itemaction:")) {
    openItemList(false, inventoryGroup);
    return true;
  }
  if (id.starts_with("itemtarget:")) {
    const std::string item = id.substr(std::string_view("itemtarget:").size());
    if (!tools_.battleRunning() &&
        (quickActionItem(item) || offersGiveToHold(item, itemAt(tools_.database, item).category))) {
      openHeldItemActions(item);
    } else {
      openItemList(false, inventoryGroup);
    }
    return true;
  }
  if ((id == "shop" || id == "inventory") && !inventoryGroup.empty()) {
    backToGroupRow(id == "shop");
    return true;
  }
  return false;
}

}  // namespace yorl
