// The move service's conversation: the talk, every step's menu, the answers to its rows, the back action and the
// help of each row. Nothing is kept between two answers: each one checks the party, the Bag and the content again.
#include <algorithm>
#include <stdexcept>

#include "content/database.h"
#include "game/base/feature_groups.h"
#include "game/base/menu_stack.h"
#include "game/base/menu_types.h"
#include "game/base/output_queue.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/links/move_rules.h"
#include "game/links/move_texts.h"
#include "game/links/party_links.h"
#include "game/moves/move_service.h"
#include "game/moves/old_machines.h"

namespace yorl {

namespace {

// Leads the player through a chain of menus, each opened by moveServiceMenu under an identifier
// that records the step. Moves go from root to partner, moves, replace when the list is full, and
// confirm; machines go from root to exchange, exchangeqty and exchangeconfirm. The choose, back
// and help methods parse that identifier and look up the current state before they act. A move
// list or the Bag is changed here only by row 1 of a confirming menu. After a move change the
// party list opens again with the result spoken first, while a completed exchange closes the
// menus.
constexpr std::string_view kPrefix = "move_service:";
// The service stands before the phase in an identifier, so each pair of service and confirming
// phase needs its own prefix to get the Question role. A new service or confirming phase needs a
// line here too.
constexpr MenuIdPattern kMoveServiceMenus[] = {
    menuPrefix(kPrefix),
    menuPrefix("move_service:remind:confirm:", MenuRole::Question),
    menuPrefix("move_service:delete:confirm:", MenuRole::Question),
    menuPrefix("move_service:remind:exchangeconfirm:", MenuRole::Question),
    menuPrefix("move_service:delete:exchangeconfirm:", MenuRole::Question),
};

bool isServiceMenu(const std::string& id) { return id.size() >= kPrefix.size() && id.starts_with(kPrefix); }

// The id is captured by value because the text may be rendered after the caller's string is gone.
LocalizedText moveNameText(const std::string& move) {
  return LocalizedText([move](const Localization& localization) { return localizedMoveName(localization, move); });
}

LocalizedText itemNameText(const std::string& item) {
  return LocalizedText([item](const Localization& localization) { return localizedItemName(localization, item); });
}

// The whole record is copied, so the row does not point into the party, whose members can change
// or move while the menu is open.
LocalizedText zevuduzNameText(const Zevuduz& zevuduz) {
  return LocalizedText(
      [copy = zevuduz](const Localization& localization) { return localizedZevuduzName(localization, copy, false); });
}

// Gives the first slot that holds the move, or -1 when it is not known.
int slotOf(const Zevuduz& zevuduz, const std::string& move) {
  for (std::size_t slot = 0; slot < zevuduz.moves.size(); ++slot) {
    if (zevuduz.moves[slot].id == move) return static_cast<int>(slot);
  }
  return -1;
}

}  // namespace

std::span<const MenuIdPattern> MoveServiceFeature::menuIds() const { return kMoveServiceMenus; }

std::string MoveServiceFeature::text(const std::string& key, const std::string& english,
                                     std::map<std::string, std::string> arguments) const {
  return tools_.localization.text(key, english, std::move(arguments));
}

void MoveServiceFeature::say(const std::string& said) { tools_.present(said, AudioEvent::MenuMove, false); }

void MoveServiceFeature::leaveOpenMenu() { tools_.menus.clear(); }

// Returns true for both service roles, even when the player is held and no menu follows; any other
// role is left alone with false.
bool MoveServiceFeature::interact(const Actor& actor) {
  std::string service;
  if (actor.role == "move_reminder") {
    service = "remind";
  } else if (actor.role == "move_deleter") {
    service = "delete";
  } else {
    return false;
  }
  // Checked before the greeting, so a held player hears just the refusal. The answers check it
  // again through serviceAvailable.
  if (core_.playerHeld()) {
    say(text("learning.service.after_battle", "Come back after your battle or Vodara Zozuv challenge."));
    return true;
  }
  tools_.present(actor.name.render(tools_.localization) + ": " + actor.dialogue.render(tools_.localization),
                 AudioEvent::NPCInteract, true);
  // The menu is a queued step so that it follows the greeting. The service is captured by value
  // because this local no longer exists when the step runs.
  tools_.queueStep([this, service] { moveServiceMenu(service, "root", -1, "", ""); });
  return true;
}

// Builds the rows of one step and opens its menu. The arguments change meaning with the phase:
// `index` is a party slot, but in exchangeconfirm it is the number of copies, and `move` holds an
// item in the exchange phases. Not every call opens a menu: an empty list is only explained,
// replace is handed to the party feature, and a step that no longer fits the state closes the
// menus.
void MoveServiceFeature::moveServiceMenu(const std::string& service, const std::string& phase, int index,
                                         const std::string& move, const std::string& old) {
  const std::string id = formatMoveServiceMenuId(service, phase, index, move, old);
  const std::vector<Zevuduz>& party = tools_.state.party;
  // The menus are closed before the text is spoken, so the outdated step cannot be answered
  // afterwards.
  const auto leave = [this] {
    leaveOpenMenu();
    say(text("learning.service.choose_again", "Please choose the service again."));
  };
  std::vector<LocalizedText> rows;
  MenuRowKindFunction kinds;
  // The order of these rows is fixed by choose and help, which know them by number: 0 for the
  // moves, 1 for the rules, 2 for the exchange.
  if (phase == "root") {
    rows.push_back(service == "delete" ? localizedText("learning.service.delete", "Forget a move", {})
                                       : localizedText("learning.service.remind", "Remember a move", {}));
    rows.push_back(localizedText("learning.service.about", "Ask about the service", {}));
    rows.push_back(localizedText("learning.service.exchange", "Exchange old TMs and HMs", {}));
  } else if (phase == "partner") {
    // Returning here neither opens nor closes a menu.
    if (party.empty()) {
      say(text("learning.service.bring_partner", "Bring a Dizirud from your team."));
      return;
    }
    // Eggs keep a row although they cannot take part, because the row number is used as the party
    // slot.
    for (const Zevuduz& member : party) {
      rows.push_back(member.eggSteps != 0
                         ? localizedText("learning.service.egg_choice", "Dizirud Egg, cannot take part yet", {})
                         : zevuduzNameText(member));
    }
    kinds = menuZevuduzEntries(party);
  } else if (phase == "exchange") {
    const std::vector<std::string> held = heldOldMachines(tools_.state);
    if (held.empty()) {
      say(text("learning.service.no_machines", "You have no old TMs or HMs to exchange."));
      return;
    }
    // The lookup with at() throws for a missing item, so it relies on the list naming only
    // machines the Bag has an entry for.
    for (const std::string& item : held) {
      rows.push_back(
          localizedText("learning.exchange.stock", "{item}, quantity {quantity}",
                        {{"item", itemNameText(item)}, {"quantity", std::to_string(tools_.state.inventory.at(item))}}));
    }
  } else if (phase == "exchangeqty") {
    const auto held = tools_.state.inventory.find(move);
    if (held == tools_.state.inventory.end() || held->second < 1) return leave();
    rows.push_back(localizedText("learning.service.exchange_one", "Hand in one copy", {}));
    // A single copy needs no second row; choose accepts row 1 under the same condition.
    if (held->second > 1) {
      rows.push_back(localizedText("learning.exchange.all", "Hand in all {quantity} copies",
                                   {{"quantity", std::to_string(held->second)}}));
    }
  } else if (phase == "exchangeconfirm") {
    rows.push_back(localizedText("learning.cancel", "Cancel", {}));
    const Database& database = tools_.database;
    // The row words the exchange for `index` copies. Item and count are copied into the text, but
    // the database is held by reference and must outlive the menu's rows.
    rows.push_back(LocalizedText([&database, move, index](const Localization& localization) {
      return machineExchangeOffer(localization, database, move, index);
    }));
  } else {
    // The phases from here on concern one party member, so the slot is checked against the present
    // party before it is used.
    if (index < 0 || static_cast<std::size_t>(index) >= party.size()) return leave();
    const Zevuduz& member = party[static_cast<std::size_t>(index)];
    if (phase == "moves") {
      std::vector<std::string> moves;
      if (service == "delete") {
        // Moves are listed in slot order, unforgettable ones included, so that a row of this list
        // is also the member's move slot.
        for (const ZevuduzMove& known : member.moves) moves.push_back(known.id);
      } else {
        moves = rememberableMoves(tools_.database, member);
      }
      if (moves.empty()) {
        say(text("learning.service.no_moves", "There are no moves for this Dizirud to remember right now."));
        return;
      }
      for (const std::string& listed : moves) rows.push_back(moveNameText(listed));
    } else if (phase == "replace") {
      // The menu is opened by the party feature but under this service's identifier, so its
      // answers come back to choose, help and back here. Without that feature the step cannot be
      // shown at all, which counts as a programming error.
      MoveReplacementMenus* party = links_.find<MoveReplacementMenus>();
      if (party == nullptr) throw std::logic_error("No party feature");
      party->openMoveReplacementMenu(id, member, move, false);
      return;
    } else if (phase == "confirm") {
      // Cancel has to stay row 0 and the deed row 1: choose acts on row 1, and the question below
      // is taken from it.
      rows.push_back(localizedText("learning.cancel", "Cancel", {}));
      if (service == "delete") {
        rows.push_back(localizedText("learning.service.confirm_delete", "{zevuduz}: forget {move}, free",
                                     {{"zevuduz", zevuduzNameText(member)}, {"move", moveNameText(move)}}));
      } else if (old.empty()) {
        // An empty `old` means that the member has a free slot and loses nothing.
        rows.push_back(localizedText("learning.service.confirm_remind", "{zevuduz}: remember {move}, free",
                                     {{"zevuduz", zevuduzNameText(member)}, {"move", moveNameText(move)}}));
      } else {
        rows.push_back(localizedText(
            "learning.service.confirm_replace", "{zevuduz}: remember {move} and forget {old}, free",
            {{"zevuduz", zevuduzNameText(member)}, {"move", moveNameText(move)}, {"old", moveNameText(old)}}));
      }
    } else {
      return leave();
    }
  }
  // The rows are moved away here, so the code below uses the rendered strings.
  std::vector<std::string> rendered = tools_.bindLocalizedMenu(id, std::move(rows), std::move(kinds));
  // A confirmation opens on Cancel: its question comes first.
  if (phase == "confirm" || phase == "exchangeconfirm") tools_.askToConfirm(rendered.at(1));
  tools_.openMenu(id, std::move(rendered), AudioEvent::MenuMove);
}

// The service holds while the player is free and an actor with the matching role is listed on the
// current map. For "delete" that role is "move_deleter"; it does not matter which actor was spoken
// to.
bool MoveServiceFeature::serviceAvailable(const MoveServiceMenuId& id) const {
  if (id.service != "delete" && id.service != "remind") return false;
  if (core_.playerHeld()) return false;
  const auto room = tools_.database.maps.find(tools_.state.map);
  if (room == tools_.database.maps.end()) return false;
  const std::string role = id.service == "delete" ? "move_deleter" : "move_reminder";
  return std::any_of(room->second.actors.begin(), room->second.actors.end(),
                     [&role](const Actor& actor) { return actor.role == role; });
}

// False means that the menu belongs to another feature. An answer that is out of date is still
// handled here and gives true.
bool MoveServiceFeature::choose(const std::string& menuId, int row) {
  if (!isServiceMenu(menuId)) return false;
  const MoveServiceMenuId id = parseMoveServiceMenuId(menuId);
  // This stands before every phase, so no answer can change a move or the Bag once a battle has
  // begun or the map has changed.
  if (!serviceAvailable(id)) {
    leaveOpenMenu();
    say(text("learning.service.return_outside", "Come back to the move service when you are not in a battle."));
    return true;
  }
  const std::string& service = id.service;
  if (id.phase == "root") {
    if (row == 0) {
      moveServiceMenu(service, "partner", -1, "", "");
    } else if (row == 2) {
      moveServiceMenu(service, "exchange", -1, "", "");
    } else {
      say(moveServiceRules(tools_.localization, id));
    }
  } else if (id.phase == "exchange") {
    // The list is built again from the Bag, and a row past its end is ignored.
    const std::vector<std::string> held = heldOldMachines(tools_.state);
    if (row >= 0 && static_cast<std::size_t>(row) < held.size()) {
      moveServiceMenu(service, "exchangeqty", -1, held[static_cast<std::size_t>(row)], "");
    }
  } else if (id.phase == "exchangeqty") {
    const auto held = tools_.state.inventory.find(id.move);
    if (held == tools_.state.inventory.end() || held->second <= 0) {
      say(text("learning.service.machine_missing", "That machine is no longer in the Bag."));
    } else if (row == 0) {
      // The fourth part of the identifier now carries the number of copies. With three copies in
      // the Bag, row 0 passes 1 and row 1 passes 3, and exchange later hands in that number.
      moveServiceMenu(service, "exchangeconfirm", 1, id.move, "");
    } else if (row == 1 && held->second != 1) {
      moveServiceMenu(service, "exchangeconfirm", held->second, id.move, "");
    }
  } else if (id.phase == "exchangeconfirm") {
    if (row == 0) {
      moveServiceMenu(service, "exchangeqty", -1, id.move, "");
    } else if (row == 1) {
      exchange(id);
    }
  } else {
    // The remaining phases, partner, moves, replace and confirm, all need a party member.
    chooseForZevuduz(id, row);
  }
  return true;
}

// Checks the member once for all four phases, so forget and remember can use the slot without a
// check of their own.
void MoveServiceFeature::chooseForZevuduz(const MoveServiceMenuId& id, int row) {
  // In the party list the chosen row is itself the slot; later steps carry the slot in the
  // identifier.
  const int index = id.phase == "partner" ? row : id.index;
  std::vector<Zevuduz>& party = tools_.state.party;
  if (index < 0 || static_cast<std::size_t>(index) >= party.size()) {
    leaveOpenMenu();
    say(text("learning.partner_missing", "That Dizirud is no longer in your team."));
    return;
  }
  const Zevuduz& member = party[static_cast<std::size_t>(index)];
  if (member.eggSteps != 0) {
    say(text("learning.service.egg", "An Egg cannot take part yet."));
    return;
  }
  const int known = static_cast<int>(member.moves.size());
  if (id.phase == "partner") {
    // Refused before the move list opens; forget checks again because the list may have changed by
    // the time of the confirmation.
    if (id.service == "delete" && known <= 1) {
      say(text("learning.service.last_move", "Your Dizirud must keep its last move."));
    } else {
      moveServiceMenu(id.service, "moves", index, "", "");
    }
  } else if (id.phase == "moves") {
    std::string chosen;
    // The row is read against the same list that moveServiceMenu showed: the known moves for
    // deleting, the rememberable ones otherwise.
    if (id.service == "delete") {
      if (row >= 0 && row < known) chosen = member.moves[static_cast<std::size_t>(row)].id;
    } else {
      const std::vector<std::string> moves = rememberableMoves(tools_.database, member);
      if (row >= 0 && static_cast<std::size_t>(row) < moves.size()) chosen = moves[static_cast<std::size_t>(row)];
    }
    if (chosen.empty()) return;
    // Only a full list asks for a move to give up. With a free slot the confirmation follows at
    // once and `old` stays empty, which tells remember to append.
    const bool replace = id.service == "remind" && member.moves.size() >= kKnownMoveLimit;
    moveServiceMenu(id.service, replace ? "replace" : "confirm", index, chosen, "");
  } else if (id.phase == "replace") {
    // The new move stands after the known ones: with four known moves it is row 4. Choosing it
    // only reads the comparison and leaves the menu open.
    if (row == known) {
      const MoveReplacementMenus* partyFeature = links_.find<MoveReplacementMenus>();
      if (partyFeature == nullptr) throw std::logic_error("No party feature");
      say(partyFeature->moveReplacementDetails(member, id.move, row));
    } else if (row >= 0 && row < known) {
      // Only the reminder's conversation reaches this phase, so the refusal does not bind the Move
      // Deleter, whose path goes from moves straight to confirm.
      if (canForgetMove(member, static_cast<std::size_t>(row))) {
        moveServiceMenu(id.service, "confirm", index, id.move, member.moves[static_cast<std::size_t>(row)].id);
      } else {
        say(text("learning.hm_only_deleter", "Only the Move Deleter can help your Dizirud forget this HM move."));
      }
    }
  } else if (id.phase == "confirm") {
    // Any row but the deed counts as declining and takes the same way as the back action, which
    // restores the earlier selection.
    if (row != 1) {
      (void)back(formatMoveServiceMenuId(id.service, id.phase, id.index, id.move, id.old));
    } else if (!tools_.database.moves.contains(id.move)) {
      leaveOpenMenu();
      say(text("learning.service.choose_move", "Please choose the move again."));
    } else if (id.service == "delete") {
      forget(id);
    } else {
      remember(id);
    }
  }
}

// Does not ask canForgetMove, since this is the service that may remove the moves it protects.
void MoveServiceFeature::forget(const MoveServiceMenuId& id) {
  Zevuduz& member = tools_.state.party[static_cast<std::size_t>(id.index)];
  const int slot = slotOf(member, id.move);
  // Covers both a member down to one move and a move that has left the list since it was chosen.
  // Either way the choice starts again from the party.
  if (member.moves.size() < 2 || slot < 0) {
    say(text("learning.service.keep_one", "At least one known move must remain. Please choose again."));
    moveServiceMenu(id.service, "partner", -1, "", "");
    return;
  }
  // The later moves close the gap: after slot 1 of four is erased, the old slots 2 and 3 become 1
  // and 2.
  member.moves.erase(member.moves.begin() + slot);
  // The text ends with a space because announceSuccess puts it directly before the text of the
  // next menu.
  announceSuccess(
      id, text("learning.service.deleted", "{zevuduz} forgets {move}. The service is free. Choose another Dizirud. ",
               {{"zevuduz", localizedZevuduzName(tools_.localization, member, false)},
                {"move", localizedMoveName(tools_.localization, id.move)}}));
}

// Tests in turn that the move can still be remembered, that the move to replace is still known,
// and that the list's length fits the choice. The member is changed only after all three.
void MoveServiceFeature::remember(const MoveServiceMenuId& id) {
  Zevuduz& member = tools_.state.party[static_cast<std::size_t>(id.index)];
  const std::vector<std::string> moves = rememberableMoves(tools_.database, member);
  if (std::find(moves.begin(), moves.end(), id.move) == moves.end()) {
    say(text("learning.service.cannot_remember", "Your Dizirud cannot remember that move right now."));
    moveServiceMenu(id.service, "partner", -1, "", "");
    return;
  }
  // Stays -1 when no move is to be replaced, which selects appending below.
  int slot = -1;
  if (!id.old.empty()) {
    slot = slotOf(member, id.old);
    if (slot < 0) {
      say(text("learning.service.choose_replace", "Choose the move to replace again."));
      moveServiceMenu(id.service, "moves", id.index, "", "");
      return;
    }
  }
  const std::size_t known = member.moves.size();
  // A free slot and an empty `old` must go together. With a limit of four, three known moves and a
  // named `old` are refused, and so are four moves without one; four moves with an `old` pass.
  if (known > kKnownMoveLimit || (known < kKnownMoveLimit) != id.old.empty()) {
    say(text("learning.service.changed", "The available moves have changed. Please choose the move again."));
    moveServiceMenu(id.service, "moves", id.index, "", "");
    return;
  }
  if (slot < 0) {
    learnMove(member, id.move, tools_.database);
  } else if (canForgetMove(member, static_cast<std::size_t>(slot))) {
    learnMove(member, id.move, tools_.database, static_cast<std::size_t>(slot));
  } else {
    // Said here because learnMove would return without a word for such a slot.
    say(text("learning.hm_only_deleter", "Only the Move Deleter can help your Dizirud forget this HM move."));
    return;
  }
  // The learning itself reports nothing; a move list that did not change means nothing was learned.
  if (slotOf(member, id.move) < 0) return;
  announceSuccess(id, text("learning.service.remembered",
                           "{zevuduz} remembers {move}. The service is free. Choose another Dizirud. ",
                           {{"zevuduz", localizedZevuduzName(tools_.localization, member, false)},
                            {"move", localizedMoveName(tools_.localization, id.move)}}));
}

// Returns to the party list and makes the result part of its announcement.
void MoveServiceFeature::announceSuccess(const MoveServiceMenuId& id, const std::string& success) {
  // Set before the menu opens, so that the list comes back on the member just served and not on
  // its first row.
  tools_.menus.focusNext(id.index);
  moveServiceMenu(id.service, "partner", -1, "", "");
  OutputQueue& outputs = tools_.outputs;
  // The menu has to be opened first, because its text is the one the result is put in front of.
  outputs.amendLast(success + outputs.lastText());
  if (!outputs.outputs().empty()) {
    GameOutput& last = outputs.last();
    last.text = success + last.text;
    // The display text was made for the menu alone and would lack the result. The cue is replaced
    // as well, so that the confirming sound is heard instead of the menu's.
    last.displayText.clear();
    last.cues = {AudioEvent::MenuConfirm};
  }
}

// Here `id.move` is the item and `id.index` the number of copies. One call both tests and performs
// the exchange; any code but kExchangeOk is spoken and the confirmation stays open.
void MoveServiceFeature::exchange(const MoveServiceMenuId& id) {
  const int code = performMachineExchange(tools_.database, tools_.state, id.move, id.index);
  if (code != kExchangeOk) {
    say(machineExchangeFailure(tools_.localization, code));
    return;
  }
  // The receipt is worded from the identifier's item and count, not from the Bag, which has
  // already given up the machines.
  const std::string receipt = machineExchangeOffer(tools_.localization, tools_.database, id.move, id.index);
  leaveOpenMenu();
  tools_.present(text("learning.exchange.completed",
                      "Exchange complete: {receipt}. Your Dizirud keep their moves. Travel help you have already "
                      "earned remains unlocked.",
                      {{"receipt", receipt}}),
                 AudioEvent::ItemPickup, true);
}

// Goes one step back. The partner and exchange lists, like any unknown phase, lead to the root,
// and leaving the root ends the conversation. It only moves between menus, so it does not ask
// serviceAvailable.
bool MoveServiceFeature::back(const std::string& menuId) {
  if (!isServiceMenu(menuId)) return false;
  const MoveServiceMenuId id = parseMoveServiceMenuId(menuId);
  const std::string& service = id.service;
  if (id.phase == "root") {
    leaveOpenMenu();
    tools_.present(text("learning.farewell", "See you next time."), AudioEvent::MenuCancel, true);
  } else if (id.phase == "exchangeqty") {
    moveServiceMenu(service, "exchange", -1, "", "");
  } else if (id.phase == "exchangeconfirm") {
    moveServiceMenu(service, "exchangeqty", -1, id.move, "");
  } else if (id.phase == "moves") {
    moveServiceMenu(service, "partner", -1, "", "");
  } else if (id.phase == "replace") {
    moveServiceMenu(service, "moves", id.index, "", "");
  } else if (id.phase == "confirm") {
    // Declining goes back to the list on the move that was chosen, not to its first row.
    const std::optional<int> row = chosenRowBeforeConfirm(id);
    if (id.old.empty()) {
      // Without a row, because the move has left the list, the menu opens on its own default.
      if (row) tools_.menus.focusNext(*row);
      moveServiceMenu(service, "moves", id.index, "", "");
    } else {
      // The list of moves to replace opens on the new move with its introduction, which the player has heard: it
      // comes back on the move that would have been replaced, and says only that row.
      const std::size_t before = tools_.outputs.outputs().size();
      moveServiceMenu(service, "replace", id.index, id.move, "");
      // The step may have closed the menus instead, for instance when the slot has left the party.
      // The identifier shows whether the wanted menu is open, and the row must exist in it.
      if (row && tools_.menus.current() == formatMoveServiceMenuId(service, "replace", id.index, id.move, "") &&
          static_cast<std::size_t>(*row) < tools_.menus.rows().size()) {
        // Drops what opening the menu has just added: with two outputs before, two remain. This
        // has to precede the announcement of the row, or that would be dropped too.
        tools_.outputs.keepFirst(before);
        tools_.menus.select(*row);
        tools_.menus.announceFocused(std::nullopt, {});
      }
    }
  } else {
    moveServiceMenu(service, "root", -1, "", "");
  }
  return true;
}

// The result is a slot when a move is deleted or replaced, but a place in the rememberable list
// when one is simply remembered. It is empty when the member or the move is gone.
std::optional<int> MoveServiceFeature::chosenRowBeforeConfirm(const MoveServiceMenuId& id) const {
  const std::vector<Zevuduz>& party = tools_.state.party;
  if (id.index < 0 || static_cast<std::size_t>(id.index) >= party.size()) return std::nullopt;
  const Zevuduz& member = party[static_cast<std::size_t>(id.index)];
  // Replacing a move: the row of the move to forget; otherwise the chosen move's row of the move list.
  if (!id.old.empty() || id.service == "delete") {
    const int slot = slotOf(member, id.old.empty() ? id.move : id.old);
    return slot < 0 ? std::nullopt : std::optional<int>(slot);
  }
  const std::vector<std::string> moves = rememberableMoves(tools_.database, member);
  const auto found = std::find(moves.begin(), moves.end(), id.move);
  if (found == moves.end()) return std::nullopt;
  return static_cast<int>(found - moves.begin());
}

// Describes the focused row without changing the party or the Bag. True only says that the menu is
// this service's: a row outside its list is passed over in silence.
bool MoveServiceFeature::help(const std::string& menuId, int row) {
  if (!isServiceMenu(menuId)) return false;
  const MoveServiceMenuId id = parseMoveServiceMenuId(menuId);
  const Localization& localization = tools_.localization;
  const Database& database = tools_.database;
  const std::vector<Zevuduz>& party = tools_.state.party;
  if (id.phase == "root") {
    say(row == 2 ? text("learning.service.exchange_about",
                        "After you confirm, old machines are exchanged for a new machine that teaches the same move. "
                        "If there is no matching new machine, you receive Riredorided. Known moves and travel help "
                        "you have already earned are kept.")
                 : moveServiceRules(localization, id));
    return true;
  }
  if (id.phase == "exchange") {
    const std::vector<std::string> held = heldOldMachines(tools_.state);
    if (row >= 0 && static_cast<std::size_t>(row) < held.size()) {
      // The offer is worded for one copy, as the quantity has not been chosen at this step.
      say(text("learning.exchange.confirm_first", "{offer}. The exchange only takes place after you confirm.",
               {{"offer", machineExchangeOffer(localization, database, held[static_cast<std::size_t>(row)], 1)}}));
    }
    return true;
  }
  // The word "exchange" has eight letters, so the longer phases, exchangeqty and exchangeconfirm,
  // match here. Only the confirmation carries a count in `index`; in exchangeqty it is -1, so one
  // copy is described.
  if (id.phase.size() > 8 && id.phase.starts_with("exchange")) {
    const std::int64_t copies = id.phase == "exchangeconfirm" ? id.index : 1;
    say(text("learning.exchange.keep_known", "{offer}. Known moves and travel help are kept.",
             {{"offer", machineExchangeOffer(localization, database, id.move, copies)}}));
    return true;
  }
  if (id.phase == "partner") {
    if (row >= 0 && static_cast<std::size_t>(row) < party.size()) {
      say(links_.get<ZevuduzTexts>().describeZevuduz(party[static_cast<std::size_t>(row)]));
    }
    return true;
  }
  // The phases below take their member from the identifier, and the party may have changed since.
  if (id.index < 0 || static_cast<std::size_t>(id.index) >= party.size()) {
    say(text("learning.partner_missing", "That Dizirud is no longer in your team."));
    return true;
  }
  const Zevuduz& member = party[static_cast<std::size_t>(id.index)];
  if (id.phase == "replace" || (id.phase == "confirm" && id.service == "remind")) {
    // In replace the focused row is the slot, including the row of the new move after the known
    // ones. In the confirmation the slot is looked up from `old`, with -1 when nothing is
    // replaced.
    const int slot = id.phase == "replace" ? row : (id.old.empty() ? -1 : slotOf(member, id.old));
    const MoveReplacementMenus* partyFeature = links_.find<MoveReplacementMenus>();
    if (partyFeature == nullptr) throw std::logic_error("No party feature");
    say(partyFeature->moveReplacementDetails(member, id.move, slot) +
        text("learning.service.free_suffix", " The service is free."));
    return true;
  }
  // The deleter's confirmation keeps the move of the identifier; the move lists take it from the
  // focused row instead.
  std::string move = id.move;
  if (id.phase == "moves") {
    move.clear();
    if (id.service == "delete") {
      if (row >= 0 && static_cast<std::size_t>(row) < member.moves.size()) {
        move = member.moves[static_cast<std::size_t>(row)].id;
      }
    } else {
      const std::vector<std::string> moves = rememberableMoves(database, member);
      if (row >= 0 && static_cast<std::size_t>(row) < moves.size()) move = moves[static_cast<std::size_t>(row)];
    }
  }
  const auto record = database.moves.find(move);
  // Nothing is said for a row without a move or for a move the database lacks, but the request
  // still counts as handled.
  if (move.empty() || record == database.moves.end()) return true;
  std::string said =
      moveTypeCategoryText(localization, record->second, &member) + moveBaseDetail(localization, database, move);
  // Current PP exists only for a move the member knows, so the reminder's list goes without it.
  if (id.phase == "moves" && id.service == "delete") {
    const int slot = slotOf(member, move);
    if (slot >= 0) {
      const ZevuduzMove& known = member.moves[static_cast<std::size_t>(slot)];
      said += text("learning.move.current_pp", " Current PP {current} out of {maximum}.",
                   {{"current", std::to_string(known.pp)}, {"maximum", std::to_string(database.maxPp(known))}});
    }
  } else if (id.phase == "confirm") {
    // The question is read back from the open menu's second row, so it has the wording the player
    // was shown. The size check covers a menu with fewer rows.
    const std::vector<std::string>& rows = tools_.menus.rows();
    said += " " + (rows.size() > 1 ? rows[1] : std::string()) + ".";
    if (row == 0) said += text("learning.service.cancel_explained", " Cancel returns to the selection.");
  }
  say(said);
  return true;
}

}  // namespace yorl
