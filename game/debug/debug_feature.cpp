// The debug menus: what each row grants or sets, and the help of their rows.
#include "game/debug/debug_feature.h"

#include <array>
#include <stdexcept>

#include "content/database.h"
#include "content/evolution_check.h"
#include "game/base/menu_stack.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/links/moves_links.h"
#include "game/links/party_links.h"
#include "game/links/world_links.h"

namespace yorl {

namespace {

// Builds the debug menus and carries out their rows: granting items, setting a party member's
// friendship and filling in missing origin data. The main menu lists these items first, in this
// order, then the friendship row and the origin row, so row numbers are read against the length of
// this array. The friendship menus keep no fields for their progress: the party index and the
// chosen option travel inside the menu id and are parsed back from it. Origin and friendship
// changes wait for row 1 of a confirming menu and for a safe point, while an item is granted at
// once.
constexpr std::array<std::string_view, 23> kDebugItems = {
    "pt_hm01",      "pt_hm02",     "pt_hm03",   "pt_hm04",     "pt_hm05",      "pt_hm06",     "pt_hm07",   "pt_hm08",
    "hedge_shears", "field_winch", "cave_lamp", "rock_hammer", "travel_radio", "exp_share",   "super_rod", "town_map",
    "ultraball",    "hyperpotion", "revive",    "fullheal",    "max_repel",    "escape_rope", "goldberry"};

// The party index follows the colon, as in "debug_friendship_actions:2". The confirming id also
// carries the option, as in "debug_friendship_confirm:2:1".
constexpr std::string_view kActions = "debug_friendship_actions:";
constexpr std::string_view kConfirm = "debug_friendship_confirm:";
constexpr std::int32_t kDebugBagLimit = 9999;
constexpr std::int32_t kDebugFriendship = 220;

}  // namespace

DebugFeature::DebugFeature(FeatureContext& context, SystemMenuOperations& fallback)
    : tools_(context.tools), links_(context.links), core_(context.core), fallback_(fallback) {}

// Renders at once in the current language. Menu rows use localizedText instead, which can be
// rendered again after a language change.
std::string DebugFeature::text(const std::string& key, const std::string& english,
                               std::map<std::string, std::string> arguments) const {
  return tools_.localize(key, english, std::move(arguments));
}

void DebugFeature::debugMenu() {
  if (!core_.debugMode()) return;
  std::vector<LocalizedText> rows;
  for (std::string_view id : kDebugItems) {
    const Item& item = tools_.database.items.at(std::string(id));
    // The name is looked up at rendering time, and the lambda owns its copy of the id, so the row
    // can outlive this loop. The count is fixed when the menu is built.
    rows.push_back(localizedText("debug.item.obtain", "Receive {item} ({count})",
                                 {{"item", LocalizedText([item = std::string(id)](const Localization& localization) {
                                     return localizedItemName(localization, item);
                                   })},
                                  {"count", LocalizedText(std::to_string(itemGrantQuantity(item)))}}));
  }
  rows.push_back(localizedText("debug.friendship", "Set friendship to 220", {}));
  rows.push_back(localizedText("debug.origin", "Complete missing Dizirud origin data", {}));
  // Keys are given for the 23 item rows but not for the two rows after them. debugMenuHelp uses
  // the number of keys as the border between the two kinds.
  tools_.menus.keyChoices(std::vector<std::string>(kDebugItems.begin(), kDebugItems.end()));
  std::vector<std::string> rendered = links_.get<ZevuduzTexts>().teamMenuRows("debug", std::move(rows));
  tools_.openMenu("debug", std::move(rendered), AudioEvent::MenuMove);
}

void DebugFeature::debugMenuChoice(const std::string& id, int row) {
  if (!core_.debugMode()) return;
  if (id == "debug") {
    // With 23 items, rows 0 to 22 grant an item, row 23 opens the friendship list and row 24 the
    // origin menu. Another row, negative ones included, throws.
    const int items = static_cast<int>(kDebugItems.size());
    if (row >= 0 && row < items) {
      grantItem(static_cast<std::size_t>(row));
    } else if (row == items) {
      openFriendshipList();
    } else if (row == items + 1) {
      openOrigin();
    } else {
      throw std::out_of_range("vector");
    }
  } else if (id == "debug_origin_open") {
    openOrigin();
  } else if (id == "debug_origin") {
    chooseOrigin(row);
  } else if (id == "debug_friendship_open") {
    openFriendshipList();
  } else if (id == "debug_friendship") {
    // The row is used directly as a party index, so one outside the party is ignored.
    if (row < 0 || static_cast<std::size_t>(row) >= tools_.state.party.size()) return;
    if (tools_.state.party[static_cast<std::size_t>(row)].eggSteps > 0) {
      tools_.present(text("debug.egg.excluded", "Eggs are excluded from this debug feature."), AudioEvent::MenuMove,
                     false);
      return;
    }
    // Row -1 asks friendshipActions to show its menu rather than to answer a choice in it.
    friendshipActions(row, -1);
  } else if (id.starts_with(kActions)) {
    friendshipActions(std::stoi(id.substr(kActions.size())), row);
  } else if (id.starts_with(kConfirm)) {
    confirmFriendship(id, row);
  }
}

void DebugFeature::grantItem(std::size_t index) {
  const std::string id(kDebugItems[index]);
  const Item& item = tools_.database.items.at(id);
  const std::int32_t grant = itemGrantQuantity(item);
  // The reference creates a zero entry for an item not yet held (operator[]) and stays bound to
  // it, so the message below tells the new total.
  std::int32_t& count = tools_.state.inventory[id];
  // The count is capped for the sum only. With 9995 held and a grant of 10, 4 are added; with
  // 10050 held, present becomes 9999, nothing is added and the 10050 stay.
  const std::int32_t present = std::min(count, kDebugBagLimit);
  const std::int32_t added = std::max(0, std::min(grant, kDebugBagLimit - present));
  count += added;
  // The unlocking does not depend on added: a field tool already at the limit still sets its
  // flags.
  if (item.category == "field_tool") {
    if (id == "travel_radio") {
      // This tool unlocks four moves at once, with flags such as "fieldtool:earned:surf"; the
      // other field tools unlock the one move named in their item data.
      for (const char* move : {"fly", "surf", "whirlpool", "waterfall"}) {
        tools_.state.flags.insert(std::string("fieldtool:earned:") + move);
      }
    } else {
      tools_.state.flags.insert("fieldtool:earned:" + item.machineMove);
    }
  }
  tools_.present(text("debug.item.received", "{item}: received {added}. In Bag: {count}.",
                      {{"item", localizedItemName(tools_.localization, id)},
                       {"added", std::to_string(added)},
                       {"count", std::to_string(count)}}),
                 AudioEvent::ItemPickup, true);
}

// Counts the player's own hatched entries that lack a ball or a date, and fills them when complete
// is set. Counting and filling share one filter, so the number offered in openOrigin matches what
// is filled as long as the lists stay the same in between.
int DebugFeature::missingOriginCount(bool complete) {
  int count = 0;
  for (std::vector<Zevuduz>* list : {&tools_.state.party, &tools_.state.storage, &tools_.state.daycare}) {
    for (Zevuduz& own : *list) {
      if (own.eggSteps > 0 || own.trainerId != tools_.state.trainerId) continue;
      // An entry lacking both values counts once.
      if (!own.caughtBall.empty() && !own.metDate.empty()) continue;
      ++count;
      if (!complete) continue;
      // Each value is tested on its own, so an entry that lacks just the date keeps its ball.
      if (own.caughtBall.empty()) own.caughtBall = "ball";
      // Year, month and day without separators. The explanations in openOrigin and debugMenuHelp
      // spell this date and the ball out, so they must change together with these two values.
      if (own.metDate.empty()) own.metDate = "20261010";
    }
  }
  return count;
}

void DebugFeature::openOrigin() {
  const int count = missingOriginCount(false);
  if (count == 0) {
    tools_.present(text("debug.origin.none", "No missing origin data was found for your own Dizirud."),
                   AudioEvent::MenuMove, false);
    return;
  }
  // The same text serves as the question asked first and as the row that applies it.
  const LocalizedText apply = localizedText("debug.origin.apply", "Complete missing data for {count} Dizirud",
                                            {{"count", LocalizedText(std::to_string(count))}});
  // The menu opens on keeping the data: its question comes first.
  tools_.askToConfirm(apply.render(tools_.localization));
  // chooseOrigin depends on this order: row 0 keeps the data, row 1 fills it in.
  tools_.openLocalizedMenu("debug_origin", {localizedText("debug.origin.keep", "Keep current data", {}), apply});
  tools_.present(text("debug.origin.explain",
                      "For your own Dizirud in the party, Boxes and Day Care: fill a missing Ball with a Zire Ball and "
                      "a missing date with 10 October 2026. Existing values, Eggs and Dizirud from other Trainers "
                      "remain unchanged."),
                 AudioEvent::MenuMove, false);
}

void DebugFeature::chooseOrigin(int row) {
  // The safe point is tested when the choice is made, not when the menu opened. Otherwise the
  // choice leads back to the main debug menu with nothing changed.
  if (row != 1 || !core_.isSafePoint()) {
    debugMenu();
    return;
  }
  // Filled and counted anew, so the message reports what this pass really changed rather than the
  // number offered earlier.
  const int count = missingOriginCount(true);
  debugMenu();
  tools_.present(
      text("debug.origin.done", "Origin data completed for {count} Dizirud. Save your game to keep these changes.",
           {{"count", std::to_string(count)}}),
      AudioEvent::MenuMove, false);
}

void DebugFeature::openFriendshipList() {
  if (tools_.state.party.empty()) {
    tools_.present(text("debug.party.empty", "Your party is empty."), AudioEvent::MenuMove, false);
    return;
  }
  std::vector<LocalizedText> rows;
  for (const Zevuduz& copy : tools_.state.party) {
    // Each row captures a copy of its party member, so it stays valid if the party changes. It
    // also keeps the friendship of the moment the list was built, which is why the list is opened
    // again after a change.
    rows.push_back(LocalizedText([copy](const Localization& localization) {
      // Eggs keep a row although they cannot be chosen, so that row numbers equal party indexes.
      if (copy.eggSteps > 0) return localization.text("debug.egg.label", "Dizirud Egg, excluded", {});
      const std::string species = localizedSpeciesName(localization, copy.species);
      const std::string name = copy.nickname.empty()
                                   ? species
                                   : localization.text("debug.zevuduz.named", "{nickname} ({species})",
                                                       {{"nickname", copy.nickname}, {"species", species}});
      return localization.text("debug.friendship.label", "{zevuduz}, friendship {friendship}",
                               {{"zevuduz", name}, {"friendship", std::to_string(copy.friendship)}});
    }));
  }
  std::vector<std::string> rendered = links_.get<ZevuduzTexts>().teamMenuRows("debug_friendship", std::move(rows));
  tools_.openMenu("debug_friendship", std::move(rendered), AudioEvent::MenuMove);
}

// Row -1 opens the menu with the two options for this party index; row 0 (set only) or 1 (set and
// evolve) opens the confirmation for that option. Other rows do nothing.
void DebugFeature::friendshipActions(int partyIndex, int row) {
  const std::string index = std::to_string(partyIndex);
  if (row == -1) {
    const std::string id = std::string(kActions) + index;
    std::vector<std::string> rendered = links_.get<ZevuduzTexts>().teamMenuRows(
        id, {localizedText("debug.friendship.only", "Only set friendship to exactly 220", {}),
             localizedText("debug.friendship.evolve", "Set friendship to 220 and trigger friendship evolution", {})});
    tools_.openMenu(id, std::move(rendered), AudioEvent::MenuMove);
    return;
  }
  if (row != 0 && row != 1) return;
  // Party index 2 with the evolving option gives "debug_friendship_confirm:2:1", which
  // confirmFriendship takes apart again.
  const std::string id = std::string(kConfirm) + index + ":" + std::to_string(row);
  std::vector<std::string> rendered = links_.get<ZevuduzTexts>().teamMenuRows(
      id, {localizedText("confirm.cancel", "Cancel", {}),
           row == 1 ? localizedText("debug.friendship.confirm_evolve", "Set friendship to 220 and evolve now", {})
                    : localizedText("debug.friendship.confirm", "Set friendship to exactly 220", {})});
  // The confirmation opens on Cancel: its question comes first.
  tools_.askToConfirm(rendered.at(1));
  // The rows are moved away here, so the question had to be read from them beforehand.
  tools_.openMenu(id, std::move(rendered), AudioEvent::MenuMove);
}

void DebugFeature::confirmFriendship(const std::string& id, int row) {
  const std::size_t last = id.rfind(':');
  // Takes the text between the prefix and the last colon: "2" from "debug_friendship_confirm:2:1".
  // If the last colon is the prefix's own, there is no index and the text stays empty.
  const std::string middle = last > kConfirm.size() ? id.substr(kConfirm.size(), last - kConfirm.size()) : "";
  int partyIndex = -1;
  try {
    partyIndex = std::stoi(middle);
  } catch (const std::exception&) {
    // An empty, non-numeric or oversized index makes stoi throw; -1 then marks it as unusable and
    // is turned away below.
    partyIndex = -1;
  }
  // Cancel goes back one step, to the two options of the same party member.
  if (row != 1) {
    friendshipActions(partyIndex, -1);
    return;
  }
  const bool evolve = id.substr(last + 1) == "1";
  // Checked again because the id holds just a position, and the party may have changed since the
  // menu opened. The order matters: the index must be known to lie inside the party before the egg
  // test reads that entry.
  if (partyIndex < 0 || !core_.isSafePoint() || static_cast<std::size_t>(partyIndex) >= tools_.state.party.size() ||
      tools_.state.party[static_cast<std::size_t>(partyIndex)].eggSteps > 0) {
    tools_.present(text("debug.party.reselect", "Choose the party Dizirud again."), AudioEvent::MenuMove, false);
    openFriendshipList();
    return;
  }
  Zevuduz& chosen = tools_.state.party[static_cast<std::size_t>(partyIndex)];
  chosen.friendship = kDebugFriendship;
  // Taken before findEvolution can change the species, so the messages name the Dizirud as it was
  // chosen.
  const std::string name = localizedZevuduzName(tools_.localization, chosen, false);
  if (!evolve) {
    openFriendshipList();
    tools_.present(
        text("debug.friendship.set_only", "{zevuduz}: friendship set to exactly 220. Level and species are unchanged.",
             {{"zevuduz", name}}),
        AudioEvent::MenuConfirm, true);
    return;
  }
  // A full copy, with the new friendship already set, because findEvolution works on the party
  // entry itself; beginEvolution needs both the old and the new state.
  const Zevuduz before = chosen;
  const bool evolved = findEvolution(tools_.database, chosen, "friendship", "", tools_.clock.hour(), tools_.state.map,
                                     tools_.state.party);
  if (evolved) {
    tools_.state.caught.insert(chosen.species);
  } else {
    // Without an evolution the list comes back at once. With one, it is queued further down,
    // behind what beginEvolution starts.
    openFriendshipList();
  }
  tools_.present(text("debug.friendship.set", "{zevuduz}: friendship set to exactly 220.", {{"zevuduz", name}}),
                 AudioEvent::MenuConfirm, true);
  if (evolved) {
    links_.get<MoveLearning>().beginEvolution(before, chosen);
    tools_.queueStep([this] { openFriendshipList(); });
    return;
  }
  // The friendship of 220 stays set even though no evolution followed.
  tools_.present(text("debug.friendship.unavailable",
                      "Friendship evolution is not possible now. Species, time of day and a held Everstone determine "
                      "whether it can happen. Level and experience are unchanged."),
                 AudioEvent::MenuMove, false);
}

bool DebugFeature::debugMenuHelp(const std::string& id, int row) {
  const bool described = id == "debug" || id == "debug_origin" || id == "debug_friendship" ||
                         id.starts_with(kActions) || id.starts_with(kConfirm);
  // False means that the menu is not one of these or the row lies outside the open menu, and
  // nothing is presented.
  if (!described || row < 0 || static_cast<std::size_t>(row) >= tools_.menus.rows().size()) return false;
  const std::string entry = tools_.menus.rows()[static_cast<std::size_t>(tools_.menus.selection())];
  // In the main debug menu this is 23, which puts the friendship row at 23 and the origin row at
  // 24.
  const int items = static_cast<int>(tools_.menus.choiceKeys().size());
  std::string spoken;
  // The other menus are told apart by id before the selection is compared with items, since their
  // small row numbers would otherwise pass for item rows.
  if (id == "debug_friendship") {
    spoken = text("debug.help.choose",
                  "{entry}. Choose a hatched Dizirud; another confirmation sets its friendship to exactly 220.",
                  {{"entry", entry}});
  } else if (id.starts_with(kActions) || id.starts_with(kConfirm)) {
    spoken = text("debug.help.confirm",
                  "{entry}. After another confirmation, sets friendship to exactly 220, even if it was higher "
                  "before. Optional evolution only applies to friendship evolutions and respects time of day and an "
                  "Everstone. Level and experience do not change.",
                  {{"entry", entry}});
  } else if (id == "debug_origin" || tools_.menus.selection() == items + 1) {
    // The same key and wording as in openOrigin; a change to one belongs in the other too.
    spoken = text("debug.origin.explain",
                  "For your own Dizirud in the party, Boxes and Day Care: fill a missing Ball with a Zire Ball and "
                  "a missing date with 10 October 2026. Existing values, Eggs and Dizirud from other Trainers "
                  "remain unchanged.");
  } else if (tools_.menus.selection() == items) {
    spoken = text("debug.help.friendship",
                  "Choose a party Dizirud and confirm setting its friendship to exactly 220. Eggs are excluded.");
  } else if (tools_.menus.selection() < items) {
    const std::string& key = tools_.menus.choiceKeys()[static_cast<std::size_t>(tools_.menus.selection())];
    const Item& item = tools_.database.items.at(key);
    std::string unlock;
    if (item.category == "field_tool") {
      unlock =
          key == "travel_radio"
              ? text("debug.help.unlock_all", " Confirming also unlocks all four travel aids in debug mode.")
              : text("debug.help.unlock_one", " Confirming also unlocks the corresponding travel aid in debug mode.");
    }
    // unlock is empty for ordinary items and otherwise begins with its own space, so the
    // placeholder follows the full stop directly.
    spoken = text("debug.help.item", "{description} Adds {count} to your Bag.{unlock}",
                  {{"description", localizedItemDescription(tools_.localization, key)},
                   {"count", std::to_string(itemGrantQuantity(item))},
                   {"unlock", unlock}});
  } else {
    throw std::out_of_range("vector");
  }
  tools_.present(spoken, AudioEvent::MenuMove, false);
  return true;
}

}  // namespace yorl
