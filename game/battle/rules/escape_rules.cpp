// Whether a battler may switch out or run away, and the escape roll of a wild battle.
#include "game/battle/rules/escape_rules.h"

#include <stdexcept>

#include "content/battle_rules.h"
#include "content/database.h"
#include "content/zevuduz_rules.h"
#include "core/random.h"
#include "game/base/battle_state.h"
#include "game/battle/rules/stage_rules.h"

namespace yorl {

namespace {

// Decides from both battlers and the field whether one of them can leave, and rolls for a flight.
// isTrapped is the shared test; isSwitchBlocked and isEscapeBlocked put their own exemptions in
// front of it, so an exemption wins over a bind as well as over an ability. escapeAttempt takes a
// guarantee in the numbering escapeGuarantee returns, and hands back the new try count instead of
// storing it.
constexpr std::int32_t kTrapShadowTag = 23;
constexpr std::int32_t kTrapMagnetPull = 42;
constexpr std::int32_t kTrapRunAway = 50;
constexpr std::int32_t kTrapArenaTrap = 71;
constexpr std::int32_t kTrapSteelType = 16;

}  // namespace

bool isTrapped(const Database& database, const Zevuduz& battler, const Zevuduz& opponent, const BattleState* field) {
  // These two hold even when the foe has fainted, so they come before the checks of its HP.
  if (battler.bindTurns > 0 || battler.ingrain) return true;
  if (battler.trappedBy.has_value() && opponent.hp > 0) return true;
  if (opponent.hp <= 0) return false;
  const std::int32_t foeAbility = activeAbility(opponent);
  // A battler that has Shadow Tag itself is immune to the foe's.
  if (foeAbility == kTrapShadowTag) return activeAbility(battler) != kTrapShadowTag;
  const Species species = effectiveSpecies(database, battler);
  if (foeAbility == kTrapMagnetPull) {
    return species.firstType == kTrapSteelType || (species.hasSecondType && species.secondType == kTrapSteelType);
  }
  if (foeAbility == kTrapArenaTrap) {
    // A null field counts as no Gravity.
    const bool gravity = field != nullptr && field->calling.gravityTurns > 0;
    return isGrounded(battlerGrounding(species, battler, gravity), GroundingContext::ArenaTrap);
  }
  return false;
}

bool isSwitchBlocked(const Database& database, const Zevuduz& battler, const Zevuduz& opponent,
                     const BattleState* field) {
  if (battler.hp <= 0 || effectiveHeldItem(battler) == "shed_shell") return false;
  return isTrapped(database, battler, opponent, field);
}

bool isEscapeBlocked(const Database& database, const Zevuduz& battler, const Zevuduz& opponent, bool freeEscape,
                     const BattleState* field) {
  if (effectiveHeldItem(battler) == "smoke_ball" || freeEscape || activeAbility(battler) == kTrapRunAway) {
    return false;
  }
  return isTrapped(database, battler, opponent, field);
}

bool battleAllowsFreeEscape(const BattleState& battle) { return battle.kind == 1 || battle.kind == 2; }

std::int32_t escapeGuarantee(const Zevuduz& runner, const BattleState& battle) {
  if (effectiveHeldItem(runner) == "smoke_ball") return 1;
  if (battleAllowsFreeEscape(battle)) return 2;
  if (activeAbility(runner) == kTrapRunAway) return 3;
  return 0;
}

EscapeResult escapeAttempt(const EscapeInput& input, Random& random) {
  if (input.runnerSpeed < 1 || input.runnerSpeed > 65535 || input.foeSpeed < 1 || input.foeSpeed > 65535 ||
      input.attempts < 0 || input.attempts > 255) {
    throw std::invalid_argument("Invalid Generation IV escape input");
  }
  if (input.guarantee < 0 || input.guarantee > 3) {
    throw std::invalid_argument("Invalid Generation IV escape guarantee");
  }
  EscapeResult result;
  if (input.guarantee != 0) {
    result.escaped = true;
    result.attempts = input.attempts;
    return result;
  }
  // Wraps 255 to 0, so the stored count stays within the 0..255 accepted on the next try.
  result.attempts = (input.attempts + 1) % 256;
  if (input.runnerSpeed >= input.foeSpeed) {
    result.escaped = true;
    return result;
  }
  const std::int32_t roll = random.nextInRange(0, 255);
  if (roll < 0 || roll > 255) throw std::invalid_argument("Invalid Generation IV escape roll");
  // Uses the count before this try. Speeds 50 against 100 give 64 on the first try, so draws 0..63
  // escape; with 7 earlier tries 64 + 210 = 274 wraps to 18.
  result.odds = (input.runnerSpeed * 128 / input.foeSpeed + 30 * input.attempts) % 256;
  result.escaped = result.odds > roll;
  result.rolled = true;
  return result;
}

}  // namespace yorl
