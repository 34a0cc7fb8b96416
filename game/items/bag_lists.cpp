// The Bag list, the choice of a party member an item is used on, and the help of their rows.
#include <algorithm>
#include <array>
#include <iterator>
#include <stdexcept>

#include "content/database.h"
#include "game/game.h"
#include "game/party/party_feature.h"
#include "game/terms.h"
#include "game/tower/tower_run.h"
#include "script/packages/package_registry.h"

namespace yorl {

namespace {

// The kinds that are used on one party member and so ask for a target first.
bool itemNeedsTarget(const std::string& kind) {
  static constexpr std::array<std::string_view, 13> kTargetKinds = {
      "heal", "revive",  "cure",      "evolution",  "held",       "pp",          "ppall",
      "ppup", "restore", "maxrevive", "bitterheal", "bittercure", "bitterrevive"};
  return std::find(kTargetKinds.begin(), kTargetKinds.end(), kind) != kTargetKinds.end() || kind.starts_with("berry");
}

}  // namespace

void PartyFeature::openBag() {
  if (game_.towerRun().active) {
    say(text("item_use.tower", "The Bag stays closed in the Vodara Zozuv."));
    return;
  }
  std::vector<std::string> keys;
  std::vector<LocalizedText> labels;
  for (const auto& [item, count] : game_.state.inventory) {
    if (count < 1 || !game_.database->items.contains(item)) continue;
    keys.push_back(item);
    labels.push_back(localizedText("inventory.row", "{item}: {count}",
                                   {{"item", LocalizedText([id = item](const Localization& localization) {
                                       return localizedItemName(localization, id);
                                     })},
                                    {"count", LocalizedText(std::to_string(count))}}));
  }
  if (labels.empty()) {
    say(text("inventory.empty", "Your Bag is empty."));
    return;
  }
  if (!game_.battleRunning()) labels.push_back(localizedText("inventory.shortcut", "Shortcut", {}));
  game_.openLocalizedMenu("inventory", std::move(labels));
  game_.menus().rowKeys = std::move(keys);
}

// Until the list builder lands, the whole Bag or the flat list of goods.
void PartyFeature::openItemList(bool shop, const std::string& group) {
  inventoryGroup = group;
  if (shop) {
    openShopList();
  } else {
    openBag();
  }
}

void PartyFeature::chooseInventory(int row) {
  const std::vector<std::string> items = game_.menus().rowKeys;
  if (!game_.battleRunning() && row == static_cast<int>(items.size())) {
    quickActionMenu("");
    return;
  }
  if (row < 0 || static_cast<std::size_t>(row) >= items.size()) throw std::out_of_range("vector");
  openItemActions(items[static_cast<std::size_t>(row)]);
  if (game_.battleRunning() && game_.menus().menuId.empty() && game_.outputQueue().deferredSteps.empty()) {
    game_.battleFlow().presentBattleTurn();
  }
}

void PartyFeature::openItemActions(const std::string& item) {
  // An item a script package handles is used on the package's characters; the script group answers its menu.
  if (game_.packageRegistry().findItemInteraction(item) != nullptr) {
    game_.openLocalizedMenu("itemaction:" + item, {localizedText("item_use.use_now", "Use now", {})});
    return;
  }
  if (!game_.battleRunning() && quickActionItem(item)) {
    quickActionMenu(item);
    return;
  }
  const Item& record = game_.database->items.at(item);
  if (!itemNeedsTarget(record.category)) {
    useItem(item, -1);
    return;
  }
  game_.openLocalizedMenu("itemtarget:" + item, game_.teamUiLabels(true), menuZevuduzEntries(game_.state.party));
}

void PartyFeature::chooseItemTarget(const std::string& item, int row) {
  const std::size_t before = game_.outputQueue().outputs.size();
  game_.menus().menuId.clear();
  useItem(item, row);
  if (game_.battleRunning()) {
    if (game_.menus().menuId.empty() && game_.outputQueue().deferredSteps.empty())
      game_.battleFlow().presentBattleTurn();
    return;
  }
  const Item& record = game_.database->items.at(item);
  const bool machine = record.category == "tm" || record.category == "hm";
  if (!game_.menus().menuId.empty() || !machine || game_.outputQueue().outputs.size() <= before) return;
  // The machine's result is spoken once, in front of the screen that follows.
  GameOutput result = game_.outputQueue().outputs.back();
  game_.outputQueue().outputs.resize(before);
  const auto left = game_.state.inventory.find(item);
  if (left == game_.state.inventory.end() || left->second < 1) {
    openBag();
  } else {
    openItemActions(item);
  }
  auto place = game_.outputQueue().outputs.end();
  if (place != game_.outputQueue().outputs.begin() && std::prev(place)->positionAnnouncement) --place;
  game_.outputQueue().outputs.insert(place, std::move(result));
}

void PartyFeature::inventoryEntryHelp() {
  const std::string& id = game_.menus().menuId;
  const std::size_t row = static_cast<std::size_t>(game_.menus().selection);
  std::string item;
  if (id == "inventory" || id == "shop") {
    if (game_.menus().selection >= 0 && row < game_.menus().rowKeys.size()) item = game_.menus().rowKeys[row];
  } else if (id.starts_with("hold:")) {
    const std::vector<std::string> stock = heldStock();
    if (game_.menus().selection >= 0 && row < stock.size()) item = stock[row];
  } else if (id.starts_with("itemtarget:")) {
    item = id.substr(std::string_view("itemtarget:").size());
  }
  if (item.empty()) return;
  std::string spoken =
      localizedItemName(game_.localization, item) + ". " + localizedItemDescription(game_.localization, item);
  // A Bag or shop row of an item a package handles also tells what the package will do with it, once ready.
  if ((id == "inventory" || id == "shop") && game_.packageRegistry().findItemInteraction(item) != nullptr) {
    const Game::ScriptDescriptionResult description = game_.describeItemScript(item);
    if (description.state == ScriptDescriptionState::ready) spoken += " " + description.text;
  }
  say(spoken);
}

}  // namespace yorl
