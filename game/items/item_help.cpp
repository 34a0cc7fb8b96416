// The entry help of the item action menu, the item targets and the list for giving an item to hold, the moves an
// item acts on and the travel aids.
#include <stdexcept>

#include "content/database.h"
#include "core/localization.h"
#include "game/base/feature_groups.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/items/items_feature.h"
#include "game/links/party_links.h"
#include "game/links/script_links.h"
#include "script/packages/package_registry.h"

namespace yorl {

namespace {

// Copies the focused row's text. The checked at() throws std::out_of_range for a selection outside
// the rows, and a negative one becomes a huge index and throws too. This matters because help()
// calls itemActionHelp before it checks the row range.
std::string focusedRowText(const MenuStack& menus) {
  return menus.rows().at(static_cast<std::size_t>(menus.selection()));
}

// The row key at the selection, or nothing for a row beyond the keys.
const std::string* focusedRowKey(const MenuStack& menus) {
  if (menus.selection() < 0 || static_cast<std::size_t>(menus.selection()) >= menus.rowKeys().size()) return nullptr;
  // The pointer refers into the menu stack's own key list, so use it before a menu is opened or
  // closed. With three keys, selection 2 gives the last key and selection 3 gives nullptr.
  return &menus.rowKeys()[static_cast<std::size_t>(menus.selection())];
}

}  // namespace

// The item id is what follows the prefix of the open menu: "itemaction:potion" gives "potion". The
// id is read from the menu stack, not passed in, so this must run while that menu is on top.
bool ItemsFeature::itemActionHelp() {
  const std::string item = tools_.menus.current().substr(std::string_view("itemaction:").size());
  // An item a script package handles is explained by that package alone; a description the room's server still
  // works on says nothing yet.
  if (links_.get<ScriptPackages>().packageRegistry().findItemInteraction(item) != nullptr) {
    const ScriptDescriptionResult description = links_.get<ScriptPackages>().describeItemScript(item);
    if (description.state == ScriptDescriptionState::ready) say(description.text);
    // True even when nothing was spoken, so that help() counts the request as answered and the
    // item table is never consulted for a package's item.
    return true;
  }
  const Item& record = tools_.database.items.at(item);
  std::string spoken = focusedRowText(tools_.menus) + ". " + localizedItemDescription(tools_.localization, item);
  // For a held item every row means giving it. For other items only the second row (selection 1)
  // does, and the remaining rows get the text about using it.
  if (record.category == "held" || tools_.menus.selection() == 1) {
    spoken += text("item_use.hold_help", " Choose a Dizirud next. Its previous held item will return to your Bag.");
  } else {
    spoken += text("item_use.use_help", " Uses this item. It can only be consumed if the use succeeds.");
  }
  say(spoken);
  return true;
}

// Answers for the travel, fly and sites menus and returns false for any other id. A row without a
// key is still answered with true, but silently.
bool ItemsFeature::fieldToolHelp() {
  const std::string& id = tools_.menus.current();
  const bool sites = id.starts_with("fieldtool:objects:");
  if (id != "fieldtool:travel" && id != "fieldtool:fly" && !sites) return false;
  const std::string* key = focusedRowKey(tools_.menus);
  if (key == nullptr) return true;
  if (sites) {
    // The site's name and text, and what the item it names is for.
    for (const WorldObject& object : tools_.database.maps.at(tools_.state.map).objects) {
      if (object.id != *key) continue;
      std::string said = object.name.render(tools_.localization) + ". " + object.text.render(tools_.localization);
      if (!object.item.empty()) said += " " + localizedItemDescription(tools_.localization, object.item);
      say(said);
      // Only the first object with the key's id is described. If none matches, the loop ends
      // without speech and the help still counts as given.
      break;
    }
    return true;
  }
  if (id == "fieldtool:fly") {
    say(text("location.fly_description", "Flight destination: {location}. {description} {route}",
             {{"location", localizedRoomName(tools_.localization, *key)},
              {"description", links_.get<WorldOperations>().roomDescription(*key, true)},
              {"route", links_.get<WorldOperations>().routeGuidance(*key)}}));
  } else if (*key == "fly") {
    // Only "fieldtool:travel" gets this far, as the other two menus were handled above. Its key
    // "fly" is a service; every other key is taken as a move id in the last branch, so a new kind
    // of service row needs its own branch before that one.
    say(text("item_use.fly_helper_help",
             "Call a flying helper. Under open skies, you can fly to Dawnvale or a town you have already visited. "
             "Your team does not need to know Fly. The calling device is not consumed."));
  } else {
    say(text("item_use.water_helper_help",
             "Call a helper for {move}. A water helper carries you along the chosen waterway. Surf takes you from "
             "shore onto the water, Whirlpool through a whirlpool channel, and Waterfall up a waterfall. Your team "
             "does not need to know the move. The calling device is not consumed.",
             {{"move", localizedMoveName(tools_.localization, *key)}}));
  }
  return true;
}

bool ItemsFeature::itemMoveHelp() {
  // "itemmove:" item ":" party index, optionally ":" and a move index.
  const std::string rest = tools_.menus.current().substr(std::string_view("itemmove:").size());
  const std::size_t first = rest.find(':');
  if (first == std::string::npos) return false;
  const std::string item = rest.substr(0, first);
  const std::size_t second = rest.find(':', first + 1);
  // For the rest "ether:2:1" the colons are at 5 and 7, so one character is taken and the party
  // index is 2. For "ether:2" there is no second colon, and npos as the length takes everything to
  // the end. std::stoi throws when no number is there.
  const int partyIndex = std::stoi(rest.substr(first + 1, second == std::string::npos ? second : second - first - 1));
  // With a slot in the id the open menu is the confirmation question, whose selection is an answer
  // and not a move, so the slot must come from the id. In the two-part form the selection itself
  // is the move row.
  const int row = second == std::string::npos ? tools_.menus.selection() : std::stoi(rest.substr(second + 1));
  const Item& record = tools_.database.items.at(item);
  const Zevuduz& target = member(partyIndex);
  if (record.category == "tm" || record.category == "hm") {
    say(links_.get<MoveReplacementMenus>().moveReplacementDetails(target, record.machineMove, row));
  } else {
    say(localizedItemDescription(tools_.localization, item));
    say(party().moveFullDetail(target, tools_.menus.selection()));
  }
  return true;
}

// Uses the selection directly as the party index, so the rows must stay in party order. A
// selection outside the party throws in member().
bool ItemsFeature::giveHeldHelp() {
  tools_.present(links_.get<ZevuduzTexts>().describeZevuduz(member(tools_.menus.selection())), AudioEvent::MenuMove,
                 false);
  return true;
}

// Lets the general entry help speak first, then swaps its output for one text that joins the
// item's help with the focused target's description.
bool ItemsFeature::itemTargetHelp() {
  const std::size_t before = tools_.outputs.outputs().size();
  inventoryEntryHelp();
  // The entry help can stay silent, and then the last output belongs to something else and must
  // not be dropped. A row past the party, such as selection 3 with three members, keeps the plain
  // help.
  if (tools_.outputs.outputs().size() > before &&
      tools_.menus.selection() < static_cast<int>(tools_.state.party.size())) {
    // The text has to be copied before dropLast() removes the output that holds it.
    const std::string itemHelp = tools_.outputs.lastText();
    tools_.outputs.dropLast();
    say(text("item_use.target_help", "{item} Target: {zevuduz}",
             {{"item", itemHelp},
              {"zevuduz", links_.get<ZevuduzTexts>().describeZevuduz(member(tools_.menus.selection()))}}));
  }
  return true;
}

}  // namespace yorl
