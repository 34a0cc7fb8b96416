// A party member's move list with its detail table, and the choice of a move to forget when a fifth is learned.
#include <algorithm>
#include <array>
#include <stdexcept>

#include "content/database.h"
#include "content/gen4/tables.h"
#include "game/base/terms.h"
#include "game/base/toolbox.h"
#include "game/links/move_rules.h"
#include "game/links/move_texts.h"

namespace yorl {

namespace {

// The field moves that only the Move Deleter can remove.
constexpr std::array<std::int32_t, 8> kUnforgettableMoves = {15, 19, 57, 70, 127, 249, 431, 432};

}  // namespace

// Decides by the move's number in the gen4 table, not by its id. A slot past the end gives false,
// so a caller may pass one unchecked.
bool canForgetMove(const Zevuduz& member, std::size_t slot) {
  if (slot >= member.moves.size()) return false;
  const gen4::MoveData* data = gen4::findMoveData(member.moves[slot].id);
  // A move the table lacks has no number to compare with the list, so it may be forgotten.
  if (data == nullptr) return true;
  for (std::int32_t number : kUnforgettableMoves) {
    if (data->number == number) return false;
  }
  return true;
}

// Replaces the move in one slot. An unknown move throws before anything changes, while a bad slot
// or an unforgettable move leaves the member as it was without a report. The other slots are not
// searched for the move, so the caller makes sure it is not known yet.
void learnMove(Zevuduz& member, const std::string& move, const Database& database, std::size_t slot) {
  if (!database.moves.contains(move)) throw std::invalid_argument("Unknown move");
  if (slot >= member.moves.size() || !canForgetMove(member, slot)) return;
  ZevuduzMove learned;
  learned.id = move;
  // The record holds just the new id here, so the PP starts at that move's maximum and nothing
  // carries over from the replaced one.
  learned.pp = database.maxPp(learned);
  // In battle the own list behind the battle's list learns the same, unless the battler wears another's moves.
  if (member.savedMoves.has_value() && !member.transformed && slot < member.savedMoves->size()) {
    (*member.savedMoves)[slot] = learned;
    // The list of flags may be shorter than the move list, hence its own bound.
    if (slot < member.temporarySlots.size()) member.temporarySlots[slot] = false;
  }
  // This comes last because it empties `learned`, which the saved list above still has to copy.
  member.moves[slot] = std::move(learned);
}

// Appends the move while there is room. A move already known or a full list changes nothing and
// reports nothing.
void learnMove(Zevuduz& member, const std::string& move, const Database& database) {
  if (!database.moves.contains(move)) throw std::invalid_argument("Unknown move");
  if (member.knowsMove(move) || member.moves.size() >= kKnownMoveLimit) return;
  ZevuduzMove learned;
  learned.id = move;
  learned.pp = database.maxPp(learned);
  // The saved list and its flags grow together, so the new slot is marked as not temporary.
  if (member.savedMoves.has_value() && !member.transformed) {
    member.savedMoves->push_back(learned);
    member.temporarySlots.push_back(false);
  }
  member.moves.push_back(std::move(learned));
}

// Builds one column headed by the move's name. A row outside the move list gives an empty table,
// not an error.
TableData moveDetailTable(const Toolbox& tools, const Zevuduz& shown, int row) {
  TableData table;
  if (row < 0 || static_cast<std::size_t>(row) >= shown.moves.size()) return table;
  const ZevuduzMove& known = shown.moves[static_cast<std::size_t>(row)];
  const Move& move = moveAt(tools.database, known.id);
  const Localization& lang = tools.localization;
  table.title = localizedMoveName(lang, known.id);
  table.columnHeaders = {table.title};
  table.rowHeaders = {tools.localize("zevuduz.label.classification", "Type and category"),
                      tools.localize("zevuduz.label.description", "Description"),
                      tools.localize("zevuduz.label.power", "Power"),
                      tools.localize("zevuduz.label.accuracy", "Accuracy"),
                      tools.localize("zevuduz.label.pp", "PP"),
                      tools.localize("zevuduz.label.priority", "Priority")};
  // Only the sign counts: priorities 1 and 3 read the same.
  const std::string priority =
      move.priority > 0   ? tools.localize("team.moves.priority_first", "Acts before ordinary moves.")
      : move.priority < 0 ? tools.localize("team.moves.priority_last", "Acts after ordinary moves.")
                          : tools.localize("team.moves.priority_normal", "Normal move priority.");
  // These cells follow the order of the row headers above, so a new line has to be added to both
  // at the same place.
  table.rows = {{moveTypeCategoryCell(lang, move, &shown)},
                {localizedMoveDescription(lang, known.id)},
                {std::to_string(move.power)},
                {moveAccuracyCell(lang, move)},
                {tools.localize(
                    "zevuduz.hp.exact", "{current} out of {maximum}",
                    {{"current", std::to_string(known.pp)}, {"maximum", std::to_string(tools.database.maxPp(known))}})},
                {priority}};
  return table;
}

// A row outside the list means declining the new move: with four known moves, rows 0 to 3 describe
// a move and row 4 gives the skip text.
std::string moveFullDetail(const Toolbox& tools, const Zevuduz& shown, int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= shown.moves.size()) {
    return tools.localize("learning.move.skip_description", "Do not learn the new move.");
  }
  const ZevuduzMove& known = shown.moves[static_cast<std::size_t>(row)];
  const Move& move = moveAt(tools.database, known.id);
  const Localization& lang = tools.localization;
  // The template has no gap between classification and description, so the classification text has
  // to bring its own.
  return tools.localize(
      "learning.move.full_detail",
      "{move}. {classification}{description} Power {power}, {accuracy}, PP {current} out of {maximum}.",
      {{"move", localizedMoveName(lang, known.id)},
       {"classification", moveTypeCategoryText(lang, move, &shown)},
       {"description", localizedMoveDescription(lang, known.id)},
       {"power", std::to_string(move.power)},
       {"accuracy", moveAccuracyText(lang, move)},
       {"current", std::to_string(known.pp)},
       {"maximum", std::to_string(tools.database.maxPp(known))}});
}

}  // namespace yorl
