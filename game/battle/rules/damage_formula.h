// The fourth-generation damage formula in integer arithmetic, with critical-hit chance, type factors and Present.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "content/battle_rules.h"
#include "content/gen4/move_effect_rules.h"

namespace yorl {

// One damage calculation; the defaults are those of a freshly prepared input.
struct Gen4DamageInput {
  std::int32_t level = 1;
  std::uint32_t power = 1;
  std::uint32_t attack = 1;
  std::uint32_t defense = 1;
  std::int32_t attackStage = 0;
  std::int32_t defenseStage = 0;
  // 0 physical, 1 special.
  std::int32_t category = 0;
  // 1 no critical hit, 2 critical hit, 3 critical hit with Sniper.
  std::int32_t criticalMultiplier = 1;
  bool burned = false;
  bool guts = false;
  bool halveDefense = false;
  // 1 a screen on the defender's side, 2 the same with two targets.
  std::int32_t screen = 0;
  bool spread = false;
  // 0 none, 1 weakened, 2 strengthened.
  std::int32_t weather = 0;
  bool solarBeamWeakened = false;
  bool flashFire = false;
  bool lifeOrb = false;
  std::uint32_t metronomeCount = 0;
  bool meFirst = false;
  std::uint32_t roll = 100;
  // 0 no same-type bonus, 1 the bonus, 2 the bonus with Adaptability.
  std::int32_t stab = 0;
  std::int32_t typeFactor1 = 10;
  std::int32_t typeFactor2 = 10;
  bool filter = false;
  bool tintedLens = false;
  bool superEffectiveBoost = false;
};

// Flags of the defender that change the type factors of a move.
struct TypeFactorConditions {
  bool identified = false;
  bool miracleEye = false;
  bool rooted = false;
  bool roosting = false;
  bool gravity = false;
  bool ironBall = false;
};

// N of a one-in-N critical-hit chance for the stage.
std::int32_t criticalHitChance(std::int32_t stage);
// Level, power, stats with their stages and every modifier up to the random roll.
std::int32_t gen4BaseDamage(const Gen4DamageInput& input);
// The same-type bonus, the type factors and the final ability modifiers on a prepared damage.
std::int32_t scaleGen4Damage(std::int64_t prepared, const Gen4DamageInput& input);
std::int32_t gen4Damage(const Gen4DamageInput& input);
// The (first, second) type factors in tenths of a move against the defender.
std::pair<std::int32_t, std::int32_t> effectiveTypeFactors(std::int32_t moveType, std::int32_t defenderType1,
                                                           std::optional<std::int32_t> defenderType2,
                                                           const TypeFactorConditions& conditions, bool scrappy);
// Present's power for a roll 0..255; 0 means the target is healed instead.
std::int32_t presentPower(std::int32_t roll);

}  // namespace yorl
