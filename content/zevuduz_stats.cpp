// Stats, maximum PP and the initial moves of a Zevuduz, read from the Database's species and move records.
#include <algorithm>
#include <stdexcept>

#include "content/database.h"
#include "content/zevuduz_rules.h"

namespace yorl {

// Looks up records in the Database by number or identifier and derives stats, maximum PP and
// starting moves from them. The lookups return references into the Database, not copies, and throw
// std::out_of_range for an absent key. The stat formula itself stays in gen4::statValue, which
// also checks the ranges of the record's values.
const Species& speciesAt(const Database& database, std::int32_t number) {
  const auto found = database.species.find(number);
  if (found == database.species.end()) {
    throw std::out_of_range("map::at:  key not found");
  }
  return found->second;
}

const Move& moveAt(const Database& database, const std::string& identifier) {
  const auto found = database.moves.find(identifier);
  if (found == database.moves.end()) {
    throw std::out_of_range("map::at:  key not found");
  }
  return found->second;
}

const Item& itemAt(const Database& database, const std::string& identifier) {
  const auto found = database.items.find(identifier);
  if (found == database.items.end()) {
    throw std::out_of_range("map::at:  key not found");
  }
  return found->second;
}

std::int32_t zevuduzStat(const Species& speciesRecord, const Zevuduz& record, std::size_t statIndex) {
  // The index must be checked here, because the array accesses below run before statValue sees it.
  if (statIndex > 5) {
    throw std::out_of_range("array::at");
  }
  return gen4::statValue(speciesRecord.baseStats[statIndex], record.iv[statIndex], record.appliedEV[statIndex],
                         record.level, static_cast<std::int32_t>(statIndex), gen4::natureOf(record.personality));
}

std::int32_t Database::maxPp(const ZevuduzMove& entry) const {
  const std::int32_t base = moveAt(*this, entry.id).pp;
  if (base < 1 || base > 255 || entry.ppUps < 0 || entry.ppUps > 3) {
    throw std::invalid_argument("Invalid Generation IV move PP");
  }
  // The multiplication comes first, so truncation happens once: base 12 with 3 PP Ups gives 12 +
  // 36 / 5 = 19, where adding 12 / 5 three times would give 18.
  return base + base * entry.ppUps / 5;
}

std::vector<ZevuduzMove> initialMoves(const Database& database, std::int32_t species, std::int32_t level) {
  if (level < 1 || level > 100) {
    throw std::invalid_argument("Invalid initial move level");
  }
  const Species& record = speciesAt(database, species);
  std::vector<ZevuduzMove> result;
  for (const LevelUpMove& entry : record.levelUpMoves) {
    // Skipping instead of stopping means the list need not be sorted by level.
    if (entry.level > level) {
      continue;
    }
    const auto move = database.moves.find(entry.move);
    if (move == database.moves.end()) {
      throw std::runtime_error("Unknown initial move: " + entry.move);
    }
    // Only the moves still held count as known. With A to F listed, F pushes out A; if A is listed
    // again later, it returns at the end and pushes out B. A repeated move that is still held
    // keeps its place.
    const bool known =
        std::any_of(result.begin(), result.end(), [&](const ZevuduzMove& m) { return m.id == entry.move; });
    if (known) {
      continue;
    }
    // A Zevuduz knows at most five moves: the oldest learned move makes room.
    if (result.size() == 5) {
      result.erase(result.begin());
    }
    result.push_back(ZevuduzMove{entry.move, move->second.pp, 0, {}});
  }
  // Callers therefore never receive an empty list.
  if (result.empty()) {
    throw std::runtime_error("Species has no initial moves: " + std::to_string(species));
  }
  return result;
}

}  // namespace yorl
