// Training values after battles and from vitamins, and the stats that follow them.
#include "game/links/training_values.h"

#include <algorithm>
#include <stdexcept>

#include "content/database.h"
#include "content/zevuduz_rules.h"

namespace yorl {

namespace {

// Keeps earned training values (ev) apart from the ones the stats use (appliedEV).
// gainTrainingValues raises only ev after a battle, and recalculateStats later copies ev over
// appliedEV and adjusts HP. applyVitamin does both in one call.
[[noreturn]] void invalidTrainingValues() { throw std::invalid_argument("Ungültige Trainingswerte."); }

bool trainingLevelValid(const Zevuduz& zevuduz) { return zevuduz.level >= 1 && zevuduz.level <= 100; }

void checkTrainingRecord(const Database& database, const Zevuduz& zevuduz) {
  if (!gen4::isValidZevuduzRecord(zevuduz.species, zevuduz) || !trainingLevelValid(zevuduz)) invalidTrainingValues();
  // A species missing from the content fails here, before anything changed.
  (void)speciesAt(database, zevuduz.species);
}

}  // namespace

void gainTrainingValues(Zevuduz& zevuduz, const std::array<std::int32_t, 6>& gains) {
  if (!gen4::isValidZevuduzRecord(zevuduz.species, zevuduz)) invalidTrainingValues();
  if (std::any_of(gains.begin(), gains.end(), [](std::int32_t gain) { return gain < 0; })) invalidTrainingValues();
  if (!trainingLevelValid(zevuduz)) invalidTrainingValues();
  // Checked after the validation, so a bad record throws even where a valid one would simply gain
  // nothing.
  if (zevuduz.level == 100 || zevuduz.eggSteps > 0 || zevuduz.hp <= 0) return;
  gen4::addTrainingValues(zevuduz.ev, gains);
}

void recalculateStats(const Database& database, Zevuduz& zevuduz, bool carryHpChange) {
  checkTrainingRecord(database, zevuduz);
  const Species& species = speciesAt(database, zevuduz.species);
  const std::int32_t oldMax = zevuduzStat(species, zevuduz, 0);
  zevuduz.appliedEV = zevuduz.ev;
  const std::int32_t newMax = zevuduzStat(species, zevuduz, 0);
  if (zevuduz.eggSteps > 0) {
    zevuduz.hp = 0;
  } else if (zevuduz.hp > 0) {
    // At 30 HP with the maximum going from 50 to 53, carrying gives 33 and not carrying leaves 30.
    const std::int32_t carried = carryHpChange ? zevuduz.hp + (newMax - oldMax) : zevuduz.hp;
    // The inner max keeps the upper bound at 1 or more, as clamp needs bounds in order.
    zevuduz.hp = std::clamp(carried, 1, std::max(newMax, 1));
  }
}

bool applyVitamin(const Database& database, Zevuduz& zevuduz, std::int32_t statIndex) {
  if (statIndex < 0 || statIndex > 5 || zevuduz.eggSteps > 0) return false;
  checkTrainingRecord(database, zevuduz);
  // All changes go to a copy, so a full stat or a throw leaves the caller's Zevuduz untouched.
  Zevuduz trial = zevuduz;
  if (gen4::addVitaminTrainingValue(trial.ev, statIndex) == 0) return false;
  recalculateStats(database, trial, true);
  trial.changeFriendship(5, 3, 2);
  zevuduz = std::move(trial);
  return true;
}

}  // namespace yorl
