// The move service's menu identifier, the moves that can be remembered, the old machines held and the texts that
// describe an exchange, the rules and a refused exchange.
#include <algorithm>
#include <charconv>
#include <set>
#include <stdexcept>

#include "content/database.h"
#include "content/gen4/tables.h"
#include "core/localization.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/links/move_texts.h"
#include "game/moves/move_service.h"
#include "game/moves/old_machines.h"

namespace yorl {

// Carries the state of a move service menu from step to step inside a colon-separated id, and
// supplies the lists and wording that go with it. The functions keep no state of their own: they
// read the database, the player's state and the exchange table, and return text through
// Localization. Offers and refusals follow the rows and codes of the old machine table, where the
// exchange itself is decided. The id format has no escaping, so a part containing a colon would
// shift the parts after it when the id is parsed again.
std::string formatMoveServiceMenuId(const std::string& service, const std::string& phase, int index,
                                    const std::string& move, const std::string& old) {
  return "move_service:" + service + ":" + phase + ":" + std::to_string(index) + ":" + move + ":" + old;
}

// Accepts short or damaged ids: parts that are not there stay empty and an unreadable index
// becomes -1. The first part is not looked at, so the caller must already know that the id belongs
// to the move service. Text after a sixth part is dropped.
MoveServiceMenuId parseMoveServiceMenuId(const std::string& id) {
  std::string fields[6];
  std::size_t start = 0;
  // A start equal to the length still counts as an empty part: in "move_service:delete:x:2:cut:"
  // the last search begins at the very end, finds no colon and stores an empty sixth part. With
  // fewer parts, the start set one past the length ends the loop before substr gets a position it
  // would throw on.
  for (int field = 0; field < 6 && start <= id.size(); ++field) {
    const std::size_t end = id.find(':', start);
    if (end == std::string::npos) {
      fields[field] = id.substr(start);
      start = id.size() + 1;
    } else {
      fields[field] = id.substr(start, end - start);
      start = end + 1;
    }
  }
  MoveServiceMenuId parsed{fields[1], fields[2], -1, fields[4], fields[5]};
  const std::string& index = fields[3];
  int value = 0;
  const auto [end, error] = std::from_chars(index.data(), index.data() + index.size(), value);
  // The whole part must be one number that fits an int: "2" gives 2, while "2x" stops before the x
  // and an overflowing number reports an error, so both leave -1.
  if (!index.empty() && error == std::errc() && end == index.data() + index.size()) parsed.index = value;
  return parsed;
}

std::vector<std::string> rememberableMoves(const Database& database, const Zevuduz& zevuduz) {
  std::vector<std::string> moves;
  const gen4::SpeciesData* data = gen4::findSpeciesData(zevuduz.species);
  // An egg, or a species missing from the generation table or the database, gets an empty list.
  if (data == nullptr || zevuduz.eggSteps != 0 || !database.species.contains(zevuduz.species)) return moves;
  for (const gen4::LevelUpMove& entry : data->levelUpMoves) {
    // Skips instead of stopping, so the result does not depend on the table being sorted by level.
    // A move learned at exactly the current level counts.
    if (entry.level > zevuduz.level) continue;
    const auto known = [&entry](const ZevuduzMove& move) { return move.id == entry.move; };
    if (std::any_of(zevuduz.moves.begin(), zevuduz.moves.end(), known)) continue;
    // A move listed at more than one level keeps the place of its first entry.
    if (std::find(moves.begin(), moves.end(), entry.move) != moves.end()) continue;
    std::string move(entry.move);
    if (!database.moves.contains(move)) continue;
    moves.push_back(std::move(move));
  }
  return moves;
}

std::vector<std::string> heldOldMachines(const State& state) {
  std::vector<std::string> held;
  // Follows the order of the exchange table, not that of the Bag, and names a machine once however
  // many copies are held.
  for (const OldMachineExchange& row : oldMachineExchanges()) {
    if (state.bagCount(std::string(row.oldMachine)) > 0) held.emplace_back(row.oldMachine);
  }
  return held;
}

// Words the offer without deciding it: whether the Bag, the money and the replacement allow the
// exchange is for checkMachineExchange() to say.
std::string machineExchangeOffer(const Localization& localization, const Database& database, const std::string& item,
                                 std::int64_t copies) {
  const std::optional<OldMachineExchange> row = findOldMachineExchange(item);
  if (!row || !database.items.contains(item)) {
    return localization.text("learning.exchange.unavailable", "That machine is no longer available.");
  }
  const std::string quantity = std::to_string(copies);
  const std::string name = localizedItemName(localization, item);
  // Exchanges are one for one, so the same quantity stands on both sides of the sentence. An empty
  // current machine means the row pays money instead.
  if (!row->currentMachine.empty()) {
    const std::string current(row->currentMachine);
    const std::string replacement = database.items.contains(current)
                                        ? localizedItemName(localization, current)
                                        : localization.text("learning.exchange.matching", "the matching new machine");
    return localization.text("learning.exchange.swap", "Exchange {quantity} {item} for {quantity} {replacement}",
                             {{"quantity", quantity}, {"item", name}, {"replacement", replacement}});
  }
  // Three copies of tm04 at 2000 each are worded as 6000; the product is taken in 64 bits.
  return localization.text(
      "learning.exchange.refund", "Hand in {quantity} {item} for {money} Riredorided",
      {{"quantity", quantity}, {"item", name}, {"money", std::to_string(copies * std::int64_t{row->moneyPerCopy})}});
}

// Any service other than "delete" gets the rules for remembering.
std::string moveServiceRules(const Localization& localization, const MoveServiceMenuId& id) {
  if (id.service == "delete") {
    return localization.text("learning.service.rules_delete",
                             "Forgetting a move is free. Choose a known move and confirm your decision. Your Dizirud "
                             "must keep at least one move. HM moves can be forgotten too; your HM stays in the Bag. "
                             "Eggs cannot take part yet.");
  }
  return localization.text(
      "learning.service.rules_remind",
      "Remembering a move is free. We can also catch up on moves your Dizirud missed. Your Dizirud can remember moves "
      "its current species learns through training up to its current level. Moves exclusive to earlier evolutions, "
      "TMs or Eggs are not included. Known moves are not offered. If it knows five moves, you choose one to forget. "
      "Eggs cannot take part yet.");
}

std::string machineExchangeFailure(const Localization& localization, int code) {
  switch (code) {
    case kExchangeQuantity:
      return localization.text("learning.exchange.failure.quantity", "Please choose a valid quantity.");
    case kExchangeUnknown:
      return localization.text("learning.exchange.failure.unknown", "We cannot exchange that machine here.");
    case kExchangeOwnership:
      return localization.text("learning.exchange.failure.ownership",
                               "There are no longer that many of these machines in your Bag.");
    case kExchangeReplacement:
      return localization.text("learning.exchange.failure.replacement",
                               "The matching new machine is not available yet. Keep your old machine.");
    case kExchangeBagFull:
      return localization.text("learning.exchange.failure.bag",
                               "There is not enough room in the Bag for the exchange. You keep your machines.");
    case kExchangeMoney:
      return localization.text("learning.exchange.failure.money",
                               "You cannot carry any more Riredorided right now. You keep your machines.");
    // kExchangeOk lands here as well, so a text may be asked for only after a refusal.
    default:
      throw std::logic_error("Unknown machine exchange failure");
  }
}

std::string moveBaseDetail(const Localization& localization, const Database& database, const std::string& move) {
  // at() throws std::out_of_range for an unknown id, so the move must be one the database holds.
  const Move& record = database.moves.at(move);
  return localization.text("learning.move.base_detail", "{move}. Power {power}, {accuracy}, PP {pp}. {description}",
                           {{"move", localizedMoveName(localization, move)},
                            {"power", std::to_string(record.power)},
                            {"accuracy", moveAccuracyText(localization, record)},
                            {"pp", std::to_string(record.pp)},
                            {"description", localizedMoveDescription(localization, move)}});
}

}  // namespace yorl
