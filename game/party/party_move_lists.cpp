// The party's move list with its detail table, and the choice of a move to forget when a fifth is learned.
#include <stdexcept>

#include "content/database.h"
#include "core/localization.h"
#include "game/base/feature_groups.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/base/terms.h"
#include "game/links/moves_links.h"
#include "game/party/party_feature.h"

namespace yorl {

// Runs two dialogues over a Zevuduz's moves: the plain move list with its detail table, and the
// offer to replace a move with a newly learned one. The offer lives in menu ids: "replace:2" is
// the list for party member 2, and "replace:2:1" is the confirmation for that member's slot 1, so
// chooseReplacement works out its stage from the id alone. The move on offer stays in the
// learner's pendingMove until finishLearning advances it. A refusal, a confirmed replacement and a
// skipped offer all pass through chooseReplacement, but a refusal leaves the offer open.
void PartyFeature::openMovesMenu(int partyIndex) {
  const Zevuduz shown = member(partyIndex);
  std::vector<LocalizedText> labels;
  for (const ZevuduzMove& known : shown.moves) {
    const std::string pp = std::to_string(known.pp);
    const std::string max = std::to_string(tools_.database.maxPp(known));
    // The row keeps the move's id by value and looks the name up when the label is rendered,
    // because the local copy it comes from is gone once this method returns.
    labels.push_back(localizedText("moves.row", "{move}, PP {pp} of {max}",
                                   {{"move", LocalizedText([id = known.id](const Localization& localization) {
                                       return localizedMoveName(localization, id);
                                     })},
                                    {"pp", LocalizedText(pp)},
                                    {"max", LocalizedText(max)}}));
  }
  if (labels.empty()) {
    say(text("moves.none", "This Dizirud knows no moves."));
    return;
  }
  tools_.openLocalizedMenu("moves:" + std::to_string(partyIndex), std::move(labels));
  // Opening the list clears the flag, so a caller coming from the profile sets it after this call,
  // as chooseProfile does; set earlier, it would be lost here.
  movesFromProfile = false;
}

// The yorl:: prefix is needed: inside the class the bare name finds this two-argument member and
// hides the free function that also takes the tools.
TableData PartyFeature::moveDetailTable(const Zevuduz& shown, int row) const {
  return yorl::moveDetailTable(tools_, shown, row);
}

std::string PartyFeature::moveFullDetail(const Zevuduz& shown, int row) const {
  return yorl::moveFullDetail(tools_, shown, row);
}

// Describes the focused row of the replacement list. With four known moves, rows 0 to 3 describe a
// current move, row 4 the new one, and any other row, such as the skip row 5, says that all moves
// are kept.
std::string PartyFeature::moveReplacementDetails(const Zevuduz& shown, const std::string& newMove, int row) const {
  const int known = static_cast<int>(shown.moves.size());
  if (row == known) {
    // The new move is not in the learner's list yet, so a copy that knows only this move, at full
    // PP, goes through the same wording as a known move, at row 0.
    Zevuduz preview = shown;
    ZevuduzMove learned;
    learned.id = newMove;
    learned.pp = tools_.database.maxPp(learned);
    preview.moves = {learned};
    return text("learning.replace.preview_detail",
                "New move: {new} This entry only describes the new move. To learn it, choose a known move to replace.",
                {{"new", moveFullDetail(preview, 0)}});
  }
  if (row < 0 || row > known) return text("learning.replace.keep_all", "All known moves are kept.");
  if (canForgetMove(shown, static_cast<std::size_t>(row))) {
    return text("learning.replace.details", "Current move: {old} This move will only be replaced after you confirm.",
                {{"old", moveFullDetail(shown, row)}});
  }
  return text("learning.replace.details_hm",
              "Current move: {old} Only the Move Deleter can help your Dizirud forget this HM move.",
              {{"old", moveFullDetail(shown, row)}});
}

// The table provider owns a copy of the Zevuduz, so it needs no reference into the party while the
// table is open, and the table shows the moves as they were when it was opened.
void PartyFeature::chooseMoveList(int partyIndex, int row) {
  const Zevuduz copy = member(partyIndex);
  coreMenus_.openTableView([this, copy, row] { return moveDetailTable(copy, row); });
}

void PartyFeature::openMoveReplacementConfirm(const std::string& id, const Zevuduz& learner, const std::string& oldMove,
                                              const std::string& newMove) {
  const auto moveName = [](const std::string& move) {
    return LocalizedText([move](const Localization& localization) { return localizedMoveName(localization, move); });
  };
  // The confirmation opens on keeping the move: its question comes first.
  tools_.askFirst(text("learning.confirm_replacement", "Should {zevuduz} forget {old} and learn {move}?",
                       {{"zevuduz", localizedZevuduzName(tools_.localization, learner, true)},
                        {"old", localizedMoveName(tools_.localization, oldMove)},
                        {"move", localizedMoveName(tools_.localization, newMove)}}));
  // The row order is a contract with chooseReplacement, which reads row 0 of a confirmation as
  // keeping the move and goes on to replace it for the other row.
  tools_.openLocalizedMenu(id, {localizedText("learning.keep_move", "Keep {move}", {{"move", moveName(oldMove)}}),
                                localizedText("learning.replace.option", "Replace {old} with {move}",
                                              {{"old", moveName(oldMove)}, {"move", moveName(newMove)}})});
}

// Overwrites the output that opening the menu has just produced instead of adding a second one.
// With no output waiting, it speaks the opening as a new one. Either way amendLast gets the same
// text afterwards.
void PartyFeature::replaceOpeningText(const std::string& opening) {
  OutputQueue& outputs = tools_.outputs;
  if (!outputs.outputs().empty()) {
    outputs.last().text = opening;
    outputs.last().displayText.clear();
  } else {
    say(opening);
  }
  outputs.amendLast(opening);
}

void PartyFeature::openMoveReplacementMenu(const std::string& id, const Zevuduz& learner, const std::string& newMove,
                                           bool offerSkip) {
  const auto moveName = [](const std::string& move) {
    return LocalizedText([move](const Localization& localization) { return localizedMoveName(localization, move); });
  };
  std::vector<LocalizedText> rows;
  for (const ZevuduzMove& known : learner.moves) {
    rows.push_back(localizedText("learning.replace.option", "Replace {old} with {move}",
                                 {{"old", moveName(known.id)}, {"move", moveName(newMove)}}));
  }
  // The preview row comes right after the known moves, so its index equals their number;
  // moveReplacementDetails and chooseReplacement both recognise it by that equality.
  const int preview = static_cast<int>(learner.moves.size());
  rows.push_back(localizedText("learning.replace.preview", "New: {move} – description", {{"move", moveName(newMove)}}));
  if (offerSkip) rows.push_back(localizedText("learning.replace.skip", "Do not learn the new move", {}));
  // Counted before the rows are moved into the menu, as the vector can't be relied on afterwards.
  // With four moves and the skip row the introduction ends in "5 of 6".
  const std::size_t total = rows.size();
  // The focus is requested before the menu opens, so that it opens on the preview row and not on a
  // replacement.
  tools_.menus.focusNext(preview);
  tools_.openLocalizedMenu(id, std::move(rows));
  // The opening says what is at stake before the focused preview row.
  const std::string introduction =
      text("learning.replace.introduction",
           "{zevuduz} wants to learn {move}, but already knows {count} moves. {description} {selection}. "
           "{position} of {total}",
           {{"zevuduz", localizedZevuduzName(tools_.localization, learner, false)},
            {"move", localizedMoveName(tools_.localization, newMove)},
            {"count", std::to_string(preview)},
            {"description", moveReplacementDetails(learner, newMove, preview)},
            {"selection", tools_.menus.rows().at(static_cast<std::size_t>(preview))},
            {"position", std::to_string(preview + 1)},
            {"total", std::to_string(total)}});
  replaceOpeningText(introduction);
}

// Returns to the list on a given row without the long introduction: the output count from before
// the opening tells keepFirst where to cut, and then only the focused row is announced. If another
// menu is current or the row does not exist, the normal opening stands.
void PartyFeature::reopenMoveReplacementMenu(const std::string& id, const Zevuduz& learner, const std::string& newMove,
                                             bool offerSkip, int row) {
  const std::size_t before = tools_.outputs.outputs().size();
  openMoveReplacementMenu(id, learner, newMove, offerSkip);
  if (tools_.menus.current() != id || row < 0 || static_cast<std::size_t>(row) >= tools_.menus.rows().size()) return;
  tools_.outputs.keepFirst(before);
  tools_.menus.select(row);
  tools_.menus.announceFocused(std::nullopt, {});
}

// Takes party index and slot from a confirmation id: "replace:2:1" gives member 2 and slot 1, the
// row that gets the focus again. If the member or its pending move is gone, there is no list to
// return to and the pending learning is processed instead.
void PartyFeature::backToPendingReplacement(const std::string& id) {
  constexpr std::size_t kPrefix = std::string_view("replace:").size();
  const std::size_t second = id.find(':', kPrefix);
  const int partyIndex = std::stoi(id.substr(kPrefix, second - kPrefix));
  const int slot = std::stoi(id.substr(second + 1));
  const Zevuduz* learner = partyIndex >= 0 && static_cast<std::size_t>(partyIndex) < tools_.state.party.size()
                               ? &tools_.state.party[static_cast<std::size_t>(partyIndex)]
                               : nullptr;
  if (learner == nullptr || learner->pendingMove.empty()) {
    links_.get<BattleOperations>().processPendingLearning();
    return;
  }
  reopenMoveReplacementMenu("replace:" + std::to_string(partyIndex), *learner, learner->pendingMove, true, slot);
}

void PartyFeature::chooseReplacement(const std::string& id, int row) {
  // The prefix is 8 characters long, so the search starts behind its own colon and finds only the
  // one that separates the slot.
  constexpr std::size_t kPrefix = std::string_view("replace:").size();
  const std::size_t second = id.find(':', kPrefix);
  const int partyIndex =
      std::stoi(id.substr(kPrefix, second == std::string::npos ? std::string::npos : second - kPrefix));
  Zevuduz& learner = member(partyIndex);
  const std::string newMove = learner.pendingMove;
  const int known = static_cast<int>(learner.moves.size());
  const bool fromConfirmation = second != std::string::npos;
  // Stays -1 unless a known move is picked; the skip row leaves it so and ends in keeping all
  // moves.
  int candidate = -1;
  if (!fromConfirmation) {
    // The preview row only explains the new move: the offer stays pending and the menu stays open.
    if (row == known) {
      coreMenus_.menuEntryHelp();
      if (!tools_.outputs.outputs().empty()) tools_.outputs.last().positionAnnouncement = true;
      return;
    }
    if (row < known) candidate = row;
  } else {
    const int slot = std::stoi(id.substr(second + 1));
    if (slot < 0) throw std::out_of_range("vector");
    if (row == 0) {
      backToPendingReplacement(id);
      return;
    }
    if (slot < known) candidate = slot;
  }
  const std::string name = localizedZevuduzName(tools_.localization, learner, true);
  if (candidate >= 0) {
    // Checked for the list and again for the confirmation, so no path reaches learnMove with a
    // move that may not be forgotten.
    if (!canForgetMove(learner, static_cast<std::size_t>(candidate))) {
      say(text("learning.hm_only_deleter", "Only the Move Deleter can help your Dizirud forget this HM move."));
      return;
    }
    // The old move's id and name are read before learnMove, because the slot is about to be given
    // to the new move and the message still names the old one.
    const std::string oldId = learner.moves[static_cast<std::size_t>(candidate)].id;
    const std::string oldMove = localizedMoveName(tools_.localization, oldId);
    if (!fromConfirmation) {
      openMoveReplacementConfirm(id + ":" + std::to_string(candidate), learner, oldId, newMove);
      return;
    }
    learnMove(learner, newMove, tools_.database, static_cast<std::size_t>(candidate));
    tools_.present(
        text("learning.replaced", "{zevuduz} forgets {old} and learns {move}.",
             {{"zevuduz", name}, {"old", oldMove}, {"move", localizedMoveName(tools_.localization, newMove)}}),
        AudioEvent::LevelUp, true);
  } else {
    say(text("learning.kept_moves", "{zevuduz} keeps its moves.", {{"zevuduz", name}}));
  }
  finishLearning(learner);
}

// The pending move is advanced before the menu closes and processPendingLearning runs; in the
// other order the move just settled could be offered again. If another offer follows or no battle
// is running, nothing more is done here.
void PartyFeature::finishLearning(Zevuduz& learner) {
  // The offer of this move ends; the next queued one waits for the pass.
  advancePendingMove(learner);
  tools_.menus.close();
  tools_.menus.clearRows();
  if (links_.get<BattleOperations>().processPendingLearning() || !tools_.battleRunning()) return;
  // The rest of a round in battle belongs to the battle flow: it plays a committed round or shows the turn menu.
  links_.get<BattleOperations>().presentBattleTurn();
}

}  // namespace yorl
