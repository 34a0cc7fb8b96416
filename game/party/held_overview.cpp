// The overview of the party's held items: what each member holds, giving, replacing and taking back one item,
// taking back every held item at once, and the help of these menus.
#include <stdexcept>

#include "content/database.h"
#include "core/localization.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/links/held_labels.h"
#include "game/party/party_feature.h"

namespace yorl {

// Held items are managed from an overview with one row per party member, which leads to a menu for
// one member and from there to the Bag's stock. The party index travels inside the menu id, as in
// "heldone:2", and the stock rows carry item ids as keys. Choosing, going back and asking for help
// each have a function that sorts by menu id and returns false for ids it does not handle. After a
// change the overview is opened again first and the result presented second, so the rows already
// show the new state.
LocalizedText heldPartnerLabel(const Zevuduz& zevuduz) {
  if (zevuduz.eggSteps != 0) return localizedText("held_management.egg_label", "Dizirud Egg, cannot hold an item", {});
  // The label holds a copy of the Zevuduz, so it can be rendered later and in another language
  // without reaching into the party.
  const LocalizedText name(
      [zevuduz](const Localization& localization) { return localizedZevuduzName(localization, zevuduz, false); });
  if (zevuduz.heldItem.empty()) {
    return localizedText("held_management.partner_empty", "{zevuduz}, holding nothing", {{"zevuduz", name}});
  }
  const std::string item = zevuduz.heldItem;
  return localizedText("held_management.partner_item", "{zevuduz}, holding {item}",
                       {{"zevuduz", name}, {"item", LocalizedText([item](const Localization& localization) {
                                              return localizedItemName(localization, item);
                                            })}});
}

// The item name is looked up at each rendering, but the count is fixed when the label is made. The
// list has to be rebuilt after the stock changes.
LocalizedText heldStockLabel(const std::string& item, std::int32_t count) {
  return localizedText("held_management.stock", "{item}, {count}",
                       {{"item", LocalizedText([item](const Localization& localization) {
                           return localizedItemName(localization, item);
                         })},
                        {"count", LocalizedText(std::to_string(count))}});
}

namespace {

// Reads the number behind the prefix: "heldone:2" gives 2. The prefix must have been checked
// before, and stoi throws when no digits follow it.
int heldIndexIn(const std::string& id, std::string_view prefix) { return std::stoi(id.substr(prefix.size())); }

}  // namespace

void PartyFeature::openHeldMenu(const std::string& menuId, std::vector<LocalizedText> rows) {
  // Unknown ids and empty lists throw here, before anything is opened. A new held-item menu has to
  // be added to this list.
  const bool known = menuId == "heldoverview" || menuId == "heldall" || menuId.starts_with("heldone:") ||
                     menuId.starts_with("heldselect:") || menuId.starts_with("giveheld:") ||
                     menuId.starts_with("hold:");
  if (!known) throw std::invalid_argument("Unsupported held-item menu");
  if (rows.empty()) throw std::invalid_argument("Empty held-item menu");
  // The partner lists begin with one row per party member, which the game core treats as Zevuduz rows.
  if (menuId == "heldoverview" || menuId.starts_with("giveheld:")) {
    tools_.openLocalizedMenu(menuId, std::move(rows), menuZevuduzEntries(tools_.state.party));
  } else {
    tools_.openLocalizedMenu(menuId, std::move(rows));
  }
}

void PartyFeature::openHeldOverview() {
  std::vector<LocalizedText> rows;
  for (const Zevuduz& zevuduz : tools_.state.party) rows.push_back(heldPartnerLabel(zevuduz));
  // This row follows the members, so its number equals the party size: in a party of three, rows 0
  // to 2 are members and row 3 takes everything. The choice and the help both rely on this.
  rows.push_back(localizedText("held_management.all_label", "Take all held items", {}));
  openHeldMenu("heldoverview", std::move(rows));
}

void PartyFeature::openHeldOne(int partyIndex) {
  openHeldMenu("heldone:" + std::to_string(partyIndex),
               {localizedText("held_management.give_label", "Give or replace an item", {}),
                localizedText("held_management.take_label", "Take held item", {}),
                localizedText("held_management.describe_label", "Describe held item", {})});
}

// Moves one held item into the Bag, or returns false and changes nothing when the Bag has reached
// its limit for that item. The caller must make sure that something is held, since an empty id
// would be counted as an item.
bool PartyFeature::returnHeldToBag(Zevuduz& holder) {
  // A full Bag keeps the item with its holder: a count above the limit would break every later save.
  const auto found = tools_.state.inventory.find(holder.heldItem);
  if (found != tools_.state.inventory.end() && found->second >= kBagItemLimit) return false;
  // A missing entry starts at 0 and becomes 1. The count is raised before the id is cleared,
  // because the id is the key.
  ++tools_.state.inventory[holder.heldItem];
  holder.heldItem.clear();
  return true;
}

// Returns true once the menu id is one of these menus, even if the choice was refused with a
// message, and false so that the caller can try elsewhere.
bool PartyFeature::chooseHeldMenu(const std::string& menuId, int row) {
  const int size = static_cast<int>(tools_.state.party.size());
  if (menuId == "heldoverview") {
    if (row == size) {
      const auto holders = std::count_if(tools_.state.party.begin(), tools_.state.party.end(),
                                         [](const Zevuduz& zevuduz) { return !zevuduz.heldItem.empty(); });
      if (holders == 0) {
        say(text("held_management.none_held", "No one in your team is holding an item right now."));
        return true;
      }
      // One text serves twice: rendered now as the question, and kept as the label of row 1, with
      // the number of holders counted above.
      const LocalizedText confirm =
          holders == 1
              ? localizedText("held_management.all_confirm_one", "Take the held item and put it in your Bag", {})
              : localizedText("held_management.all_confirm", "Take {count} held items and put them in your Bag",
                              {{"count", LocalizedText(std::to_string(holders))}});
      // The confirmation opens on keeping the items: its question comes first.
      tools_.askToConfirm(confirm.render(tools_.localization));
      openHeldMenu("heldall", {localizedText("held_management.keep", "Keep held items", {}), confirm});
    } else if (member(row).eggSteps != 0) {
      say(text("held_management.egg_nothing", "An Egg cannot hold anything."));
    } else {
      openHeldOne(row);
    }
  } else if (menuId == "heldall") {
    takeAllHeldItems(row);
  } else if (menuId.starts_with("heldone:")) {
    chooseHeldOne(heldIndexIn(menuId, "heldone:"), row);
  } else if (menuId.starts_with("heldselect:")) {
    const int partyIndex = heldIndexIn(menuId, "heldselect:");
    if (challengeOrBattle()) {
      say(text("held_management.outside", "Held items are changed outside battles and Vodara Zozuv challenges."));
      return true;
    }
    if (row < 0 || static_cast<std::size_t>(row) >= tools_.menus.rowKeys().size()) throw std::out_of_range("vector");
    giveHeldItem(tools_.menus.rowKeys()[static_cast<std::size_t>(row)], partyIndex);
    // The result follows the overview's announcement.
    const std::string result = tools_.outputs.lastText();
    openHeldOverview();
    tools_.present(result, AudioEvent::MenuConfirm, true);
  } else {
    return false;
  }
  return true;
}

void PartyFeature::takeAllHeldItems(int row) {
  // Row 0 is the choice to keep the items, and it works during a challenge or battle too. Other
  // rows go on to the taking.
  if (row == 0) {
    openHeldOverview();
    return;
  }
  if (challengeOrBattle()) {
    say(text("held_management.outside", "Held items are changed outside battles and Vodara Zozuv challenges."));
    return;
  }
  int returned = 0;
  bool kept = false;
  for (Zevuduz& zevuduz : tools_.state.party) {
    if (zevuduz.heldItem.empty()) continue;
    // A full Bag entry stops only that item, and the loop goes on. If two members hold the same
    // item and the Bag has room for one more, the first is returned and the second stays held.
    if (returnHeldToBag(zevuduz)) {
      ++returned;
    } else {
      kept = true;
    }
  }
  openHeldOverview();
  // Both messages can follow each other: first how many items came back, then that at least one
  // found no room.
  if (returned > 0) {
    tools_.present(returned == 1 ? text("held_management.all_returned_one", "The item is back in your Bag.")
                                 : text("held_management.all_returned", "{count} items are back in your Bag.",
                                        {{"count", std::to_string(returned)}}),
                   AudioEvent::ItemPickup, true);
  }
  if (kept) say(text("inventory.no_room", "There is no room for this item in your Bag."));
}

void PartyFeature::chooseHeldOne(int partyIndex, int row) {
  // Describing changes nothing, so it comes before the challenge and battle check and remains
  // available there.
  if (row == 2) {
    member(partyIndex);
    // The table function keeps the party index instead of a reference, so each call looks the
    // member up anew.
    coreMenus_.openTableView([this, partyIndex] { return zevuduzProfileTable(member(partyIndex), 4); });
    return;
  }
  if (challengeOrBattle()) {
    say(text("held_management.outside", "Held items are changed outside battles and Vodara Zozuv challenges."));
    return;
  }
  Zevuduz& holder = member(partyIndex);
  if (row == 1) {
    if (holder.heldItem.empty()) {
      // Nothing to take is said as a page of its own, which Enter or Escape closes back to this row.
      tools_.outputs.presentClosable(text("held_management.empty", "Not holding an item."), AudioEvent::MenuMove,
                                     false);
      return;
    }
    // returnHeldToBag() clears the holder's item, so the id is saved here for the message.
    const std::string item = holder.heldItem;
    if (!returnHeldToBag(holder)) {
      say(text("inventory.no_room", "There is no room for this item in your Bag."));
      return;
    }
    openHeldOverview();
    tools_.present(text("held_management.returned", "{item} is back in your Bag.",
                        {{"item", localizedItemName(tools_.localization, item)}}),
                   AudioEvent::ItemPickup, true);
    return;
  }
  std::vector<std::string> stock = heldStock();
  if (stock.empty()) {
    say(text("held_management.bag_empty", "There are no items to give in your Bag right now."));
    return;
  }
  std::vector<LocalizedText> rows;
  // The labels are built before the ids are moved into the row keys. Both keep the same order, so
  // row 2 shows and gives the third item in stock.
  for (const std::string& item : stock) rows.push_back(heldStockLabel(item, tools_.state.inventory.at(item)));
  openHeldMenu("heldselect:" + std::to_string(partyIndex), std::move(rows));
  tools_.menus.keyRows(std::move(stock));
}

bool PartyFeature::backHeldMenu(const std::string& menuId) {
  if (menuId == "heldall" || menuId.starts_with("heldone:")) {
    openHeldOverview();
  } else if (menuId == "heldoverview") {
    // Back on the team's Held items row, which follows the members.
    const std::size_t before = tools_.outputs.outputs().size();
    // The party action opens the team list and announces it. The count taken before lets that
    // announcement be dropped when the selection moves to the Held items row.
    core_.dispatch(Action::Party);
    const auto heldRow = static_cast<std::int32_t>(tools_.state.party.size());
    // Moves only if the team menu did open, is not on that row already and has such a row.
    // Otherwise the normal announcement stands.
    if (tools_.menus.current() == "team" && tools_.menus.selection() != heldRow &&
        static_cast<std::size_t>(heldRow) < tools_.menus.rows().size()) {
      tools_.outputs.keepFirst(before);
      tools_.menus.select(heldRow);
      tools_.menus.announceFocused(AudioEvent::MenuCancel, {});
    }
  } else if (menuId.starts_with("heldselect:")) {
    openHeldOne(heldIndexIn(menuId, "heldselect:"));
  } else {
    return false;
  }
  return true;
}

bool PartyFeature::heldMenuHelp(const std::string& menuId, int row) {
  if (menuId == "heldall") {
    // A row outside the list gives an empty entry instead of failing, unlike the stock list below,
    // which throws.
    const std::string entry = row >= 0 && static_cast<std::size_t>(row) < tools_.menus.rows().size()
                                  ? tools_.menus.rows()[static_cast<std::size_t>(row)]
                                  : std::string();
    say(text("held_management.all_help", "{entry}. No items are consumed.", {{"entry", entry}}));
    return true;
  }
  if (menuId.starts_with("heldselect:")) {
    if (row < 0 || static_cast<std::size_t>(row) >= tools_.menus.rowKeys().size()) throw std::out_of_range("vector");
    const std::string& item = tools_.menus.rowKeys()[static_cast<std::size_t>(row)];
    // The result is not used. The lookup makes an id without a database entry fail before its help
    // is spoken.
    tools_.database.items.at(item);
    say(text("held_management.selection_help", "{item}. {description} The previous held item will return to your Bag.",
             {{"item", localizedItemName(tools_.localization, item)},
              {"description", localizedItemDescription(tools_.localization, item)}}));
    return true;
  }
  if (menuId != "heldoverview" && !menuId.starts_with("heldone:")) return false;
  // In the overview the row itself is the party index. In a member's own menu the index comes from
  // the id, so its three rows share the same help.
  const int index = menuId == "heldoverview" ? row : heldIndexIn(menuId, "heldone:");
  const int size = static_cast<int>(tools_.state.party.size());
  // An index equal to the party size is the row for taking everything, so it must be caught before
  // member() is asked for it.
  if (index == size) {
    say(text("held_management.all_description", "After confirmation, takes all held items and puts them in your Bag."));
    return true;
  }
  const Zevuduz& zevuduz = member(index);
  if (zevuduz.eggSteps != 0) {
    say(text("held_management.egg_nothing", "An Egg cannot hold anything."));
    return true;
  }
  std::string spoken = localizedZevuduzName(tools_.localization, zevuduz, true) + ". ";
  if (zevuduz.heldItem.empty()) {
    spoken += text("held_management.empty", "Not holding an item.");
  } else {
    spoken += localizedItemName(tools_.localization, zevuduz.heldItem) + ". " +
              localizedItemDescription(tools_.localization, zevuduz.heldItem);
  }
  say(spoken);
  return true;
}

}  // namespace yorl
