// The quick action: one travel item of the Bag bound to the View or J button, its menus in the Bag, the button
// itself and the help of the menus' rows.
#include <algorithm>
#include <stdexcept>

#include "content/database.h"
#include "core/localization.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/items/items_feature.h"
#include "game/links/party_links.h"

namespace yorl {

namespace {

// Binds one travel item to a button and keeps that binding as a flag in the game state: this
// prefix followed by the item id. quickActionMenu opens the settings or the menu of one item,
// chooseQuickAction carries out the picked row, and quickActionKey uses the bound item directly.
// All of them read the binding through quickActionAssignment, so no second copy has to be kept in
// step. The binding and the stock are separate: running out of the item does not remove the flag.
constexpr std::string_view kQuickActionFlag = "shortcut:item:";
// The menu id itself carries the item: for an item x it is "shortcutitem:x". Choosing a row and
// asking for help both cut the prefix off to get x back.
constexpr std::string_view kQuickActionItemMenu = "shortcutitem:";

}  // namespace

// Returns the id behind the first matching flag, or an empty string when nothing is assigned. The
// id is not checked here; callers test it with quickActionItem.
std::string ItemsFeature::quickActionAssignment() const {
  for (const std::string& flag : tools_.state.flags) {
    if (flag.starts_with(kQuickActionFlag)) return flag.substr(kQuickActionFlag.size());
  }
  return {};
}

// Removes every flag with the prefix, whichever item it names, and does nothing when there is
// none.
void ItemsFeature::clearQuickAction() {
  std::erase_if(tools_.state.flags, [](const std::string& flag) { return flag.starts_with(kQuickActionFlag); });
}

// Decides by the item's category in the item table and not by the Bag, so an item with a count of
// 0 still passes. An id the table does not know gives false.
bool ItemsFeature::quickActionItem(const std::string& item) const {
  static constexpr std::array<std::string_view, 7> kEligible = {"rod",     "rope", "repel",     "finder",
                                                                "bicycle", "map",  "field_tool"};
  const auto record = tools_.database.items.find(item);
  return record != tools_.database.items.end() &&
         std::find(kEligible.begin(), kEligible.end(), record->second.category) != kEligible.end();
}

std::int32_t ItemsFeature::bagCount(const std::string& item) const { return tools_.state.bagCount(item); }

void ItemsFeature::openQuickActionMenu(const std::string& menuId, std::vector<LocalizedText> rows) {
  // Just these menu ids are let through; another id throws before any menu is opened.
  if (menuId != "shortcutsettings" && !menuId.starts_with(kQuickActionItemMenu) && !menuId.starts_with("explore:")) {
    throw std::invalid_argument("Unsupported exploration service menu");
  }
  tools_.openLocalizedMenu(menuId, std::move(rows));
}

// An empty item opens the general settings, any other the menu of that item. In both, row 0 shows
// or uses and row 1 changes the assignment, an order chooseQuickAction and quickActionHelp rely
// on.
void ItemsFeature::quickActionMenu(const std::string& item) {
  if (challengeOrBattle()) {
    say(text("exploration_services.shortcut.battle",
             "Assign quick actions outside battles and Vodara Zozuv challenges."));
    return;
  }
  if (item.empty()) {
    openQuickActionMenu("shortcutsettings",
                        {localizedText("exploration_services.shortcut.show", "Show assignment", {}),
                         localizedText("exploration_services.shortcut.remove", "Remove assignment", {})});
    return;
  }
  if (!quickActionItem(item)) {
    say(text("exploration_services.shortcut.ineligible", "This item cannot be assigned to quick action."));
    return;
  }
  openQuickActionMenu(std::string(kQuickActionItemMenu) + item,
                      {localizedText("exploration_services.shortcut.use", "Use now", {}),
                       quickActionAssignment() == item
                           ? localizedText("exploration_services.shortcut.remove", "Remove assignment", {})
                           : localizedText("exploration_services.shortcut.assign", "Assign to quick action", {})});
}

// Works from the menu id and the row alone. An id other than "shortcutsettings" must start with
// the item menu prefix, as the rest of it is taken as the item id.
void ItemsFeature::chooseQuickAction(const std::string& menuId, int row) {
  if (challengeOrBattle()) {
    say(text("exploration_services.shortcut.field", "Quick action is only available while travelling."));
    return;
  }
  if (menuId == "shortcutsettings") {
    if (row != 0) {
      clearQuickAction();
      say(text("exploration_services.shortcut.removed", "Assignment removed."));
      return;
    }
    // Three answers are possible: nothing assigned, an assigned id that no longer qualifies, or
    // the item with its count, which may be 0.
    const std::string assigned = quickActionAssignment();
    if (assigned.empty()) {
      // Nothing to show is said as a page of its own, which Enter or Escape closes back to this row.
      tools_.outputs.presentClosable(
          text("exploration_services.shortcut.empty", "No quick action assigned. Assign a travel item in your Bag."),
          AudioEvent::MenuMove, false);
    } else if (!quickActionItem(assigned)) {
      say(text("exploration_services.shortcut.unavailable",
               "The saved assignment is unavailable. You can remove it and assign another travel item."));
    } else {
      say(text(
          "exploration_services.shortcut.assignment",
          "Quick action, View or J: {item}. In your Bag: {count}. O or A still opens people and objects.",
          {{"item", localizedItemName(tools_.localization, assigned)}, {"count", std::to_string(bagCount(assigned))}}));
    }
    return;
  }
  const std::string item = menuId.substr(kQuickActionItemMenu.size());
  const std::string name = localizedItemName(tools_.localization, item);
  if (!quickActionItem(item)) {
    say(text("exploration_services.shortcut.ineligible", "This item cannot be assigned to quick action."));
  } else if (row != 0) {
    // The assignment is read again here, so the row acts on the current state and not on the label
    // it was opened with. The menu is then reopened to show the new label, and the message
    // follows.
    if (quickActionAssignment() == item) {
      clearQuickAction();
      quickActionMenu(item);
      say(text("exploration_services.shortcut.removed", "Assignment removed."));
    } else if (bagCount(item) < 1) {
      say(text("exploration_services.shortcut.missing_keep",
               "{item} is no longer in your Bag. The previous assignment is unchanged.", {{"item", name}}));
    } else {
      // The old flag has to go first. With two flags present, quickActionAssignment would return
      // whichever it met first.
      clearQuickAction();
      tools_.state.flags.insert(std::string(kQuickActionFlag) + item);
      quickActionMenu(item);
      say(text("exploration_services.shortcut.assigned", "{item} assigned to View or J.", {{"item", name}}));
    }
  } else if (bagCount(item) < 1) {
    say(text("exploration_services.shortcut.missing", "{item} is no longer in your Bag.", {{"item", name}}));
  } else {
    // The menu is closed before the item is used, except for a "field_tool", which is used with
    // the menu still open.
    if (tools_.database.items.at(item).category != "field_tool") tools_.menus.close();
    useItem(item, 0);
  }
}

// The checks run from the outside in: battle, an activity that holds the player, an open menu, and
// then the assignment itself. During a battle the button reads the battle status instead of using
// an item.
void ItemsFeature::quickActionKey() {
  if (tools_.battleRunning()) {
    tools_.present(links_.get<ZevuduzTexts>().activeBattleStatusText(), AudioEvent::MenuMove, false);
    return;
  }
  if (core_.activity().holdsPlayer) {
    say(text("exploration_services.shortcut.challenge", "Quick action will be available after this challenge."));
    return;
  }
  if (!tools_.menus.current().empty()) {
    say(text("exploration_services.shortcut.close",
             "Close the menu first. Quick action uses items only while travelling."));
    return;
  }
  const std::string assigned = quickActionAssignment();
  if (assigned.empty()) {
    say(text("exploration_services.shortcut.empty", "No quick action assigned. Assign a travel item in your Bag."));
  } else if (!quickActionItem(assigned)) {
    // Reached when the saved id has left the item table or its category is not an eligible one.
    // The flag is kept until the player removes it.
    say(text("exploration_services.shortcut.unavailable_remove",
             "The saved assignment is unavailable. Remove it under Shortcut in your Bag."));
  } else if (bagCount(assigned) < 1) {
    say(text("exploration_services.shortcut.depleted",
             "{item} is no longer in your Bag. The assignment stays saved. Under Shortcut in your Bag, remove it or "
             "assign another travel item.",
             {{"item", localizedItemName(tools_.localization, assigned)}}));
  } else {
    useItem(assigned, 0);
  }
}

// Says what the focused row would do and changes nothing. Rows other than 0 and 1 stay silent.
void ItemsFeature::quickActionHelp(const std::string& menuId, int row) {
  if (menuId == "shortcutsettings") {
    if (row == 0) {
      say(text("exploration_services.shortcut.show_help", "Reads the saved assignment and stock. No item is used."));
    } else if (row == 1) {
      say(text("exploration_services.shortcut.remove_help",
               "Confirm to remove the assignment. The item stays in your Bag."));
    }
    return;
  }
  const std::string item = menuId.substr(kQuickActionItemMenu.size());
  const std::string name = localizedItemName(tools_.localization, item);
  if (row == 0) {
    say(text("exploration_services.shortcut.use_help", "{item}. {description} Confirm to use this item.",
             {{"item", name}, {"description", localizedItemDescription(tools_.localization, item)}}));
  } else if (row == 1 && quickActionAssignment() == item) {
    say(text("exploration_services.shortcut.remove_item_help",
             "Confirm to remove this item’s assignment. Your stock is unchanged."));
  } else if (row == 1) {
    say(text("exploration_services.shortcut.assign_help",
             "Confirm to assign {item} to View or J. Nothing is used up. The button uses this exact item while it is "
             "in your Bag.",
             {{"item", name}}));
  }
}

}  // namespace yorl
