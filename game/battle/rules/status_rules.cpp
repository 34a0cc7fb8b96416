// The primary-status rule of a battle and the Safeguard and substitute shields.
#include "game/battle/rules/status_rules.h"

#include <stdexcept>

#include "content/database.h"
#include "content/zevuduz_rules.h"
#include "core/random.h"
#include "game/battle/moves/move_state.h"

namespace yorl {

namespace {

// Decides whether a primary status can land on a battler, writes it with its counters, and clears
// it again. checkPrimaryStatus goes through a fixed series of refusals and writes to the target's
// status only after the last one; its code names the first refusal met. isStatusShielded answers
// for Safeguard and the substitute alone. Both rely on statusShieldApplies, so the same cases pass
// the shields in each: infatuation, the battler's own doing, the end of a round, and kinds
// numbered up to 4 that come from an ability.
bool statusShieldApplies(StatusKind kind, StatusSource source) {
  const auto kindNumber = static_cast<std::int32_t>(kind);
  if (kind == StatusKind::Infatuation || source == StatusSource::Self || source == StatusSource::EndOfRound) {
    return false;
  }
  return !(source == StatusSource::Ability && kindNumber <= 4);
}

bool statusTypeImmune(const Species& species, StatusKind kind) {
  const auto has = [&species](std::int32_t type) {
    return species.firstType == type || (species.hasSecondType && species.secondType == type);
  };
  switch (kind) {
    case StatusKind::Poison:
    case StatusKind::BadPoison:
      return has(7) || has(16);
    case StatusKind::Burn:
      return has(1);
    case StatusKind::Freeze:
      return has(5);
    default:
      return false;
  }
}

}  // namespace

// These fields have to be cleared together. Poison and bad poison share the stored status 1 and
// differ in toxicCounter, so a leftover counter would outlive its status.
void clearPrimaryStatus(Zevuduz& battler) {
  battler.status = 0;
  battler.statusTurns = 0;
  battler.toxicCounter = 0;
  battler.freezeStarted = false;
  battler.nightmare = false;
}

bool isStatusShielded(const Zevuduz& battler, std::int32_t safeguardTurns, StatusKind kind, StatusSource source) {
  if (!statusShieldApplies(kind, source)) {
    return false;
  }
  // A flinch gets past Safeguard but not past a substitute.
  return (safeguardTurns > 0 && kind != StatusKind::Flinch) || battler.substituteHp > 0;
}

std::int32_t checkPrimaryStatus(const Database& database, Zevuduz& target, StatusKind kind, Random& random,
                                AbilityPair abilities, BattleWeather weather, StatusSource source,
                                std::int32_t safeguardTurns, const UproarFlags& uproar) {
  const auto kindNumber = static_cast<std::int32_t>(kind);
  if (kindNumber < 0 || kindNumber > 5) {
    throw std::invalid_argument("Not a primary status");
  }
  // Poison and bad poison share the stored status 1; the others follow in order.
  const std::int32_t status = kindNumber == 0 ? 1 : kindNumber;
  // The order of the tests from here on is part of the result: a sleeping target behind a
  // substitute gives 3 for another sleep, not 4, and a burned one under Safeguard gives 6 for
  // poison, not 7.
  if (target.hp <= 0) {
    return 1;
  }
  if (abilityPreventsStatus(abilities, kind, source, weather)) {
    return 2;
  }
  if (kind == StatusKind::Freeze && weather.kind == 1 && !weather.negated) {
    return 9;
  }
  if (statusShieldApplies(kind, source) && target.substituteHp > 0) {
    return 3;
  }
  // Because of the shared value 1, a poisoned target refuses bad poison here with 4, and its
  // poison does not turn into the worse one.
  if (target.status == status) {
    return 4;
  }
  if (statusTypeImmune(effectiveSpecies(database, target), kind)) {
    return 5;
  }
  if (kind == StatusKind::Sleep && uproarPreventsSleep(abilities.target, uproar)) {
    return 8;
  }
  if (target.status != 0) {
    return 6;
  }
  if (statusShieldApplies(kind, source) && safeguardTurns > 0) {
    return 7;
  }
  target.status = status;
  target.statusTurns = 0;
  // The counter starts at 1 for bad poison and at 0 for everything else, which is what tells both
  // poisons apart.
  target.toxicCounter = kind == StatusKind::BadPoison ? 1 : 0;
  if (kind == StatusKind::Sleep) {
    // The draw comes after every refusal, so a refused sleep, like any other status, takes nothing
    // from the random sequence in this function.
    target.statusTurns = random.nextInRange(2, 5);
    // Sleep breaks off moves that run over several turns; without these resets a charge, a rolling
    // move, a rampage or Bide would still be pending on the sleeper.
    target.chargingMove.clear();
    target.consecutiveHits = 0;
    target.rollingMove.clear();
    target.rampageTurns = 0;
    target.rampageMove.clear();
    clearBide(target);
  } else if (kind == StatusKind::Freeze) {
    target.freezeStarted = true;
  }
  return 0;
}

}  // namespace yorl
