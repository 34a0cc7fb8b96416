// The machines from a Zevuduz's side: the party list reached from the Bag's machine row, the list of the machines
// in the Bag one member can learn now, teaching one, and the help of both lists.
#include <stdexcept>

#include "content/database.h"
#include "core/localization.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/items/item_groups.h"
#include "game/items/items_feature.h"
#include "game/links/commerce.h"
#include "game/links/party_links.h"

namespace yorl {

namespace {

// Leads the player from the Bag to a party member, then to the machines that member can learn, and
// teaches the chosen one through useItem. machineChoice routes the rows of each menu, while
// machineTargets and machineItems build the two lists. Row numbers carry the choice: a row of the
// first list is a party slot, and a row of the second is an index into inventoryList.
// machineMember keeps the slot while the second list is open and is -1 whenever the first list is
// built.
LocalizedText machineTargetRow(const Zevuduz& target) {
  if (target.eggSteps > 0) return localizedText("item_use.machine_egg_label", "Dizirud Egg, cannot learn moves", {});
  return LocalizedText(
      [target](const Localization& localization) { return localizedZevuduzName(localization, target, false); });
}

// The names are worked out when the row is rendered, not here. The move id is captured by value
// because the lambda outlives this call and its reference parameters.
LocalizedText machineItemRow(const std::string& item, const std::string& move, std::int32_t count) {
  return localizedText("item_use.machine_entry", "{item}, {move}, in your Bag: {count}",
                       {{"item", deferredItemName(item)},
                        {"move", LocalizedText([move](const Localization& localization) {
                           return localizedMoveName(localization, move);
                         })},
                        {"count", LocalizedText(std::to_string(count))}});
}

}  // namespace

void ItemsFeature::machineTargets() {
  // Reset before anything else, so no earlier slot survives, even when the party turns out to be
  // empty.
  machineMember = -1;
  if (tools_.state.party.empty()) {
    say(text("item_use.machine_no_zevuduz", "You do not have a Dizirud to choose machines for yet."));
    return;
  }
  std::vector<LocalizedText> rows;
  // One row per member, Eggs included, keeps the row number equal to the party slot.
  for (const Zevuduz& target : tools_.state.party) rows.push_back(machineTargetRow(target));
  openItemUseMenu("machinetargets", std::move(rows));
}

// With quiet false the list opens and speaks as usual. With quiet true the last text and its
// language, saved on entry, are put back once the list is open.
void ItemsFeature::machineItems(int slot, bool quiet) {
  OutputQueue& queue = tools_.outputs;
  const std::string spoken = queue.lastText();
  const std::string language = queue.lastLanguage();
  const std::size_t before = queue.outputs().size();
  const std::size_t size = tools_.state.party.size();
  if (slot < 0 || static_cast<std::size_t>(slot) >= size) {
    // The party list opens first and the message is said after it. The same order holds for the
    // Egg and for a member with nothing to learn.
    machineTargets();
    say(text("item_use.machine_reselect", "Choose your companion again."));
    return;
  }
  const Zevuduz& learner = tools_.state.party[static_cast<std::size_t>(slot)];
  if (learner.eggSteps > 0) {
    tools_.menus.focusNext(slot);
    machineTargets();
    say(text("item_use.machine_egg", "An Egg cannot learn moves yet."));
    return;
  }
  std::vector<std::string> machines;
  std::vector<LocalizedText> rows;
  for (const auto& [item, count] : tools_.state.inventory) {
    // The inventory may hold an entry whose count is 0, and such a machine must not be offered.
    if (count < 1) continue;
    const Item& record = itemAt(tools_.database, item);
    if (!canLearnMachine(learner, record)) continue;
    machines.push_back(item);
    rows.push_back(machineItemRow(item, record.machineMove, count));
  }
  if (machines.empty()) {
    const std::string name = localizedZevuduzName(tools_.localization, learner, false);
    tools_.menus.focusNext(slot);
    machineTargets();
    say(text("item_use.machine_none", "There are no new TMs or HMs in your Bag that {zevuduz} can learn.",
             {{"zevuduz", name}}));
    return;
  }
  // The slot is stored here, after the exits above, because machineTargets sets it to -1. machines
  // and rows were filled together, so row 2 is the machine at inventoryList[2].
  machineMember = slot;
  inventoryList = std::move(machines);
  openItemUseMenu("machineitems", std::move(rows));
  if (!quiet) return;
  // Reopened after a teaching: the player keeps hearing (and can repeat) what was said before.
  if (queue.outputs().size() > before) queue.keepFirst(before);
  queue.restoreLast(spoken, language);
}

// Returns true when the row was handled here and false when it is not a machine row.
bool ItemsFeature::machineChoice(const std::string& menuId, int row) {
  if (menuId == "inventory" || menuId == "itemgroups") {
    const std::size_t listed = menuId == "itemgroups" ? inventoryGroups.size() : inventoryList.size();
    // The machine row comes one after the row that follows the listed entries. With 5 entries at
    // rows 0 to 4, row 5 is left alone and row 6 is the machine row.
    if (tools_.battleRunning() || row < 0 || static_cast<std::size_t>(row) != listed + 1) return false;
    machineReturnMenu = menuId;
    machineReturnGroup = inventoryGroup;
    machineTargets();
    return true;
  }
  if (menuId == "machinetargets") {
    machineItems(row, false);
    return true;
  }
  if (menuId != "machineitems") return false;
  if (challengeOrBattle()) {
    say(text("item_use.machine_outside", "Machines are used outside battle."));
    return true;
  }
  if (row < 0 || static_cast<std::size_t>(row) >= inventoryList.size()) throw std::out_of_range("vector");
  // Copied, not referenced: machineItems replaces inventoryList. The slot is copied for the same
  // reason, as machineMember can change underneath.
  const std::string item = inventoryList[static_cast<std::size_t>(row)];
  const int slot = machineMember;
  const bool inParty = slot >= 0 && static_cast<std::size_t>(slot) < tools_.state.party.size();
  // The member and the machine are tested again at the moment of choice, since the list shows what
  // held when it was built.
  if (inParty && canLearnMachine(tools_.state.party[static_cast<std::size_t>(slot)], itemAt(tools_.database, item))) {
    useItem(item, slot);
    // If useItem leaves an "itemmove:" menu open, that menu stays. Otherwise the list is rebuilt,
    // without the machines the member can no longer learn.
    if (!tools_.menus.current().starts_with("itemmove:")) machineItems(slot, true);
  } else {
    machineItems(slot, false);
  }
  return true;
}

bool ItemsFeature::machineMenuHelp(const std::string& menuId) {
  if (menuId == "machineitems") {
    inventoryEntryHelp();
    return true;
  }
  if (menuId != "machinetargets") return false;
  // The selected row of this list is the party slot.
  say(links_.get<ZevuduzTexts>().describeZevuduz(member(tools_.menus.selection())));
  return true;
}

}  // namespace yorl
