// The help of the rows of the Bag and of the lists over its items: what an item is, its price in a shop, the move
// a machine teaches and who in the team can learn it, what a group holds, and the Shortcut and machine rows.
#include <stdexcept>

#include "content/content_records.h"
#include "content/database.h"
#include "content/gen4/tables.h"
#include "core/localization.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/items/item_groups.h"
#include "game/items/items_feature.h"
#include "game/links/commerce.h"
#include "game/links/move_texts.h"
#include "game/links/moves_links.h"
#include "game/links/party_links.h"
#include "game/links/script_links.h"
#include "script/packages/package_registry.h"

namespace yorl {

// Builds the spoken help for the focused row of the Bag and its related lists. The entry point
// first settles the rows that are not items, such as the Shortcut, the machine filter and the
// group rows, then resolves the row to an item identifier and asks for that item's text. The text
// grows in steps: name and description, a script package's own words, shop details, and for
// machines the move and the team members who could learn it. An absent text means the answer is
// still pending, so nothing is spoken.
std::optional<std::string> ItemsFeature::itemHelpText(const std::string& item) const {
  const Item& record = itemAt(tools_.database, item);
  const Localization& localization = tools_.localization;
  std::string spoken = localizedItemName(localization, item) + ". " + localizedItemDescription(localization, item);
  // A package's words follow the item's own description. A state that is neither pending nor ready
  // adds nothing, and the rest of the help is still spoken.
  if (links_.get<ScriptPackages>().packageRegistry().findItemInteraction(item) != nullptr) {
    const ScriptDescriptionResult description = links_.get<ScriptPackages>().describeItemScript(item);
    // The room's server still works on the package's words: nothing is said until they arrive.
    if (description.state == ScriptDescriptionState::pending) return std::nullopt;
    if (description.state == ScriptDescriptionState::ready) spoken += " " + description.text;
  }
  // Price and balance belong to the buying list alone. The same item looked at in the Bag gets its
  // help without them.
  if (tools_.menus.current() == "shop") {
    const std::string currency = itemCurrency(links_.get<ScriptPackages>().packageShops(), shopVisit().shop, item);
    spoken += text("inventory.shop_details",
                   " Price: {price} {currency}. In your Bag: {owned}. Balance: {balance} {currency}.",
                   {{"price", std::to_string(itemPrice(tools_.database, links_.get<ScriptPackages>().packageShops(),
                                                       shopVisit().shop, item))},
                    {"currency", localizedCurrencyName(localization, currency)},
                    {"owned", std::to_string(bagCount(item))},
                    {"balance", std::to_string(currencyBalance(tools_.state, currency))}});
  }
  // Everything below is about the move a machine teaches, so other categories are finished here.
  if (record.category != "tm" && record.category != "hm") return spoken;
  // This has to come before the compatibility check below, which relies on the same machine
  // tables. A machine without an entry there gets the exchange hint and no move details.
  if (gen4::findMachineData(item) == nullptr) {
    return spoken + " " + text("inventory.legacy_machine", "You can exchange this older machine at the move service.");
  }
  const Move& move = moveAt(tools_.database, record.machineMove);
  spoken += " " + moveTypeCategoryText(localization, move) +
            text("inventory.machine_details", "Power {power}, {accuracy}, PP {pp}. {description}",
                 {{"power", std::to_string(move.power)},
                  {"accuracy", moveAccuracyText(localization, move)},
                  {"pp", std::to_string(move.pp)},
                  {"description", localizedMoveDescription(localization, record.machineMove)}});
  std::string partners;
  for (const Zevuduz& partner : tools_.state.party) {
    // Eggs and members that cannot learn the move are left out entirely, so an empty list means
    // that nobody in the team is compatible.
    if (partner.eggSteps > 0 || !gen4::machineCompatible(partner.species, item)) continue;
    const bool known = partner.knowsMove(record.machineMove);
    const std::map<std::string, std::string> name = {{"zevuduz", localizedZevuduzName(localization, partner, true)}};
    // Both sentences end in a space, so several members can be joined without a separator.
    partners += known ? text("inventory.already_known", "{zevuduz} already knows the move. ", name)
                      : text("inventory.can_learn", "{zevuduz} can learn it. ", name);
  }
  // A member that already knows the move counts as compatible, so this sentence is spoken only
  // when neither kind was found.
  if (partners.empty())
    return spoken + text("inventory.none_compatible", " No Dizirud in your team can learn this move.");
  return spoken + text("inventory.team_compatible", " In your team: {partners}", {{"partners", partners}});
}

// Checks the special rows before the item lookup, because they lie past the end of the lists and
// name no item.
void ItemsFeature::inventoryEntryHelp() {
  const std::string& id = tools_.menus.current();
  const int row = tools_.menus.selection();
  const bool battle = tools_.battleRunning();
  const int items = static_cast<int>(inventoryList.size());
  const int groups = static_cast<int>(inventoryGroups.size());
  // The rows after the list are fixed by position: with 5 items, rows 0 to 4 are items, row 5 is
  // the Shortcut and row 6 the machine filter. A change to the order in which the menu adds them
  // must be made here too.
  if (!battle && ((id == "itemgroups" && row == groups + 1) || (id == "inventory" && row == items + 1))) {
    say(text("inventory.machines_help",
             "TMs and HMs for a Dizirud. Shows machines in your Bag whose moves the chosen companion can learn. "
             "Filtering changes neither your Bag nor your team."));
    return;
  }
  if (!battle && id == "inventory" && row == items) {
    say(text("inventory.shortcut_help", "Shortcut. View or remove the assignment; no item is used."));
    return;
  }
  // Group menus end here whatever the row, since their rows index the groups and would pick a
  // wrong item from the item list.
  if (id == "itemgroups" || id == "shopgroups") {
    if (row >= 0 && row < groups) {
      const std::string title =
          inventoryGroupTitle(inventoryGroups[static_cast<std::size_t>(row)]).render(tools_.localization);
      tools_.present(
          text("inventory.group_help", "{group}. Contains available items in this category.", {{"group", title}}),
          AudioEvent::MenuConfirm, true);
    } else if (row >= groups && id == "itemgroups") {
      say(text("inventory.shortcut_help", "Shortcut. View or remove the assignment; no item is used."));
    }
    return;
  }
  std::string item;
  // On a target menu the rows are not items. The item stands in the menu id, so each row gives the
  // help of the item being used.
  if (id.starts_with("itemtarget:")) {
    item = id.substr(std::string_view("itemtarget:").size());
  } else if (id.starts_with("hold:")) {
    // This menu lists the party's held stock, not the Bag list, so the row must index that vector.
    const std::vector<std::string> stock = party().heldStock();
    if (row >= 0 && static_cast<std::size_t>(row) < stock.size()) item = stock[static_cast<std::size_t>(row)];
  } else if (row >= 0 && row < items) {
    item = inventoryList[static_cast<std::size_t>(row)];
  }
  if (item.empty()) {
    // A row that names no item is only heard as an empty place; what was said last stays the last text.
    OutputQueue& queue = tools_.outputs;
    // Copied before presenting the empty output, which becomes the queue's last one; the copies
    // are put back below.
    const std::string spoken = queue.lastText();
    const std::string language = queue.lastLanguage();
    tools_.present({}, AudioEvent::EmptyRoom, true);
    // The help action speaks without sounds; this output is its sound alone.
    queue.last().cues = {AudioEvent::EmptyRoom};
    queue.restoreLast(spoken, language);
    return;
  }
  const std::optional<std::string> spoken = itemHelpText(item);
  // No value means a package's description is still pending, and the key press stays silent.
  if (spoken) tools_.present(*spoken, AudioEvent::MenuConfirm, true);
}

}  // namespace yorl
