// The entry help of the party's menus: the party screen and order, a member's menus, move lists, the Bag lists and
// item targets, and the battle's move menu.
#include <array>
#include <stdexcept>

#include "content/database.h"
#include "core/localization.h"
#include "game/battle/battle_links.h"
#include "game/battle/rules/usable_moves.h"
#include "game/menu_stack.h"
#include "game/output_queue.h"
#include "game/party/party_feature.h"
#include "game/party/party_links.h"
#include "game/state.h"

namespace yorl {

namespace {

int partyHelpIndex(const std::string& id, std::string_view prefix) {
  const std::size_t end = id.find(':', prefix.size());
  return std::stoi(id.substr(prefix.size(), end == std::string::npos ? std::string::npos : end - prefix.size()));
}

}  // namespace

// The battle's move menu: the focused move in full with the reason it cannot be chosen now, or the Struggle row.
void PartyFeature::battleMoveHelp() const {
  const BattleState& battle = tools_.battle;
  if (!battle.running) return;
  const Zevuduz& battler = member(battle.playerActive);
  const Zevuduz& foe = battle.opponents.at(static_cast<std::size_t>(battle.opponentActive));
  if (usableBattleMoves(battler, &battle, &foe, 0).mustStruggle) {
    say(text("battle_menu.struggle_help",
             "Struggle. A last-resort move when no other move can be used. Causes recoil."));
    return;
  }
  std::string spoken = moveFullDetail(battler, tools_.menus.selection);
  const std::string restriction = moveRestrictionText(
      tools_.localization, tools_.database, battler, static_cast<std::uint64_t>(tools_.menus.selection), &battle, &foe);
  if (!restriction.empty()) spoken += " " + restriction;
  say(spoken);
}

bool PartyFeature::help(const std::string& menuId, int row) {
  if (heldMenuHelp(menuId, row) || shopHelp(menuId, row) || storageHelp(menuId, row)) return true;
  // The item actions and the held-item gifts explain the menu itself, whatever row is focused.
  if (menuId.starts_with("itemaction:")) return itemActionHelp();
  if (menuId.starts_with("giveheld:")) return giveHeldHelp();
  if (row < 0 || static_cast<std::size_t>(row) >= tools_.menus.rows.size()) return false;
  if (menuId == "team") return teamHelp();
  if (menuId == "teamorder") {
    core_.presentZevuduzAt(tools_.state.party, row);
    return true;
  }
  if (menuId.starts_with("profile:") || menuId.starts_with("teamchoice:")) return memberMenuHelp();
  if (menuId.starts_with("replace:") || menuId.starts_with("moves:")) return moveListHelp();
  if (menuId.starts_with("itemtarget:")) return itemTargetHelp();
  if (machineMenuHelp(menuId)) return true;
  if (menuId == "inventory" || menuId == "shop" || menuId == "shopgroups" || menuId == "itemgroups" ||
      menuId == "craft" || menuId.starts_with("hold:")) {
    inventoryEntryHelp();
    return true;
  }
  if (menuId.starts_with("itemmove:")) return itemMoveHelp();
  if (menuId == "fieldmove") return fieldMoveHelp();
  if (menuId.starts_with("fieldheal:")) return fieldHealHelp();
  if (menuId.starts_with("fieldtool:")) return fieldToolHelp();
  if (menuId == "flypick") return flyPickHelp();
  if (menuId == "waterconfirm") return waterConfirmHelp();
  if (menuId.starts_with("field:")) return fieldMovesHelp();
  return false;
}

bool PartyFeature::giveHeldHelp() {
  tools_.present(links_.get<ZevuduzTexts>().describeZevuduz(member(tools_.menus.selection)), AudioEvent::MenuMove,
                 false);
  return true;
}

bool PartyFeature::teamHelp() {
  const int size = static_cast<int>(tools_.state.party.size());
  if (tools_.menus.selection == static_cast<int>(tools_.menus.rows.size()) - 1) {
    say(text("team.compare", "Compare party stats"));
  } else if (tools_.menus.selection == size) {
    say(text("held_management.overview_help",
             "All your companions and their held items. Give, replace or take items individually; taking all items "
             "requires confirmation."));
  } else if (tools_.menus.selection < size) {
    core_.presentZevuduzAt(tools_.state.party, tools_.menus.selection);
  } else {
    say(text("team.help.sort",
             "Opens party sorting. Move a Dizirud with Alt+Up or Alt+Down, or Left or Right on a controller."));
  }
  return true;
}

bool PartyFeature::memberMenuHelp() {
  const std::string& id = tools_.menus.menuId;
  if (id.starts_with("profile:")) {
    if (tools_.menus.selection > 8) throw std::out_of_range("array::at");
    if (tools_.menus.selection == 8) {
      say(text("team.help.nickname",
               "Shows the current nickname. You can change or remove it; the species name and all stats stay the "
               "same. Eggs can be named after hatching."));
    } else if (tools_.menus.selection == 7) {
      say(text("team.help.cry", "Plays this Dizirud’s cry. Shiny Dizirud have a modified cry; Eggs do not cry yet."));
    } else {
      say(links_.get<ZevuduzTexts>().partyProfileSectionText(partyHelpIndex(id, "profile:"), tools_.menus.selection));
    }
    return true;
  }
  switch (tools_.menus.selection) {
    case 0:
      core_.presentZevuduzAt(tools_.state.party, partyHelpIndex(id, "teamchoice:"));
      break;
    case 1:
      say(text("team.help.lead", "Moves this Dizirud to the first position in your party."));
      break;
    case 2:
      say(text("team.help.moves", "Changes the order of known moves without using PP."));
      break;
    case 3:
      say(text("held_management.give_help", "Choose an item for this companion to hold."));
      break;
    case 4:
      say(text("held_management.take_help", "Put the held item back in your Bag."));
      break;
    case 5:
      say(text("team.help.field", "Shows field moves that can be used outside battle."));
      break;
    default:
      throw std::out_of_range("array::at");
  }
  return true;
}

bool PartyFeature::moveListHelp() {
  const std::string& id = tools_.menus.menuId;
  if (id.starts_with("moves:")) {
    say(moveFullDetail(member(partyHelpIndex(id, "moves:")), tools_.menus.selection));
    return true;
  }
  const Zevuduz& learner = member(partyHelpIndex(id, "replace:"));
  const std::size_t second = id.find(':', std::string_view("replace:").size());
  const int row = second == std::string::npos ? tools_.menus.selection : std::stoi(id.substr(second + 1));
  say(moveReplacementDetails(learner, learner.pendingMove, row));
  return true;
}

bool PartyFeature::itemTargetHelp() {
  const std::size_t before = tools_.outputs.outputs.size();
  inventoryEntryHelp();
  if (tools_.outputs.outputs.size() > before && tools_.menus.selection < static_cast<int>(tools_.state.party.size())) {
    const std::string itemHelp = tools_.outputs.lastText;
    tools_.outputs.outputs.pop_back();
    say(text(
        "item_use.target_help", "{item} Target: {zevuduz}",
        {{"item", itemHelp}, {"zevuduz", links_.get<ZevuduzTexts>().describeZevuduz(member(tools_.menus.selection))}}));
  }
  return true;
}

}  // namespace yorl
