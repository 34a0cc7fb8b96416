// What a berry does to the Zevuduz that eats it.
#include <algorithm>

#include "content/database.h"
#include "content/zevuduz_rules.h"
#include "game/links/item_rules.h"

namespace yorl {

namespace {

// Returns false with nothing changed when the HP is 0 or already at the maximum. The gain is at
// least 1, so a percentage that rounds down to 0 still heals: 10 percent of a maximum of 9 gives 0
// and restores 1.
bool berryRestoresHp(Zevuduz& zevuduz, std::int32_t amount, std::int32_t max) {
  if (zevuduz.hp <= 0 || zevuduz.hp >= max) return false;
  zevuduz.hp = std::min(zevuduz.hp + std::max(amount, 1), max);
  return true;
}

// A negative move takes the first slot below its maximum, otherwise only the slot with that index
// counts. One slot is filled per call, and an index past the last move returns false.
bool berryRestoresPp(const Database& database, Zevuduz& zevuduz, std::int32_t amount, std::int32_t move) {
  for (std::size_t slot = 0; slot < zevuduz.moves.size(); ++slot) {
    if (move >= 0 && slot != static_cast<std::size_t>(move)) continue;
    const std::int32_t max = database.maxPp(zevuduz.moves[slot]);
    if (zevuduz.moves[slot].pp >= max) continue;
    zevuduz.setMovePp(slot, std::min(zevuduz.moves[slot].pp + amount, max));
    return true;
  }
  return false;
}

}  // namespace

// True means that the zevuduz was changed; an unknown category returns false.
bool applyBerryEffect(const Database& database, Zevuduz& zevuduz, const Item& berry, std::int32_t move) {
  if (zevuduz.hp <= 0) return false;
  const std::string& kind = berry.category;
  if (kind == "berrycure") {
    // A value of 0 cures whatever status is present, any other value only the status equal to it.
    // Confusion is lifted here only by the value 0.
    const bool cures = zevuduz.status != 0 && (berry.value == 0 || berry.value == zevuduz.status);
    const bool confusion = berry.value == 0 && zevuduz.confusionTurns > 0;
    if (!cures && !confusion) return false;
    if (cures) clearStatusConditions(zevuduz, false);
    if (confusion) zevuduz.confusionTurns = 0;
    return true;
  }
  if (kind == "berryconfuse") {
    if (zevuduz.confusionTurns < 1) return false;
    zevuduz.confusionTurns = 0;
    return true;
  }
  const std::int32_t max = zevuduzStat(speciesAt(database, zevuduz.species), zevuduz, 0);
  // The division drops the fraction: 25 percent of 45 is 1125 / 100, so 11 HP.
  if (kind == "berryhealpercent") return berryRestoresHp(zevuduz, max * berry.value / 100, max);
  if (kind == "berryheal") return berryRestoresHp(zevuduz, berry.value, max);
  if (kind == "berrypp") return berryRestoresPp(database, zevuduz, berry.value, move);
  return false;
}

}  // namespace yorl
