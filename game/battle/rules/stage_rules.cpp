// Stage, grounding and accuracy rules: pure answers over the values given.
#include "game/battle/rules/stage_rules.h"
#include "game/battle/abilities/ability_ids.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "content/battle_rules.h"
#include "content/content_records.h"

namespace yorl {
namespace {

// Answers grounding, accuracy and stat-stage questions from the values passed in, with no battle
// state and no random draw. The rules throw std::invalid_argument on input out of range before
// they decide or write anything. battlerGrounding turns a battler into the input that isGrounded
// judges, and statSwapKind turns an effect name into the kind that exchangeStages works on.
// exchangeStages alone writes to its arguments; the others hand back a result that the caller has
// to apply.
constexpr std::uint32_t kFlyingStageType = 9;

// The sign test has to come first, since the cast would turn a negative number into a huge
// unsigned one.
bool validAbility(std::int32_t ability) {
  return ability >= 0 && toGen4Ability(static_cast<std::uint32_t>(ability)).has_value();
}

bool validStage(std::int32_t stage) { return stage >= -6 && stage <= 6; }

}  // namespace

bool isGrounded(const GroundingInput& input, GroundingContext context) {
  if (input.type1 > 17 || (input.type2 && *input.type2 > 17) || !validAbility(input.ability)) {
    throw std::invalid_argument("Invalid grounding input");
  }
  const auto contextNumber = static_cast<std::int32_t>(context);
  if (contextNumber < 0 || contextNumber > 2) {
    throw std::invalid_argument("Invalid grounding context");
  }
  const bool groundMove = context == GroundingContext::GroundMove;
  // Gravity and Iron Ball are tested first because they override Flying, Magnet Rise and Levitate
  // alike.
  if (input.gravity || input.ironBall) {
    return true;
  }
  // Ingrain beats the Flying type and Magnet Rise only against a Ground move. For the other two
  // contexts a rooted Flying type goes on to the type test and counts as airborne.
  if (groundMove && input.rooted) {
    return true;
  }
  if (input.type1 == kFlyingStageType || (input.type2 && *input.type2 == kFlyingStageType)) {
    return false;
  }
  if (input.magnetRise) {
    return false;
  }
  // A rooted battler gets past Levitate in every context. Otherwise Levitate lifts it, unless a
  // Ground move comes from an attacker with Mold Breaker; entry hazards and Arena Trap ignore that
  // flag.
  if (input.ability == kLevitate && !input.rooted) {
    return groundMove && input.moldBreaker;
  }
  return true;
}

// moldBreaker stays false, as it belongs to the attacker and not to this battler. A caller asking
// about a Ground move has to set it.
GroundingInput battlerGrounding(const Species& species, const Zevuduz& battler, bool gravity) {
  GroundingInput grounding;
  grounding.type1 = static_cast<std::uint32_t>(species.firstType);
  if (species.hasSecondType) grounding.type2 = static_cast<std::uint32_t>(species.secondType);
  grounding.ability = activeAbility(battler);
  grounding.rooted = battler.ingrain;
  grounding.magnetRise = battler.magnetRiseTurns > 0;
  grounding.gravity = gravity;
  grounding.ironBall = effectiveHeldItem(battler) == "iron_ball";
  return grounding;
}

std::int32_t gravityAccuracy(std::int32_t accuracy, bool gravity) {
  // The upper bound keeps 10 * accuracy within 32 bits: 214748364 gives 2147483640, which still
  // fits.
  if (accuracy < 0 || accuracy >= 214748365) {
    throw std::invalid_argument("Invalid accuracy");
  }
  // Multiplying before dividing keeps the precision: 85 gives 850 / 6 = 141. The result may exceed
  // 100.
  return gravity ? 10 * accuracy / 6 : accuracy;
}

std::int32_t combinedAccuracyStage(std::int32_t accuracyStage, std::int32_t evasionStage, bool identified,
                                   std::int32_t attackerMultiplier, std::int32_t targetMultiplier) {
  const auto validMultiplier = [](std::int32_t m) { return m == 1 || m == 2; };
  if (!validStage(accuracyStage) || !validStage(evasionStage) || !validMultiplier(attackerMultiplier) ||
      !validMultiplier(targetMultiplier)) {
    throw std::invalid_argument("Invalid identification accuracy stage");
  }
  const std::int32_t accuracy = accuracyStage * attackerMultiplier;
  std::int32_t evasion = evasionStage * targetMultiplier;
  // Identification drops only raised evasion. With accuracy 1, an evasion of 3 gives 1 - 0 = 1,
  // but an evasion of -2 still helps the attacker and gives 3.
  if (identified && evasion >= 0) {
    evasion = 0;
  }
  // Clamping waits for the difference, since doubled stages may pass 6 on their own: accuracy 4 *
  // 2 = 8 against evasion 3 gives 5, where clamping first would give 3.
  return std::clamp(accuracy - evasion, -6, 6);
}

StatStageOutcome resolveStatStageRequest(std::int32_t currentStage, const StatStageRequest& request,
                                         const StatStageTarget& target) {
  const auto source = static_cast<std::int32_t>(request.source);
  if (!validStage(currentStage) || request.stat < 0 || request.stat > 6 || request.amount < -2 || request.amount > 2 ||
      request.amount == 0 || source < 0 || source > 6 || !validAbility(target.abilities.user) ||
      !validAbility(target.abilities.target)) {
    throw std::invalid_argument("Invalid Gen4 stat-stage request");
  }
  const std::int32_t a = currentStage;
  const auto blocked = [a](std::int32_t reason) { return StatStageOutcome{2, reason, a, a}; };
  // A raise is settled here, so Mist, abilities and a substitute never stop it. From stage 5 a
  // raise of 2 ends at 6 and still counts as applied.
  if (request.amount > 0) {
    return a == 6 ? StatStageOutcome{1, 0, 6, 6} : StatStageOutcome{0, 0, a, std::min(a + request.amount, 6)};
  }
  const StatStageOutcome applied{0, 0, a, std::max(a + request.amount, -6)};
  const StatStageOutcome atLimit{1, 0, -6, -6};
  if (target.self) {
    return a == -6 ? atLimit : applied;
  }
  if (target.mist) {
    return blocked(1);
  }
  // Mold Breaker on the acting side puts 0 in place of the target's ability, so none of the
  // ability tests below holds.
  const std::int32_t ability = target.abilities.user == kMoldBreaker ? 0 : target.abilities.target;
  if (request.source != StatusSource::Self) {
    if (ability == kClearBody) {
      return blocked(2);
    }
    if (ability == kWhiteSmoke) {
      return blocked(3);
    }
    if (ability == kKeenEye && request.stat == 5) {
      return blocked(4);
    }
    if (ability == kHyperCutter && request.stat == 0) {
      return blocked(5);
    }
  }
  // The place of this test decides what is reported. At -6, Mist or Clear Body still gives a block
  // with its reason, while Shield Dust or a substitute gives way to the limit code.
  if (a == -6) {
    return atLimit;
  }
  if (ability == kShieldDust && request.source == StatusSource::Secondary) {
    return blocked(6);
  }
  if (target.substitute) {
    return blocked(7);
  }
  return applied;
}

// Kind 3 is recognised here but is no exchange of stages; exchangeStages throws on it as on 0.
std::int32_t statSwapKind(std::string_view effect) {
  if (effect == "BATTLE_EFFECT_SWAP_ATK_SP_ATK_STAT_CHANGES") return 1;
  if (effect == "BATTLE_EFFECT_SWAP_DEF_SP_DEF_STAT_CHANGES") return 2;
  if (effect == "BATTLE_EFFECT_SWAP_ATK_DEF") return 3;
  if (effect == "BATTLE_EFFECT_SWAP_STAT_CHANGES") return 4;
  return 0;
}

void exchangeStages(std::int32_t kind, std::array<std::int32_t, 7>& userStages, std::int32_t& userCritical,
                    std::array<std::int32_t, 7>& targetStages, std::int32_t& targetCritical) {
  // Both sides are checked before the first swap, so a throw leaves them as they were. The
  // critical values are not range-checked.
  if (!std::all_of(userStages.begin(), userStages.end(), validStage) ||
      !std::all_of(targetStages.begin(), targetStages.end(), validStage)) {
    throw std::invalid_argument("Invalid exchange stages");
  }
  switch (kind) {
    case 1:
      std::swap(userStages[0], targetStages[0]);
      std::swap(userStages[2], targetStages[2]);
      return;
    case 2:
      std::swap(userStages[1], targetStages[1]);
      std::swap(userStages[3], targetStages[3]);
      return;
    case 4:
      std::swap(userStages, targetStages);
      // Only the full swap carries the critical values along; kinds 1 and 2 leave them with their
      // owners.
      std::swap(userCritical, targetCritical);
      return;
    default:
      throw std::invalid_argument("Not a stage-exchange program");
  }
}

SwaggerOutcome swaggerOutcome(std::int32_t stage, bool confused, bool substitute) {
  if (!validStage(stage)) {
    throw std::invalid_argument("Invalid boost/confusion stage");
  }
  if (substitute) {
    return SwaggerOutcome{true, false, false, false};
  }
  // The move fails only when neither half can work. At stage 6 an unconfused target is still
  // confused, and at stage 3 a confused one is still raised.
  return SwaggerOutcome{false, stage == 6 && confused, stage < 6, !confused};
}

}  // namespace yorl
