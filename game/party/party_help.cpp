// The entry help of the party's menus: the party screen and order, a member's menus, move lists, the field moves with
// their healing targets, flight destinations and water crossing, and the battle's move menu.
#include <array>
#include <stdexcept>

#include "content/database.h"
#include "core/localization.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/links/battle_links.h"
#include "game/links/party_links.h"
#include "game/party/party_feature.h"

namespace yorl {

namespace {

// Speaks the help for the focused row of the party's menus. PartyFeature::help first offers the
// request to the held-item and storage menus, then picks a helper by menu id. Most helpers take no
// arguments and read the id, selection, row text or row key from the shared menu stack, so the
// menu asked about must be the one currently open. Row numbers here have to match those the
// choosing methods act on. battleMoveHelp stands apart and works from the running battle.
int partyHelpIndex(const std::string& id, std::string_view prefix) {
  // The search starts after the prefix, whose own colon must not count. "profile:2" has no further
  // colon and gives 2; "replace:1:3" has one at position 9, so only the "1" from position 8 is
  // read.
  const std::size_t end = id.find(':', prefix.size());
  return std::stoi(id.substr(prefix.size(), end == std::string::npos ? std::string::npos : end - prefix.size()));
}

std::string fieldRowText(const MenuStack& menus) {
  // A negative selection becomes a huge index in the cast, so at() throws for it just as for a row
  // past the end.
  return menus.rows().at(static_cast<std::size_t>(menus.selection()));
}

// The row key at the selection, or nothing for a row beyond the keys.
const std::string* fieldRowKey(const MenuStack& menus) {
  // The sign is tested before the cast. Lists may have fewer keys than rows, so callers must
  // handle a null result.
  if (menus.selection() < 0 || static_cast<std::size_t>(menus.selection()) >= menus.rowKeys().size()) return nullptr;
  return &menus.rowKeys()[static_cast<std::size_t>(menus.selection())];
}

}  // namespace

// The battle's move menu: the focused move in full with the reason it cannot be chosen now, or the Struggle row.
void PartyFeature::battleMoveHelp() const {
  const BattleState& battle = tools_.battle;
  // Outside a battle nothing is spoken, and the battler and foe below are not looked up.
  if (!battle.running) return;
  const Zevuduz& battler = member(battle.playerActive);
  const Zevuduz& foe = battle.opponents.at(static_cast<std::size_t>(battle.opponentActive));
  const BattleRuleAnswers& rules = links_.get<BattleRuleAnswers>();
  // Struggle is settled first: when it is forced, the detail of a single known move would not
  // describe what can be done.
  if (rules.mustStruggle(battler, foe)) {
    say(text("battle_menu.struggle_help",
             "Struggle. A last-resort move when no other move can be used. Causes recoil."));
    return;
  }
  std::string spoken = moveFullDetail(battler, tools_.menus.selection());
  // An empty restriction means the move can be chosen, and its detail is then spoken alone.
  const std::string restriction =
      rules.moveRestriction(battler, static_cast<std::uint64_t>(tools_.menus.selection()), foe);
  if (!restriction.empty()) spoken += " " + restriction;
  say(spoken);
}

bool PartyFeature::help(const std::string& menuId, int row) {
  // These two are asked before the row check below, so they also receive rows outside the list and
  // have to cope with them.
  if (heldMenuHelp(menuId, row) || storageHelp(menuId, row)) return true;
  // From here on a row outside the open list, or an empty list, counts as not answered.
  if (row < 0 || static_cast<std::size_t>(row) >= tools_.menus.rows().size()) return false;
  if (menuId == "team") return teamHelp();
  if (menuId == "teamorder") {
    // In the order menu the row number is itself the party index.
    coreMenus_.presentZevuduzAt(tools_.state.party, row);
    return true;
  }
  if (menuId.starts_with("profile:") || menuId.starts_with("teamchoice:")) return memberMenuHelp();
  if (menuId.starts_with("replace:") || menuId.starts_with("moves:")) return moveListHelp();
  // The give list of a member's menu lists Bag items, explained as the Bag explains them.
  if (menuId.starts_with("hold:")) {
    items().inventoryEntryHelp();
    return true;
  }
  if (menuId == "fieldmove") return fieldMoveHelp();
  if (menuId.starts_with("fieldheal:")) return fieldHealHelp();
  if (menuId == "flypick") return flyPickHelp();
  if (menuId == "waterconfirm") return waterConfirmHelp();
  // The colon keeps this prefix apart from "fieldmove" and "fieldheal:", which are handled above.
  if (menuId.starts_with("field:")) return fieldMovesHelp();
  return false;
}

bool PartyFeature::teamHelp() {
  const int size = static_cast<int>(tools_.state.party.size());
  // The tests follow chooseTeam, last row first. With two members and five rows, 0 and 1 are
  // members, 2 is held items, 4 the comparison, and 3 falls through to the sorting help. A new row
  // has to be added in both methods.
  if (tools_.menus.selection() == static_cast<int>(tools_.menus.rows().size()) - 1) {
    say(text("team.compare", "Compare party stats"));
  } else if (tools_.menus.selection() == size) {
    say(text("held_management.overview_help",
             "All your companions and their held items. Give, replace or take items individually; taking all items "
             "requires confirmation."));
  } else if (tools_.menus.selection() < size) {
    coreMenus_.presentZevuduzAt(tools_.state.party, tools_.menus.selection());
  } else {
    say(text("team.help.sort",
             "Opens party sorting. Move a Dizirud with Alt+Up or Alt+Down, or Left or Right on a controller."));
  }
  return true;
}

// Serves two menus with different row meanings, told apart by the id of the open menu.
bool PartyFeature::memberMenuHelp() {
  const std::string& id = tools_.menus.current();
  if (id.starts_with("profile:")) {
    // Rows 0 to 6 are the profile sections, 7 is the cry and 8 the nickname. The nickname row may
    // be absent, which leaves the numbers before it unchanged.
    if (tools_.menus.selection() > 8) throw std::out_of_range("array::at");
    if (tools_.menus.selection() == 8) {
      say(text("team.help.nickname",
               "Shows the current nickname. You can change or remove it; the species name and all stats stay the "
               "same. Eggs can be named after hatching."));
    } else if (tools_.menus.selection() == 7) {
      say(text("team.help.cry", "Plays this Dizirud’s cry. Shiny Dizirud have a modified cry; Eggs do not cry yet."));
    } else {
      say(links_.get<ZevuduzTexts>().partyProfileSectionText(partyHelpIndex(id, "profile:"), tools_.menus.selection()));
    }
    return true;
  }
  // These cases mirror the rows of chooseTeamChoice, so the two have to be changed together.
  switch (tools_.menus.selection()) {
    case 0:
      coreMenus_.presentZevuduzAt(tools_.state.party, partyHelpIndex(id, "teamchoice:"));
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
  const std::string& id = tools_.menus.current();
  if (id.starts_with("moves:")) {
    say(moveFullDetail(member(partyHelpIndex(id, "moves:")), tools_.menus.selection()));
    return true;
  }
  const Zevuduz& learner = member(partyHelpIndex(id, "replace:"));
  const std::size_t second = id.find(':', std::string_view("replace:").size());
  // In the plain list "replace:1" the focused row is explained. In the question "replace:1:3" the
  // selection is only on an answer, so the row comes from the id: slot 3, whichever answer has the
  // focus.
  const int row = second == std::string::npos ? tools_.menus.selection() : std::stoi(id.substr(second + 1));
  say(moveReplacementDetails(learner, learner.pendingMove, row));
  return true;
}

bool PartyFeature::fieldHealHelp() {
  // The text applies to every target; only the focused row's own words are put in front. Whether
  // that target can be healed is not tested here.
  say(text("item_use.field_target_help",
           "{target}. Confirm to transfer HP from the user. Eggs, fainted Dizirud and the user itself cannot be "
           "healed. Back cancels without changes.",
           {{"target", fieldRowText(tools_.menus)}}));
  return true;
}

bool PartyFeature::waterConfirmHelp() {
  say(text("item_use.water_controls",
           "{entry}. Use the directional controls to move across the water. You can land on shallow shores.",
           {{"entry", fieldRowText(tools_.menus)}}));
  return true;
}

bool PartyFeature::fieldMoveHelp() {
  const std::string* key = fieldRowKey(tools_.menus);
  // A row without a key names no move, so the request is left unanswered.
  if (key == nullptr) return false;
  // These two moves get a text of their own, because here they pass HP to a teammate and leave PP
  // alone.
  if (*key == "softboiled" || *key == "milk_drink") {
    say(text("item_use.field_heal_help",
             "{move}. The user gives up to a fifth of its maximum HP to an injured teammate that has not fainted. PP "
             "is unchanged.",
             {{"move", localizedMoveName(tools_.localization, *key)}}));
  } else {
    say(localizedMoveDescription(tools_.localization, *key));
  }
  return true;
}

bool PartyFeature::fieldMovesHelp() {
  const std::string* key = fieldRowKey(tools_.menus);
  // Unlike in fieldMoveHelp, a key may be missing or stand for something other than a move. Such a
  // row is answered with its own text, so the request is always met.
  if (key != nullptr && tools_.database.moves.contains(*key)) {
    say(localizedMoveDescription(tools_.localization, *key));
  } else {
    say(fieldRowText(tools_.menus));
  }
  return true;
}

bool PartyFeature::flyPickHelp() {
  const std::string* room = fieldRowKey(tools_.menus);
  // The row keys of this list are room identifiers. A row without one has no place to describe,
  // yet it counts as answered and stays silent.
  if (room == nullptr) return true;
  say(text("location.fly_partner_description", "{location}. {description}",
           {{"location", localizedRoomName(tools_.localization, *room)},
            {"description", links_.get<WorldOperations>().roomDescription(*room, true)}}));
  return true;
}

}  // namespace yorl
